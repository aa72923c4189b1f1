#include "cli/compose_command.h"

#include "cli/cli_options.h"
#include "cli/cli_support.h"
#include "cli/input_files.h"
#include "cli/printing_prompter.h"
#include "document/document_session.h"

#include "app/initial_settings.h"
#include "app/paper_commands.h"
#include "app/paper_table.h"
#include "app/program_folders.h"
#include "charcode/cp932.h"
#include "canvas/code_commands.h"
#include "canvas/code_symbols.h"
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
    QString text, textFile, output, tablePath, codeKindText, codeContent;
    bool haveCodeContent = false;
    std::optional<int> codeSourceFrame;
    QString styleName = kDefaultTableStyleName;
    int16_t delimiter = 1;
    bool haveText = false, haveFrame = false;
    LayoutFrame frame;
    int32_t colour = 0;
    const auto set = [](auto& field, auto v) { return [&field, v](const QString&) { field = v; }; };
    const auto store = [](QString& field) { return [&field](const QString& v) { field = v; }; };
    const CliOptionTable options{
        QStringLiteral("compose"),
        QString(),
        0,
        QStringLiteral("compose takes options only"),
        {
            {{QStringLiteral("--text")}, QStringLiteral("TEXT"), QStringLiteral("the wording"),
             QStringLiteral("the wording to set (line breaks as typed)"),
             [&](const QString& v) {
                 // Line breaks as the text pane holds them, as for --text-file.
                 text = QString(v).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
                 haveText = true;
             }},
            {{QStringLiteral("--text-file")}, QStringLiteral("FILE"), QStringLiteral("a file"),
             QStringLiteral("the wording from a file (UTF-8, UTF-16 with its mark, or Shift-JIS)"),
             [&](const QString& v) {
                 textFile = v;
                 haveText = true;
             }},
            {{QStringLiteral("--table")}, QStringLiteral("FILE.csv"), QStringLiteral("a file"),
             QStringLiteral("table data instead of wording, one row a line"), store(tablePath)},
            {{QStringLiteral("--style")}, QStringLiteral("NAME"), QStringLiteral("a style name"),
             QStringLiteral("the table style"), store(styleName)},
            {{QStringLiteral("--delimiter")}, QStringLiteral("comma|semicolon"), QStringLiteral("comma or semicolon"),
             QStringLiteral("what separates the table's columns"),
             [&](const QString& v) {
                 if (v == QStringLiteral("comma"))
                     delimiter = 1;
                 else if (v == QStringLiteral("semicolon"))
                     delimiter = 2;
                 else
                     throw OptionError(QStringLiteral("--delimiter needs comma or semicolon"));
             }},
            {{QStringLiteral("--frame")}, QStringLiteral("X0,Y0,X1,Y1"), QStringLiteral("X0,Y0,X1,Y1 in layout units"),
             QStringLiteral("the frame, in layout units (tenths of a pane pixel)"),
             [&](const QString& v) {
                 const QStringList p = v.split(u',');
                 bool ok = p.size() == 4;
                 int32_t n[4] = {};
                 for (int k = 0; ok && k < 4; ++k)
                     n[k] = p.at(k).trimmed().toInt(&ok);
                 if (!ok)
                     throw OptionError(QStringLiteral("--frame needs X0,Y0,X1,Y1 in layout units"));
                 frame = {n[0], n[1], n[2], n[3]};
                 haveFrame = true;
             }},
            {{QStringLiteral("-o"), QStringLiteral("--output")}, QStringLiteral("OUT.zed"), QStringLiteral("a file"),
             QStringLiteral("the document to write"), store(output)},
            {{QStringLiteral("--paper")}, QStringLiteral("ROW"), QStringLiteral("a row from 0 to 35"),
             QStringLiteral("the paper row (default: the settings' paper)"),
             [&](const QString& v) {
                 paperRow = intValue(v, 0, PaperTable::Listed - 1, QStringLiteral("--paper needs a row from 0 to 35"));
             }},
            {{QStringLiteral("--vertical")}, {}, {}, QStringLiteral("縦書き"), set(settings.vertical, true)},
            {{QStringLiteral("--horizontal")}, {}, {}, QStringLiteral("横書き"), set(settings.vertical, false)},
            {{QStringLiteral("--size")}, QStringLiteral("自動|N"), QStringLiteral("自動 or a size"),
             QStringLiteral("the character size"), store(settings.sizeText)},
            {{QStringLiteral("--lines")}, QStringLiteral("自動|N"), QStringLiteral("自動 or a line count"),
             QStringLiteral("the line count"), store(settings.lineCountText)},
            {{QStringLiteral("--char-spacing")}, QStringLiteral("P"), QStringLiteral("a per-cent value"),
             QStringLiteral("character spacing in per cent"), store(settings.charSpacingText)},
            {{QStringLiteral("--line-spacing")}, QStringLiteral("P"), QStringLiteral("a per-cent value"),
             QStringLiteral("line spacing in per cent"), store(settings.lineSpacingText)},
            {{QStringLiteral("--font")}, QStringLiteral("FACE"), QStringLiteral("a face name"),
             QStringLiteral("the face (ＭＳ 明朝 …)"), store(settings.font)},
            {{QStringLiteral("--bold")}, {}, {}, QStringLiteral("bold"), set(settings.bold, true)},
            {{QStringLiteral("--italic")}, {}, {}, QStringLiteral("italic"), set(settings.italic, true)},
            {{QStringLiteral("--condensed")}, {}, {}, QStringLiteral("proportional spacing off"),
             set(settings.seitai, false)},
            {{QStringLiteral("--no-line-head-rule")}, {}, {}, QStringLiteral("no line-head prohibition"),
             set(settings.kinsokuLineHead, false)},
            {{QStringLiteral("--no-line-end-rule")}, {}, {}, QStringLiteral("no line-end prohibition"),
             set(settings.kinsokuLineEnd, false)},
            {{QStringLiteral("--tab")}, QStringLiteral("N"), QStringLiteral("a number"),
             QStringLiteral("characters a tab stands for"), [&](const QString& v) { settings.tabChars = v.toInt(); }},
            {{QStringLiteral("--points")}, {}, {}, QStringLiteral("sizes in points"), set(settings.sizeInPoints, true)},
            {{QStringLiteral("--colour"), QStringLiteral("--color")}, QStringLiteral("RRGGBB"), QStringLiteral("RRGGBB"),
             QStringLiteral("the character colour"),
             [&](const QString& v) {
                 bool ok = false;
                 const uint rgb = QString(v).remove(u'#').toUInt(&ok, 16);
                 if (!ok || rgb > 0xFFFFFF)
                     throw OptionError(QStringLiteral("--colour needs RRGGBB"));
                 colour = int32_t(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
             }},
            {{QStringLiteral("--code")}, QStringLiteral("KIND"), QStringLiteral("qr, jan13, jan8, code128, nw7, itf or postal"),
             QStringLiteral("a code instead of wording: qr, jan13, jan8, code128, nw7, itf, postal"),
             [&](const QString& v) {
                 if (!codeKindFromKeyword(v))
                     throw OptionError(QStringLiteral("--code needs qr, jan13, jan8, code128, nw7, itf or postal"));
                 codeKindText = v;
             }},
            {{QStringLiteral("--content")}, QStringLiteral("TEXT"), QStringLiteral("what the code holds"),
             QStringLiteral("what the code holds"),
             [&](const QString& v) {
                 codeContent = v;
                 haveCodeContent = true;
             }},
            {{QStringLiteral("--content-from-frame")}, QStringLiteral("N"), QStringLiteral("a frame number"),
             QStringLiteral("the code takes frame N's wording when the template is filled"),
             [&](const QString& v) {
                 codeSourceFrame = intValue(v, 1, 32767, QStringLiteral("--content-from-frame needs a frame number"));
             }},
        },
        QStringLiteral("  one of --text, --text-file, --table and --code (with --content), with --frame and -o, is needed\n")};
    QStringList operands;
    if (const std::optional<int> status = parseOptions(options, args, operands, ctx))
        return *status;
    if (!textFile.isEmpty()) {
        const std::optional<QByteArray> bytes = readInputFile(textFile, ctx);
        if (!bytes)
            return FileError;
        text = cp932::decodeTextFile(*bytes);
        // The text pane holds Windows line ends; a file from here has plain ones.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        while (text.endsWith(QStringLiteral("\r\n")))
            text.chop(2);
    }
    const bool isTable = !tablePath.isEmpty();
    const bool isCode = !codeKindText.isEmpty();
    if (isCode != haveCodeContent || (codeSourceFrame && !isCode))
        return usageError(options, QStringLiteral("--code KIND and --content TEXT go together"), ctx);
    if (int(isTable) + int(haveText) + int(isCode) != 1 || !haveFrame || output.isEmpty())
        return usageError(options, int(isTable) + int(haveText) + int(isCode) > 1
                                       ? QStringLiteral("give wording, a table or a code, one of them")
                                       : QStringLiteral("--frame, -o and the wording, table or code are needed"),
                          ctx);
    if (!isTable && !isCode && text.trimmed().isEmpty())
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

    UndoStep undoStep(s);
    if (isCode) {
        const CodeKind kind = *codeKindFromKeyword(codeKindText);
        const CodeCheck check = checkCodeContent(kind, codeContent);
        if (!check.ok()) {
            // The window's message, and no document.
            prompter.messageBox(check.message);
            return FileError;
        }
        const ProgramFolders folders(ProgramFolders::resolveRoot(ctx.home, qEnvironmentVariable("RAMIDOKU_HOME"),
                                                                 QCoreApplication::applicationDirPath()));
        const CodeSpec code{kind, check.content, int16_t(codeSourceFrame.value_or(0))};
        const LayoutRange range{std::min(frame.x0, frame.x1), std::min(frame.y0, frame.y1), std::max(frame.x0, frame.x1),
                                std::max(frame.y0, frame.y1)};
        s.current = makeCodeItem(code, codeFrame(kind, range), settings.font, colour, folders.pictureCopyFolder());
        if (s.current.text.isEmpty()) {
            prompter.messageBox(codeCopyFailedMessage(folders.pictureCopyFolder()));
            return FileError;
        }
        // The code is placed at the size its standard allows, and that is said.
        if (const QString note = codeSizeNote(s.current, double(s.doc.PaperHeightMm) / paneSize.height());
            !note.isEmpty())
            ctx.err << "ramidoku-cli: " << note << '\n';
        s.PutTo_Layout();
    } else if (isTable) {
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
        const TableDataCheck check = checkTableData(cp932::decodeTextFile(*bytes), delimiter, prompter);
        if (check.verdict != TableDataVerdict::Accepted)
            return FileError;
        // The program folder as the window finds it; a folder never started still
        // holds its styles under the shipped name.
        const ProgramFolders folders = foldersFor(ctx);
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
        item.editShape().scale = {100, 100};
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
            const LayoutOutcome outcome = layout.Bunsyou_Layout(wording, frame, false, kFreeText, align, colour, kBoldFromSettings);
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
    undoStep.commit();
    s.Reset_MojiSel();
    s.doc.Wording = text;
    s.doc.Grid = s.grid;
    s.doc.LayoutAreaHeight = paneSize.height();
    if (const int status = writeDocument(s.doc, output, ctx); status != Success)
        return status;
    tellUndrawnCharacters(s.doc, output, ctx);
    if (isCode)
        ctx.out << codeKindCaption(codeOf(s.doc.item(1))->kind) << " holding " << codeOf(s.doc.item(1))->content << '\n';
    else if (isTable)
        ctx.out << "table of " << s.doc.item(1).table().rowCount << " rows and " << s.doc.item(1).table().colCount
                << " columns, " << (s.doc.ItemCount() - 1) << " characters set\n";
    else
        ctx.out << s.doc.ItemCount() << " characters set\n";
    return Success;
}

} // namespace ramidoku::cli
