/*
 * Lets the user pick a picture and turn it by a quarter, a half or three quarters, with the four
 * results shown side by side. run() drives it: the file chooser comes first, and if the chosen
 * file needs previews, showPreviews() fills them and exec() waits. Both ways of pressing OK end in
 * finish(), which has the turned file made, keeps its path in result_ and closes the dialog. An
 * empty result_ stands for no choice.
 */
#include "ui/dialogs/frm_gazou_kaiten.h"

#include "canvas/picture_files.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ramidoku {
namespace {

// The index is shared by this table, the preview labels and the radio button ids, so index 2 is
// the third preview, optRot(2) and 180 degrees.
constexpr int Angles[4] = {0, 90, 180, 270};

} // namespace

FrmGazouKaiten::FrmGazouKaiten(Prompter& prompter, const QString& programFolder, const QString& workFolder,
                               QWidget* parent)
    : QDialog(parent), prompter_(prompter), programFolder_(programFolder), workFolder_(workFolder)
{
    setObjectName(QStringLiteral("frmGazouKaiten"));
    setWindowTitle(QStringLiteral("回転画像"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    rot_ = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        picRot_[i] = new QLabel(this);
        picRot_[i]->setObjectName(QStringLiteral("picRot(%1)").arg(i));
        picRot_[i]->setFixedSize(154, 154);
        picRot_[i]->setAlignment(Qt::AlignCenter);
        picRot_[i]->setFrameShape(QFrame::Box);
        // A click on a preview chooses its turn.
        picRot_[i]->installEventFilter(this);
        auto* option = new QRadioButton(QStringLiteral("%1°").arg(Angles[i]), this);
        option->setObjectName(QStringLiteral("optRot(%1)").arg(i));
        rot_->addButton(option, i);
        grid->addWidget(picRot_[i], 0, i);
        grid->addWidget(option, 1, i, Qt::AlignHCenter);
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("O K"), this);
    ok_->setObjectName(QStringLiteral("cmdKaitenOK"));
    ok_->setDefault(true);
    // The turn starts on the release, which carries the held modifier keys.
    ok_->installEventFilter(this);
    cancel_ = new QPushButton(QStringLiteral("中 止"), this);
    cancel_->setObjectName(QStringLiteral("cmdKaitenCancel"));
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    rot_->button(0)->setChecked(true);

    // eventFilter() consumes a left release inside the button, so a plain mouse click does not get
    // here; the test on result_ keeps a turn that is already made from being made twice.
    connect(ok_, &QPushButton::clicked, this, [this] {
        // The keyboard's Enter or Space: no modifier counts.
        if (result_.isEmpty())
            finish(Qt::NoModifier);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        result_.clear();
        reject();
    });
}

QRadioButton* FrmGazouKaiten::optRot(int index) const { return qobject_cast<QRadioButton*>(rot_->button(index)); }

bool FrmGazouKaiten::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(event);
        // A release dragged off the button falls through and starts nothing, as with an ordinary
        // button.
        if (watched == ok_ && m->button() == Qt::LeftButton && ok_->rect().contains(m->position().toPoint())) {
            finish(m->modifiers());
            return true;
        }
        for (int i = 0; i < 4; ++i)
            if (watched == picRot_[i])
                rot_->button(i)->setChecked(true);
    }
    return QDialog::eventFilter(watched, event);
}

QString FrmGazouKaiten::run()
{
    result_.clear();
    const std::optional<QString> file
        = prompter_.chooseOpenFile(QStringLiteral("回転画像"), pictureStartFolder(programFolder_), pictureFileFilter());
    const ChosenPicture chosen = acceptChosenPicture(prompter_, file);
    // Here the path is already the final answer, possibly empty, and the dialog is not opened.
    if (chosen.step != ChosenPictureStep::Previews)
        return chosen.path;
    showPreviews(chosen);
    // The return code can be ignored: showPreviews() cleared result_, and it is still empty unless
    // finish() filled it.
    exec();
    return result_;
}

void FrmGazouKaiten::showPreviews(const ChosenPicture& chosen)
{
    chosen_ = chosen.path;
    result_.clear();
    rot_->button(0)->setChecked(true);
    for (int i = 0; i < 4; ++i)
        picRot_[i]->setPixmap(QPixmap::fromImage(turnPreview(chosen.image, Angles[i])));
}

void FrmGazouKaiten::finish(Qt::KeyboardModifiers modifiers)
{
    const int limit = turnSizeLimit(modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
                                    modifiers.testFlag(Qt::AltModifier));
    // checkedId() is -1 when no option is checked; the clamp makes that index 0, so the angle is
    // 0.
    const int angle = Angles[std::clamp(rot_->checkedId(), 0, 3)];
    result_ = turnChosenPicture(prompter_, chosen_, angle, limit, workFolder_);
    if (result_.isEmpty())
        reject();
    else
        accept();
}

} // namespace ramidoku
