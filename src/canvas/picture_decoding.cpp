#include "canvas/picture_decoding.h"

#include <QHash>

#include "canvas/picture_files.h"
#include "canvas/picture_renderer.h"

#include <QPaintDevice>

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace ramidoku {
namespace {

int decodeThreadSetting = 0;

int coresAvailable()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// How far the painter stretches one unit along each axis onto the device.
double stretchOf(double a, double b) { return std::sqrt(a * a + b * b); }

} // namespace

void setPictureDecodeThreads(int threads) { decodeThreadSetting = std::max(0, threads); }

int pictureDecodeThreads() { return decodeThreadSetting > 0 ? decodeThreadSetting : coresAvailable(); }

PictureDecode pictureDecodeFor(const QString& path, QSize source, int W, int H, const QPainter& p,
                               const OutputState& out)
{
    PictureDecode d;
    d.path = path;
    if (!out.device()) {
        // The pane and page pictures draw a copy of exactly the drawn size; one
        // too large to hold (a zoomed pane) is drawn from the file itself.
        d.screenCopy = qint64(W) * H <= MaxPicturePixels;
        d.size = d.screenCopy ? QSize(W, H) : source;
        return d;
    }
    const QTransform t = p.combinedTransform();
    const QPaintDevice* device = p.device();
    const double deviceDpiX = device && device->logicalDpiX() > 0 ? device->logicalDpiX() : 1;
    const double deviceDpiY = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 1;
    // The dots the picture covers on the device, and how many of them a PDF at
    // its own resolution keeps.
    double dotsW = W * stretchOf(t.m11(), t.m12());
    double dotsH = H * stretchOf(t.m21(), t.m22());
    if (out.pictureDpi > 0) {
        if (std::isinf(out.pictureDpi)) {
            d.size = source;
            return d;
        }
        dotsW *= out.pictureDpi / deviceDpiX;
        dotsH *= out.pictureDpi / deviceDpiY;
    }
    const int wantW = int(std::min<double>(std::ceil(dotsW), std::numeric_limits<int>::max() / 2));
    const int wantH = int(std::min<double>(std::ceil(dotsH), std::numeric_limits<int>::max() / 2));
    d.size
        = wantW >= source.width() || wantH >= source.height() ? source : QSize(std::max(1, wantW), std::max(1, wantH));
    return d;
}

struct PictureDecodeAhead::Plan {
    struct Job {
        PictureDecode decode;
        enum State { Waiting, Decoding, Decoded, Taken } state = Waiting;
        QImage image = {};
        int uses = 1; // the items of the page drawn from this one decode
    };
    std::vector<Job> jobs;
    // Each (file, size) is one job however many items name it: a sheet of 44
    // copies of a photo decodes the photo once.
    QHash<QString, size_t> jobOf;
    static QString keyOf(const PictureDecode& d)
    {
        return d.path + QChar(u'\n') + QString::number(d.size.width()) + u'x' + QString::number(d.size.height())
               + (d.screenCopy ? u's' : u'f');
    }
    std::mutex lock;
    std::condition_variable changed;
    size_t next = 0; // the first job no thread has begun
    size_t reached = 0; // the drawing has taken every job before this one
    size_t ahead = 4; // how many decoded pictures may wait for the drawing
    bool stopping = false;
    std::vector<std::thread> workers;

    static QImage decode(const PictureDecode& d)
    {
        return d.screenCopy ? decodeScreenCopy(d.path, d.size) : decodePictureAtLeast(d.path, d.size);
    }

    // The next job to begin, under the lock; nothing when there is none yet.
    std::optional<size_t> claim()
    {
        while (next < jobs.size() && jobs[next].state != Job::Waiting)
            ++next;
        if (next >= jobs.size() || next >= reached + ahead)
            return std::nullopt;
        jobs[next].state = Job::Decoding;
        return next++;
    }

    void run()
    {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            std::optional<size_t> job;
            changed.wait(held, [&] {
                if (stopping)
                    return true;
                while (next < jobs.size() && jobs[next].state != Job::Waiting)
                    ++next;
                return next >= jobs.size() || next < reached + ahead;
            });
            if (stopping || next >= jobs.size())
                return;
            job = claim();
            if (!job)
                continue;
            const PictureDecode d = jobs[*job].decode;
            held.unlock();
            QImage image = decode(d);
            held.lock();
            jobs[*job].image = std::move(image);
            jobs[*job].state = Job::Decoded;
            changed.notify_all();
        }
    }

    // The drawing's picture: waits for a worker that began it, decodes it here
    // when none has. Nothing when the page did not plan it.
    // The image of a job taken: kept while more of the page's items use it.
    std::optional<QImage> handOut(Job& job)
    {
        job.state = Job::Taken;
        if (--job.uses > 0)
            return job.image;
        return std::move(job.image);
    }

    std::optional<QImage> take(const PictureDecode& d)
    {
        std::unique_lock<std::mutex> held(lock);
        const auto found = jobOf.constFind(keyOf(d));
        if (found == jobOf.constEnd() || jobs[*found].uses <= 0)
            return std::nullopt;
        const size_t i = *found;
        Job& job = jobs[i];
        if (job.state == Job::Taken)
            return handOut(job); // decoded for an earlier item of the page
        reached = std::max(reached, i + 1);
        changed.notify_all();
        if (job.state == Job::Waiting) {
            job.state = Job::Decoding;
            held.unlock();
            QImage image = decode(d);
            held.lock();
            job.image = std::move(image);
            return handOut(job);
        }
        // A worker has it in hand: rather than wait, this thread decodes the
        // next picture no one has begun, so that one is ready when it is reached.
        while (job.state != Job::Decoded) {
            if (const std::optional<size_t> other = claim()) {
                const PictureDecode next = jobs[*other].decode;
                held.unlock();
                QImage image = decode(next);
                held.lock();
                jobs[*other].image = std::move(image);
                jobs[*other].state = Job::Decoded;
                changed.notify_all();
                continue;
            }
            changed.wait(held);
        }
        return handOut(job);
    }
};

