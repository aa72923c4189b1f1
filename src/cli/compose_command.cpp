#include "cli/compose_command.h"

#include "cli/input_files.h"
#include "cli/printing_prompter.h"

#include "app/initial_settings.h"
#include "app/paper_commands.h"
#include "app/paper_table.h"
#include "app/program_folders.h"
#include "canvas/pane_geometry.h"
#include "canvas/table_builder.h"
#include "canvas/table_styles.h"
#include "charcode/cp932.h"
#include "document/document_file.h"
#include "text/block_layout.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace ramidoku::cli {
namespace {

// The size and line-count lists take "自動" or a number; a terminal user gets
// told at once instead of an empty document.
bool isAutoOrPositive(const QString& text, bool integer)
{
    const QString t = text.trimmed();
    if (t == QStringLiteral("自動"))
        return true;
    bool ok = false;
    if (integer) {
        const int n = t.toInt(&ok);
        return ok && n >= 1 && n <= 32767;
    }
    const double v = t.toDouble(&ok);
    return ok && v > 0;
}

int badValue(CliContext& ctx, const QString& why)
{
    ctx.err << "ramidoku-cli: " << why << '\n';
    return FileError;
}

const char* kUsage =
    "usage: compose (--text TEXT | --text-file FILE) --frame X0,Y0,X1,Y1 -o OUT.zed\n"
    "   or: compose --table FILE.csv --frame X0,Y0,X1,Y1 -o OUT.zed [--paper ROW] [--style NAME]\n"
    "         [--delimiter comma|semicolon]\n"
    "         [--paper ROW] [--vertical|--horizontal] [--size 自動|N] [--lines 自動|N]\n"
    "         [--char-spacing P] [--line-spacing P] [--font FACE] [--bold] [--italic]\n"
    "         [--condensed] [--no-line-head-rule] [--no-line-end-rule] [--tab N] [--points]\n"
    "         [--colour RRGGBB]\n";

} // namespace

