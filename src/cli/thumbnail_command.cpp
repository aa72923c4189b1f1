#include "cli/thumbnail_command.h"

#include "cli/cli_options.h"

#include "canvas/page_renderer.h"
#include "canvas/picture_files.h"
#include "canvas/pane_geometry.h"
#include "document/atomic_file.h"
#include "document/layout_document.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include <sys/resource.h>
#include <unistd.h>

namespace ramidoku::cli {
namespace {

// The program folder a document lies in: DIR for DIR/LayoutData/CATEGORY/NAME.zed;
// empty for a document anywhere else.
QString programFolderOfDocument(const QString& path)
{
    QDir dir = QFileInfo(QFileInfo(path).canonicalFilePath()).dir(); // CATEGORY
    if (!dir.cdUp() || dir.dirName() != QStringLiteral("LayoutData") || !dir.cdUp())
        return QString();
    return dir.absolutePath();
}

// A thumbnail that takes longer than this, or more memory, is not one worth
// having: the process ends rather than hold the desktop's thumbnailer.
void limitThumbnailProcess()
{
    ::alarm(20);
#if !defined(__SANITIZE_ADDRESS__)
    rlimit memory{};
    if (::getrlimit(RLIMIT_AS, &memory) == 0) {
        const rlim_t cap = rlim_t(4) << 30;
        if (memory.rlim_max == RLIM_INFINITY || memory.rlim_max > cap) {
            memory.rlim_cur = cap;
            ::setrlimit(RLIMIT_AS, &memory);
        }
    }
#endif
}

} // namespace

int runThumbnail(const QStringList& args, CliContext& ctx)
{
    const CliOptionTable options{QStringLiteral("thumbnail"),
                                 QStringLiteral("IN.zed OUT.png SIZE"),
                                 3,
                                 QStringLiteral("thumbnail takes a document, a PNG file and a size"),
                                 {},
                                 QStringLiteral("  SIZE: the longer side in pixels, from 16 to 2048\n")};
    QStringList operands;
    if (const std::optional<int> stop = parseOptions(options, args, operands, ctx))
        return *stop;
    if (operands.size() != 3)
        return usageError(options, QStringLiteral("thumbnail takes a document, a PNG file and a size"), ctx);
    int size = 0;
    try {
        size = intValue(operands.at(2), 16, 2048, QStringLiteral("SIZE needs a number from 16 to 2048"));
    } catch (const OptionError& e) {
        return usageError(options, QString::fromStdString(e.what()), ctx);
    }
    // The desktop asks for thumbnails of whatever lands in a folder, downloads
    // among them: a thumbnail reads the document and the pictures of its own
    // program folder only (the folder holding the "LayoutData" it lies in, or
    // --home), regular files only, within a time and a memory limit, and
    // writes nothing but its output.
    limitThumbnailProcess();
    const QString root = ctx.home.isEmpty() ? programFolderOfDocument(operands.at(0)) : ctx.home;
    pictureEnvironment().programFolder = root;
    pictureEnvironment().confinedTo = root;
    int status = Success;
    const std::optional<LayoutDocument> doc = openDocument(operands.at(0), ctx, status);
    if (!doc)
        return status;
    // The pane every drawing without a window uses, as the library's pictures
    // are drawn from the pane the page was made on.
    const QSize pane = headlessPaneSize(doc->LayoutAreaHeight, doc->PaperWidthMm, doc->PaperHeightMm);
    const QImage img = thumbnailImage(*doc, pane, size);
    QString error;
    const QString& output = operands.at(1);
    if (img.isNull()
        || !writeFileAtomically(
            output, [&](QIODevice& d) { return QImageWriter(&d, "png").write(img); }, &error)) {
        ctx.err << "ramidoku-cli: " << output << ": cannot be written: " << error << '\n';
        return FileError;
    }
    return Success;
}

} // namespace ramidoku::cli
