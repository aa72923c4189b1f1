#include "cli/thumbnail_command.h"

#include "cli/cli_options.h"

#include "canvas/page_renderer.h"
#include "canvas/pane_geometry.h"
#include "document/atomic_file.h"
#include "document/layout_document.h"

#include <QImageWriter>

namespace ramidoku::cli {

int runThumbnail(const QStringList& args, CliContext& ctx)
{
    const CliOptionTable options{QStringLiteral("thumbnail"), QStringLiteral("IN.zed OUT.png SIZE"), 3,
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
        || !writeFileAtomically(output, [&](QIODevice& d) { return QImageWriter(&d, "png").write(img); }, &error)) {
        ctx.err << "ramidoku-cli: " << output << ": cannot be written: " << error << '\n';
        return FileError;
    }
    return Success;
}

} // namespace ramidoku::cli