namespace {
PictureDecodeAhead::Plan* activePlan = nullptr;
}

PictureDecodeAhead::PictureDecodeAhead(const LayoutDocument& doc, qsizetype count, const QPainter& p,
                                       const ViewState& view, const OutputState& out,
                                       const std::function<bool(qsizetype)>& drawn)
{
    if (activePlan)
        return;
    const int threads = pictureDecodeThreads();
    auto plan = std::make_shared<Plan>();
    const qsizetype n = count < 0 ? doc.Items.size() : std::min(count, doc.Items.size());
    for (qsizetype i = 0; i < n; ++i) {
        const LayoutItem& item = doc.Items.at(i);
        if (!item.is(ItemKind::Picture) || (drawn && !drawn(i)))
            continue;
        std::optional<PictureDecode> d = pictureDecodeOf(item, p, view, out);
        // A copy already made is drawn from memory.
        if (!d || (d->screenCopy && hasScreenCopy(d->path, d->size)))
            continue;
        const QString key = Plan::keyOf(*d);
        if (const auto known = plan->jobOf.constFind(key); known != plan->jobOf.constEnd()) {
            ++plan->jobs[*known].uses;
            continue;
        }
        plan->jobOf.insert(key, plan->jobs.size());
        plan->jobs.push_back({std::move(*d)});
    }
    // One picture alone, or one core, gains nothing from a second thread; a
    // picture several items name is still decoded once.
    const bool shared
        = std::any_of(plan->jobs.cbegin(), plan->jobs.cend(), [](const Plan::Job& j) { return j.uses > 1; });
    const bool parallel = threads >= 2 && plan->jobs.size() >= 2;
    if (!shared && !parallel)
        return;
    plan->ahead = size_t(2 * threads);
    if (parallel)
        for (int w = 1; w < threads; ++w)
            plan->workers.emplace_back([raw = plan.get()] { raw->run(); });
    plan_ = std::move(plan);
    activePlan = plan_.get();
}

PictureDecodeAhead::~PictureDecodeAhead()
{
    if (!plan_)
        return;
    {
        std::lock_guard<std::mutex> held(plan_->lock);
        plan_->stopping = true;
    }
    plan_->changed.notify_all();
    for (std::thread& t : plan_->workers)
        t.join();
    if (activePlan == plan_.get())
        activePlan = nullptr;
}

int PictureDecodeAhead::planned() const { return plan_ ? int(plan_->jobs.size()) : 0; }

QImage decodeForDrawing(const PictureDecode& d)
{
    if (activePlan) {
        if (std::optional<QImage> image = activePlan->take(d)) {
            if (d.screenCopy)
                keepScreenCopy(d.path, d.size, *image);
            return *image;
        }
    }
    return d.screenCopy ? screenCopy(d.path, d.size) : decodePictureAtLeast(d.path, d.size);
}

} // namespace ramidoku
