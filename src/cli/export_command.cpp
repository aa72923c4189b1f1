#include "cli/export_command.h"

#include "cli/print_command.h"

#include "canvas/page_renderer.h"
#include "document/document_file.h"
#include "document/record_codec.h"

#include <QFileInfo>
#include <QImageWriter>

namespace ramidoku::cli {

int runExport(const QStringList& args, CliContext& ctx)
{
    QString input;
    // Each of --png, --bmp and --pdf names one file to write; given together,
    // every one is written.
    QList<std::pair<QString, QString>> outputs; // format, file
    double dpi = 300;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args.at(++i);
        };
        if (a == QStringLiteral("--png") || a == QStringLiteral("--bmp") || a == QStringLiteral("--pdf")) {
            const auto v = value();
            if (!v) {
                ctx.err << "ramidoku-cli: " << a << " needs an output file\n";
                return UsageError;
            }
            outputs.append({a.mid(2), *v});
        } else if (a == QStringLiteral("--dpi")) {
            const auto v = value();
            bool ok = false;
            dpi = v ? v->toDouble(&ok) : 0;
            if (!ok || dpi < 10 || dpi > 2400) {
                ctx.err << "ramidoku-cli: --dpi needs a number from 10 to 2400\n";
                return UsageError;
            }
        } else if (a.startsWith(QStringLiteral("--"))) {
            ctx.err << "ramidoku-cli: unknown option " << a << '\n';
            return UsageError;
        } else if (input.isEmpty()) {
            input = a;
        } else {
            ctx.err << "ramidoku-cli: export takes one document file\n";
            return UsageError;
        }
    }
    if (input.isEmpty() || outputs.isEmpty()) {
        ctx.err << "ramidoku-cli: usage: export FILE.zed --png OUT.png|--bmp OUT.bmp|--pdf OUT.pdf [--dpi N]\n";
        return UsageError;
    }
    int status = Success;
    const std::optional<LayoutDocument> opened = openDocument(input, ctx, status);
    if (!opened)
        return status;
    const LayoutDocument& doc = *opened;
    QImage img;
    for (const auto& [format, output] : outputs) {
        // A PDF is the print itself: the page at its paper's size through the print job.
        if (format == QStringLiteral("pdf")) {
            if (const int pdfStatus = exportPdf(input, output, ctx); pdfStatus != Success)
                return pdfStatus;
            continue;
        }
        if (img.isNull()) {
            // Pages can be metres long: refuse what would not fit in memory rather
            // than fail half-way.
            const double pixels = (doc.PaperWidthMm / 25.4 * dpi) * (doc.PaperHeightMm / 25.4 * dpi);
            if (pixels > 400e6) {
                ctx.err << "ramidoku-cli: the page is too large at " << dpi << " dpi; give a smaller --dpi\n";
                return UsageError;
            }
            img = renderPageImage(doc, dpi);
        }
        QString error;
        const bool written = writeFileAtomically(
            output, [&](QIODevice& d) { return QImageWriter(&d, format.toLatin1()).write(img); }, &error);
        if (!written) {
            ctx.err << "ramidoku-cli: " << output << ": cannot be written: " << error << '\n';
            return FileError;
        }
    }
    return Success;
}

} // namespace ramidoku::cli