int runCompose(const QStringList& args, CliContext& ctx)
{
    const InitialSettings init = initialSettingsOf(ctx);
    TextSettings settings;
    settings.sizeInPoints = init.sizeInPoints == 1;
    settings.kinsokuLineHead = init.kinsokuLineHead == 1;
    settings.kinsokuLineEnd = init.kinsokuLineEnd == 1;
    settings.tabChars = init.tabChars;
    settings.vertical = init.defaultVertical != 0;
    settings.sizeText = init.charSizeText();
    settings.charSpacingText = QString::number(init.defaultCharSpacing);
    settings.lineSpacingText = QString::number(init.defaultLineSpacing);

    std::optional<int> paperRow;
    QString text, output, tablePath;
    QString styleName = kDefaultTableStyleName;
    int16_t delimiter = 1;
    bool haveText = false, haveFrame = false;
    LayoutFrame frame;
    int32_t colour = 0;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                throw std::invalid_argument((a + QStringLiteral(" needs a value")).toStdString());
            return args.at(++i);
        };
        try {
            if (a == QStringLiteral("--text")) {
                // Line breaks as the text pane holds them, as for --text-file.
                text = value().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
                haveText = true;
            } else if (a == QStringLiteral("--text-file")) {
                const std::optional<QByteArray> bytes = readInputFile(value(), ctx);
                if (!bytes)
                    return FileError;
                text = decodeInputText(*bytes);
                // The text pane holds Windows line ends; a file from here has plain ones.
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
                while (text.endsWith(QStringLiteral("\r\n")))
                    text.chop(2);
                haveText = true;
            } else if (a == QStringLiteral("--table")) {
                tablePath = value();
            } else if (a == QStringLiteral("--style")) {
                styleName = value();
            } else if (a == QStringLiteral("--delimiter")) {
                const QString d = value();
                if (d == QStringLiteral("comma"))
                    delimiter = 1;
                else if (d == QStringLiteral("semicolon"))
                    delimiter = 2;
                else
                    throw std::invalid_argument("--delimiter needs comma or semicolon");
            } else if (a == QStringLiteral("--frame")) {
                const QStringList p = value().split(u',');
                bool ok = p.size() == 4;
                int32_t v[4] = {};
                for (int k = 0; ok && k < 4; ++k)
                    v[k] = p.at(k).trimmed().toInt(&ok);
                if (!ok)
                    throw std::invalid_argument("--frame needs X0,Y0,X1,Y1 in layout units");
                frame = {v[0], v[1], v[2], v[3]};
                haveFrame = true;
            } else if (a == QStringLiteral("-o") || a == QStringLiteral("--output")) {
                output = value();
            } else if (a == QStringLiteral("--paper")) {
                bool ok = false;
                paperRow = value().toInt(&ok);
                if (!ok || *paperRow < 0 || *paperRow >= PaperTable::Listed)
                    throw std::invalid_argument("--paper needs a row from 0 to 35");
            } else if (a == QStringLiteral("--vertical")) {
                settings.vertical = true;
            } else if (a == QStringLiteral("--horizontal")) {
                settings.vertical = false;
            } else if (a == QStringLiteral("--size")) {
                settings.sizeText = value();
            } else if (a == QStringLiteral("--lines")) {
                settings.lineCountText = value();
            } else if (a == QStringLiteral("--char-spacing")) {
                settings.charSpacingText = value();
            } else if (a == QStringLiteral("--line-spacing")) {
                settings.lineSpacingText = value();
            } else if (a == QStringLiteral("--font")) {
                settings.font = value();
            } else if (a == QStringLiteral("--bold")) {
                settings.bold = true;
            } else if (a == QStringLiteral("--italic")) {
                settings.italic = true;
            } else if (a == QStringLiteral("--condensed")) {
                settings.seitai = false;
            } else if (a == QStringLiteral("--no-line-head-rule")) {
                settings.kinsokuLineHead = false;
            } else if (a == QStringLiteral("--no-line-end-rule")) {
                settings.kinsokuLineEnd = false;
            } else if (a == QStringLiteral("--tab")) {
                settings.tabChars = value().toInt();
            } else if (a == QStringLiteral("--points")) {
                settings.sizeInPoints = true;
            } else if (a == QStringLiteral("--colour") || a == QStringLiteral("--color")) {
                bool ok = false;
                const uint rgb = value().remove(u'#').toUInt(&ok, 16);
                if (!ok || rgb > 0xFFFFFF)
                    throw std::invalid_argument("--colour needs RRGGBB");
                colour = int32_t(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
            } else {
                throw std::invalid_argument(("unknown option " + a).toStdString());
            }
        } catch (const std::invalid_argument& e) {
            ctx.err << "ramidoku-cli: " << e.what() << '\n' << kUsage;
            return UsageError;
        }
    }
    const bool table = !tablePath.isEmpty();
    if (table == haveText || !haveFrame || output.isEmpty()) {
        ctx.err << kUsage;
        return UsageError;
    }
    if (!table && text.trimmed().isEmpty())
        return badValue(ctx, QStringLiteral("the text is empty: nothing to set"));
    if (!isAutoOrPositive(settings.sizeText, false))
        return badValue(ctx, QStringLiteral("--size must be 自動 or a size above 0, not \"%1\"").arg(settings.sizeText));
    if (!isAutoOrPositive(settings.lineCountText, true))
        return badValue(ctx, QStringLiteral("--lines must be 自動 or a line count of 1 or more, not \"%1\"")
                                 .arg(settings.lineCountText));
    if (int64_t(frame.x1) - frame.x0 < 2 || int64_t(frame.y1) - frame.y0 < 2)
        return badValue(ctx, QStringLiteral("--frame must run left to right and top to bottom and be at least 2 "
                                            "units wide and high, not %1,%2,%3,%4")
                                 .arg(frame.x0)
                                 .arg(frame.y0)
                                 .arg(frame.x1)
                                 .arg(frame.y1));

    PrintingPrompter prompter(ctx.err);
    MemoryTextPane pane;
    pane.setText(text);
    PageHost host; // a pane of 640 pixels, as any drawing without a window
    DocumentSession s(prompter, pane, host);
    // The paper the window would start on (a settings file naming a row the
    // lists do not offer starts on the shipped one), unless --paper names one.
    PaperTable paper(init);
    SetInitValue(paper, init, s.doc);
    if (paperRow) {
        s.doc.PaperIndex = *paperRow;
        s.doc.PaperWidthMm = paper.row(*paperRow).widthMm;
        s.doc.PaperHeightMm = paper.row(*paperRow).heightMm;
    }
    s.doc.PaperColour = 0xFFFFFF;
    s.grid = init.defaultGrid;
    const QSize paneSize = headlessPaneSize(0, s.doc.PaperWidthMm, s.doc.PaperHeightMm);
    ViewState view;
    view.PaneWidthPx = int16_t(paneSize.width());
    view.PaneHeightPx = int16_t(paneSize.height());
    view.PaneAvailHeight = int16_t(paneSize.height());

    s.takeBackup();
    if (table) {
        bool tooLarge = false;
        const std::optional<QByteArray> bytes = readInputFile(tablePath, ctx, kMaxInputBytes, &tooLarge);
        if (tooLarge) {
            // Far more than the rows a table takes: refused as the table dialog
            // refuses too many rows, never cut short and set.
            prompter.messageBox(tooManyRowsMessage());
            return FileError;
        }
        if (!bytes)
            return FileError;
        const TableDataCheck check = checkTableData(decodeInputText(*bytes), delimiter, prompter);
        if (check.verdict != TableDataVerdict::Accepted)
            return FileError;
        // The program folder as the window finds it; a folder never started still
        // holds its styles under the shipped name.
        const ProgramFolders folders(ProgramFolders::resolveRoot(ctx.home, qEnvironmentVariable("RAMIDOKU_HOME"),
                                                                 QCoreApplication::applicationDirPath()));
        QString styleFolder = folders.tableStyleFolder();
        if (!QFileInfo(styleFolder).isDir() && QFileInfo(folders.tableStyleReferenceFolder()).isDir())
            styleFolder = folders.tableStyleReferenceFolder();
        const auto style = readTableStyle(styleFolder, styleName, prompter);
        if (!style)
            return FileError;
        LayoutItem item;
        item.x = std::min(frame.x0, frame.x1);
        item.y = std::min(frame.y0, frame.y1);
        item.w = std::abs(frame.x1 - frame.x0);
        item.h = std::abs(frame.y1 - frame.y0);
        item.shape.scale = {100, 100};
        try {
            const auto index = createTable(s, item, *style, check.cleaned, delimiter, check.rows, check.columns, view,
                                           settings);
            // Cells whose wording overflows were told: like text that does not
            // fit, nothing is written.
            if (!index || prompter.complaints > 0) {
                ctx.err << "ramidoku-cli: the table could not be set in the frame; nothing written\n";
                return FileError;
            }
            s.doc.item(*index).editTable().styleName = styleName;
        } catch (const ProgramEnd&) {
            return FileError;
        }
        text.clear();
    } else {
        BlockLayout layout(s, settings, view);
        QString wording = text;
        QString align = QStringLiteral("Left");
        try {
            const LayoutOutcome outcome = layout.Bunsyou_Layout(wording, frame, false, -1, align, colour, 2);
            // A layout that set nothing, or stopped with a message (too small a
            // size, an overflow, text left over), writes no document: a batch must
            // not take a short or empty page for a finished one.
            if (outcome == LayoutOutcome::NoChange || prompter.complaints > 0) {
                ctx.err << "ramidoku-cli: the wording could not be set in the frame; nothing written\n";
                return FileError;
            }
        } catch (const ProgramEnd&) {
            return FileError;
        }
    }
    s.SaveOp();
    s.Reset_MojiSel();
    s.doc.Wording = text;
    s.doc.Grid = s.grid;
    s.doc.LayoutAreaHeight = paneSize.height();
    if (const int status = writeDocument(s.doc, output, ctx); status != Success)
        return status;
    if (table)
        ctx.out << "table of " << s.doc.item(1).table().rowCount << " rows and " << s.doc.item(1).table().colCount
                << " columns, " << (s.doc.ItemCount() - 1) << " characters set\n";
    else
        ctx.out << s.doc.ItemCount() << " characters set\n";
    return Success;
}

} // namespace ramidoku::cli
