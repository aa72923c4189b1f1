/*
 * Builds a one-page document from the command line, without a window, by setting wording, a CSV
 * table or a code symbol in a given frame. The option rows write into a ComposeRequest that starts
 * from the user's settings; checkRequest then completes and checks it before a session exists.
 * preparePage gives the session its paper and pane, and exactly one of setCode, setTable and
 * setWording fills it. These report through a shared prompter, whose count of complaints decides
 * for tables and wording whether the result is good enough. The file is written only after the
 * setting step has succeeded.
 */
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
#include "document/wording_fields.h"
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
    // With `integer` set, whole numbers from 1 to 32767 pass; otherwise a number above 0 does, so
    // "10.5" is a good size but not a good line count.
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
    // Unlike usageError, this prints no usage text and gives FileError: the options were well
    // formed, but a value cannot be used.
    ctx.err << "ramidoku-cli: " << why << '\n';
    return FileError;
}

// What a compose run was asked for, filled in by its options.
struct ComposeRequest {
    TextSettings settings;
    std::optional<int> paperRow;
    QString text, textFile, output, tablePath, codeKindText, codeContent;
    // Kept apart from the content itself, so that an empty --content still counts as given.
    bool haveCodeContent = false;
    std::optional<int> codeSourceFrame;
    QString styleName = kDefaultTableStyleName;
    int16_t delimiter = 1;
    // haveText is set by both --text and --text-file, which therefore count as one kind of content
    // when checkRequest adds up the kinds.
    bool haveText = false, haveFrame = false;
    LayoutFrame frame;
    int32_t colour = 0;
    bool fields = false;
    QDate today = QDate::currentDate();

    // The path and the keyword double as the flags for their kinds: an empty --table value counts
    // as no table.
    bool isTable() const { return !tablePath.isEmpty(); }
    bool isCode() const { return !codeKindText.isEmpty(); }
};

// The settings the window starts with, as the wording's defaults.
TextSettings startingSettings(const InitialSettings& init)
{
    // The numeric spacings are turned into text because the settings hold what a user would type,
    // and the options later overwrite the same text fields.
    TextSettings settings;
    settings.sizeInPoints = init.sizeInPoints == 1;
    settings.kinsokuLineHead = init.kinsokuLineHead == 1;
    settings.kinsokuLineEnd = init.kinsokuLineEnd == 1;
    settings.tabChars = init.tabChars;
    settings.vertical = init.defaultVertical != 0;
    settings.sizeText = init.charSizeText();
    settings.charSpacingText = QString::number(init.defaultCharSpacing);
    settings.lineSpacingText = QString::number(init.defaultLineSpacing);
    return settings;
}

auto storeInto(QString& field)
{
    // The returned function keeps a reference, so the field must stay alive and in place for as
    // long as the option row can be called.
    return [&field](const QString& v) { field = v; };
}
template <typename T, typename V> auto setTo(T& field, V v)
{
    // The field is held by reference but the value by copy, since the argument `v` is gone when
    // the option is met.
    return [&field, v](const QString&) { field = v; };
}

// What is set, where, and what is written.
QList<CliOption> contentOptions(ComposeRequest& r)
{
    // The rows write straight into `r` through captured references. The request must outlive the
    // table and must not be moved once the table is made.
    return {
        {{QStringLiteral("--text")},
         QStringLiteral("TEXT"),
         QStringLiteral("the wording"),
         QStringLiteral("the wording to set (line breaks as typed)"),
         [&r](const QString& v) {
             // Line breaks as the text pane holds them, as for --text-file.
             r.text = QString(v)
                          .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                          .replace(u'\n', QStringLiteral("\r\n"));
             // Set even for an empty TEXT, so that `--text ""` is told that the text is empty
             // rather than that no wording was given.
             r.haveText = true;
         }},
        {{QStringLiteral("--text-file")},
         QStringLiteral("FILE"),
         QStringLiteral("a file"),
         QStringLiteral("the wording from a file (UTF-8, UTF-16 with its mark, or Shift-JIS)"),
         [&r](const QString& v) {
             // Only the name is kept here; checkRequest reads the file once all the arguments have
             // been parsed, and what it reads replaces any --text.
             r.textFile = v;
             r.haveText = true;
         }},
        {{QStringLiteral("--table")},
         QStringLiteral("FILE.csv"),
         QStringLiteral("a file"),
         QStringLiteral("table data instead of wording, one row a line"),
         storeInto(r.tablePath)},
        {{QStringLiteral("--style")},
         QStringLiteral("NAME"),
         QStringLiteral("a style name"),
         QStringLiteral("the table style"),
         storeInto(r.styleName)},
        {{QStringLiteral("--delimiter")},
         QStringLiteral("comma|semicolon"),
         QStringLiteral("comma or semicolon"),
         QStringLiteral("what separates the table's columns"),
         [&r](const QString& v) {
             // The session code takes the delimiter as a number, 1 for comma and 2 for semicolon;
             // setTable passes it both to the data check and to the table builder.
             if (v == QStringLiteral("comma"))
                 r.delimiter = 1;
             else if (v == QStringLiteral("semicolon"))
                 r.delimiter = 2;
             else
                 throw OptionError(QStringLiteral("--delimiter needs comma or semicolon"));
         }},
        {{QStringLiteral("--frame")},
         QStringLiteral("X0,Y0,X1,Y1"),
         QStringLiteral("X0,Y0,X1,Y1 in layout units"),
         QStringLiteral("the frame, in layout units (tenths of a pane pixel)"),
         [&r](const QString& v) {
             const QStringList p = v.split(u',');
             // The loop runs only for exactly four parts and stops at the first one that is no
             // number: "10,20,x,40" ends at the third. The order of the corners is left to
             // checkRequest, so a negative or reversed frame still parses.
             bool ok = p.size() == 4;
             int32_t n[4] = {};
             for (int k = 0; ok && k < 4; ++k)
                 n[k] = p.at(k).trimmed().toInt(&ok);
             if (!ok)
                 throw OptionError(QStringLiteral("--frame needs X0,Y0,X1,Y1 in layout units"));
             r.frame = {n[0], n[1], n[2], n[3]};
             r.haveFrame = true;
         }},
        {{QStringLiteral("-o"), QStringLiteral("--output")},
         QStringLiteral("OUT.zed"),
         QStringLiteral("a file"),
         QStringLiteral("the document to write"),
         storeInto(r.output)},
        {{QStringLiteral("--fields")},
         {},
         {},
         QStringLiteral("fill the wording's fields ({連番} as 1, {日付}, {漢数字:N}) before it is set"),
         setTo(r.fields, true)},
        dateRow(r.today),
        {{QStringLiteral("--paper")},
         QStringLiteral("ROW"),
         QStringLiteral("a row from 0 to 35"),
         QStringLiteral("the paper row (default: the settings' paper)"),
         [&r](const QString& v) {
             // The upper limit comes from PaperTable::Listed, while the help and the error text
             // spell out 35; a change to the list has to reach all of them.
             r.paperRow = intValue(v, 0, PaperTable::Listed - 1, QStringLiteral("--paper needs a row from 0 to 35"));
         }},
    };
}

// How the wording is set.
QList<CliOption> settingOptions(ComposeRequest& r)
{
    // These rows overwrite the defaults put there by startingSettings. Options are applied in the
    // order given, so with --vertical --horizontal the later one wins. Size and line count are
    // stored as typed and checked afterwards in checkRequest.
    TextSettings& t = r.settings;
    return {
        {{QStringLiteral("--vertical")}, {}, {}, QStringLiteral("縦書き"), setTo(t.vertical, true)},
        {{QStringLiteral("--horizontal")}, {}, {}, QStringLiteral("横書き"), setTo(t.vertical, false)},
        {{QStringLiteral("--tate-chu-yoko")},
         QStringLiteral("off|2|3"),
         QStringLiteral("off, 2 or 3"),
         QStringLiteral("縦中横: runs of up to 2 or 3 half-width digits set upright in one cell of vertical text"),
         [&t](const QString& v) {
             // The words are compared as text before the conversion, so toInt only ever sees "2"
             // or "3" and its result needs no check.
             if (v == QStringLiteral("off"))
                 t.tateChuYoko = 0;
             else if (v == QStringLiteral("2") || v == QStringLiteral("3"))
                 t.tateChuYoko = v.toInt();
             else
                 throw OptionError(QStringLiteral("--tate-chu-yoko needs off, 2 or 3"));
         }},
        {{QStringLiteral("--size")},
         QStringLiteral("自動|N"),
         QStringLiteral("自動 or a size"),
         QStringLiteral("the character size"),
         storeInto(t.sizeText)},
        {{QStringLiteral("--lines")},
         QStringLiteral("自動|N"),
         QStringLiteral("自動 or a line count"),
         QStringLiteral("the line count"),
         storeInto(t.lineCountText)},
        {{QStringLiteral("--char-spacing")},
         QStringLiteral("P"),
         QStringLiteral("a per-cent value"),
         QStringLiteral("character spacing in per cent"),
         storeInto(t.charSpacingText)},
        {{QStringLiteral("--line-spacing")},
         QStringLiteral("P"),
         QStringLiteral("a per-cent value"),
         QStringLiteral("line spacing in per cent"),
         storeInto(t.lineSpacingText)},
        {{QStringLiteral("--font")},
         QStringLiteral("FACE"),
         QStringLiteral("a face name"),
         QStringLiteral("the face (ＭＳ 明朝 …)"),
         storeInto(t.font)},
        {{QStringLiteral("--bold")}, {}, {}, QStringLiteral("bold"), setTo(t.bold, true)},
        {{QStringLiteral("--italic")}, {}, {}, QStringLiteral("italic"), setTo(t.italic, true)},
        {{QStringLiteral("--condensed")}, {}, {}, QStringLiteral("proportional spacing off"), setTo(t.seitai, false)},
        {{QStringLiteral("--no-line-head-rule")},
         {},
         {},
         QStringLiteral("no line-head prohibition"),
         setTo(t.kinsokuLineHead, false)},
        {{QStringLiteral("--no-line-end-rule")},
         {},
         {},
         QStringLiteral("no line-end prohibition"),
         setTo(t.kinsokuLineEnd, false)},
        {{QStringLiteral("--tab")},
         QStringLiteral("N"),
         QStringLiteral("a number"),
         QStringLiteral("characters a tab stands for"),
         [&t](const QString& v) { t.tabChars = v.toInt(); }},
        {{QStringLiteral("--points")}, {}, {}, QStringLiteral("sizes in points"), setTo(t.sizeInPoints, true)},
        {{QStringLiteral("--colour"), QStringLiteral("--color")},
         QStringLiteral("RRGGBB"),
         QStringLiteral("RRGGBB"),
         QStringLiteral("the character colour"),
         [&r](const QString& v) {
             bool ok = false;
             const uint rgb = QString(v).remove(u'#').toUInt(&ok, 16);
             if (!ok || rgb > 0xFFFFFF)
                 throw OptionError(QStringLiteral("--colour needs RRGGBB"));
             // Red and blue change places, because the document keeps red in the lowest byte. For
             // FF8000, FF moves to the bottom, 80 stays in the middle and 00 goes to the top,
             // giving 0x0080FF. The range check above keeps the highest byte zero.
             r.colour = int32_t(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
         }},
    };
}

// A code instead of wording.
QList<CliOption> codeOptions(ComposeRequest& r)
{
    return {
        {{QStringLiteral("--code")},
         QStringLiteral("KIND"),
         QStringLiteral("qr, jan13, jan8, code128, nw7, itf or postal"),
         QStringLiteral("a code instead of wording: qr, jan13, jan8, code128, nw7, itf, postal"),
         [&r](const QString& v) {
             // An unknown keyword is refused here, which is what lets setCode dereference the
             // lookup of the same text without a test.
             if (!codeKindFromKeyword(v))
                 throw OptionError(QStringLiteral("--code needs qr, jan13, jan8, code128, nw7, itf or postal"));
             r.codeKindText = v;
         }},
        {{QStringLiteral("--content")},
         QStringLiteral("TEXT"),
         QStringLiteral("what the code holds"),
         QStringLiteral("what the code holds"),
         [&r](const QString& v) {
             r.codeContent = v;
             r.haveCodeContent = true;
         }},
        {{QStringLiteral("--content-from-frame")},
         QStringLiteral("N"),
         QStringLiteral("a frame number"),
         QStringLiteral("the code takes frame N's wording when the template is filled"),
         [&r](const QString& v) {
             // Frame numbers start at 1 because setCode writes 0 into the code when this option
             // was not given.
             r.codeSourceFrame = intValue(v, 1, 32767, QStringLiteral("--content-from-frame needs a frame number"));
         }},
    };
}

CliOptionTable composeOptions(ComposeRequest& r)
{
    // Zero operands are allowed, so a stray word on the command line is refused with the message
    // below. The three lists are joined in the order the usage shows them.
    return {QStringLiteral("compose"),
            QString(),
            0,
            QStringLiteral("compose takes options only"),
            contentOptions(r) + settingOptions(r) + codeOptions(r),
            QStringLiteral(
                "  one of --text, --text-file, --table and --code (with --content), with --frame and -o, is needed\n")};
}

// The request made whole (the wording of --text-file read) and checked;
// nothing when it can be set, else the exit status after telling why.
std::optional<int> checkRequest(ComposeRequest& r, const CliOptionTable& options, CliContext& ctx)
{
    // The steps run in a fixed order: the file is read, the fields are filled, and only then is
    // the request checked, so the test for empty text sees the final wording.
    if (!r.textFile.isEmpty()) {
        const std::optional<QByteArray> bytes = readInputFile(r.textFile, ctx);
        if (!bytes)
            return FileError;
        // The line ends are changed in two steps. Existing CR LF pairs are first reduced to LF,
        // then each LF becomes CR LF; with the second step alone, a file that already had CR LF
        // would end up with CR CR LF.
        r.text = cp932::decodeTextFile(*bytes);
        // The text pane holds Windows line ends; a file from here has plain ones.
        r.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        // Line ends at the end of a file are dropped, so that the usual final newline does not add
        // an empty line: "A", CR LF, CR LF becomes "A". Wording from --text keeps its own.
        while (r.text.endsWith(QStringLiteral("\r\n")))
            r.text.chop(2);
    }
    // The first value is a count from zero, so {連番} shows 1. The wording and the code's content
    // are filled; the data of --table is not touched here.
    if (r.fields) {
        r.text = fillFields(r.text, {0, r.today});
        r.codeContent = fillFields(r.codeContent, {0, r.today});
    }
    // The inequality catches either option without the other. A --content-from-frame without
    // --code is refused with the same message.
    if (r.isCode() != r.haveCodeContent || (r.codeSourceFrame && !r.isCode()))
        return usageError(options, QStringLiteral("--code KIND and --content TEXT go together"), ctx);
    // Exactly one kind must be given. A table together with --text makes 2 and is told to choose
    // one; 0 kinds, or a missing frame or output, gets the message listing what is needed.
    const int kinds = int(r.isTable()) + int(r.haveText) + int(r.isCode());
    if (kinds != 1 || !r.haveFrame || r.output.isEmpty())
        return usageError(options,
                          kinds > 1 ? QStringLiteral("give wording, a table or a code, one of them")
                                    : QStringLiteral("--frame, -o and the wording, table or code are needed"),
                          ctx);
    if (!r.isTable() && !r.isCode() && r.text.trimmed().isEmpty())
        return badValue(ctx, QStringLiteral("the text is empty: nothing to set"));
    // These checks apply to tables and codes as well as to wording, and also to a size that came
    // from the settings file rather than from --size.
    const TextSettings& t = r.settings;
    if (!isAutoOrPositive(t.sizeText, false))
        return badValue(ctx, QStringLiteral("--size must be 自動 or a size above 0, not \"%1\"").arg(t.sizeText));
    if (!isAutoOrPositive(t.lineCountText, true))
        return badValue(
            ctx, QStringLiteral("--lines must be 自動 or a line count of 1 or more, not \"%1\"").arg(t.lineCountText));
    const LayoutFrame& f = r.frame;
    // The subtraction is done in 64 bits, since two 32-bit edges can lie further apart than 32
    // bits hold: -2000000000 to 2000000000 is 4000000000. A reversed frame gives a negative
    // difference and is refused by the same test, as is 100 to 101, which is only 1 wide.
    if (int64_t(f.x1) - f.x0 < 2 || int64_t(f.y1) - f.y0 < 2)
        return badValue(ctx, QStringLiteral("--frame must run left to right and top to bottom and be at least 2 "
                                            "units wide and high, not %1,%2,%3,%4")
                                 .arg(f.x0)
                                 .arg(f.y0)
                                 .arg(f.x1)
                                 .arg(f.y1));
    return std::nullopt;
}

// The page the run sets on: the paper the window would start on (a settings
// file naming a row the lists do not offer starts on the shipped one), unless
// --paper names one; a pane of the paper's shape.
QSize preparePage(DocumentSession& s, const InitialSettings& init, const ComposeRequest& r, ViewState& view)
{
    // SetInitValue puts the starting paper into the document first, so the row of --paper has to
    // be applied after it or it would be overwritten.
    PaperTable paper(init);
    SetInitValue(paper, init, s.doc);
    if (r.paperRow) {
        // The row number and both measures are set together, because the pane size below is worked
        // out from the millimetres and not from the row.
        s.doc.PaperIndex = *r.paperRow;
        s.doc.PaperWidthMm = paper.row(*r.paperRow).widthMm;
        s.doc.PaperHeightMm = paper.row(*r.paperRow).heightMm;
    }
    s.doc.PaperColour = 0xFFFFFF;
    s.grid = init.defaultGrid;
    // The pane's shape follows the paper as finally chosen. The same size goes to the view for the
    // layout and back to the caller, which saves its height in the document.
    const QSize paneSize = headlessPaneSize(0, s.doc.PaperWidthMm, s.doc.PaperHeightMm);
    view.PaneWidthPx = int16_t(paneSize.width());
    view.PaneHeightPx = int16_t(paneSize.height());
    view.PaneAvailHeight = int16_t(paneSize.height());
    return paneSize;
}

// The code item in the frame; false, told, when its content or its picture
// copy fails.
bool setCode(DocumentSession& s, const ComposeRequest& r, QSize paneSize, PrintingPrompter& prompter, CliContext& ctx)
{
    // The keyword was already accepted when --code was parsed, and this function runs only when
    // one was given, so the lookup has a value.
    const CodeKind kind = *codeKindFromKeyword(r.codeKindText);
    const CodeCheck check = checkCodeContent(kind, r.codeContent);
    if (!check.ok()) {
        // The window's message, and no document.
        prompter.messageBox(check.message);
        return false;
    }
    const ProgramFolders folders(ProgramFolders::resolveRoot(ctx.home, qEnvironmentVariable("RAMIDOKU_HOME"),
                                                             QCoreApplication::applicationDirPath()));
    // The content goes on in the form the check returned, not as it was typed. A source frame of 0
    // stands for none.
    const CodeSpec code{kind, check.content, int16_t(r.codeSourceFrame.value_or(0))};
    const LayoutFrame& f = r.frame;
    const LayoutRange range{std::min(f.x0, f.x1), std::min(f.y0, f.y1), std::max(f.x0, f.x1), std::max(f.y0, f.y1)};
    // The item is made in s.current and is not yet part of the document; its font and colour come
    // from the options. An empty text in the returned item means that the picture copy failed.
    s.current = makeCodeItem(code, codeFrame(kind, range), r.settings.font, r.colour, folders.pictureCopyFolder());
    if (s.current.text.isEmpty()) {
        prompter.messageBox(codeCopyFailedMessage(folders.pictureCopyFolder()));
        return false;
    }
    // The code is placed at the size its standard allows, and that is said.
    if (const QString note = codeSizeNote(s.current, double(s.doc.PaperHeightMm) / paneSize.height()); !note.isEmpty())
        ctx.err << "ramidoku-cli: " << note << '\n';
    // This moves the finished item into the document, so s.current has to be complete by now.
    // tellWhatWasSet later reads the code back as item 1.
    s.PutTo_Layout();
    return true;
}

// The table of --table in the frame, in its style; false, told, when the data,
// the style or the fit fails.
bool setTable(DocumentSession& s, ComposeRequest& r, const ViewState& view, PrintingPrompter& prompter, CliContext& ctx)
{
    // The flag is tested before the missing bytes, so that a file over the limit gets the message
    // about too many rows instead of the plain return further down.
    bool tooLarge = false;
    const std::optional<QByteArray> bytes = readInputFile(r.tablePath, ctx, kMaxInputBytes, &tooLarge);
    if (tooLarge) {
        // Far more than the rows a table takes: refused as the table dialog
        // refuses too many rows, never cut short and set.
        prompter.messageBox(tooManyRowsMessage());
        return false;
    }
    if (!bytes)
        return false;
    // The check yields the row and column counts and a cleaned copy of the data; createTable is
    // given these three and not the raw file.
    const TableDataCheck check = checkTableData(cp932::decodeTextFile(*bytes), r.delimiter, prompter);
    if (check.verdict != TableDataVerdict::Accepted)
        return false;
    // The program folder as the window finds it; a folder never started still
    // holds its styles under the shipped name.
    const ProgramFolders folders = foldersFor(ctx);
    // The reference folder is used only when the normal one is missing and the reference one
    // exists; otherwise the normal path stays.
    QString styleFolder = folders.tableStyleFolder();
    if (!QFileInfo(styleFolder).isDir() && QFileInfo(folders.tableStyleReferenceFolder()).isDir())
        styleFolder = folders.tableStyleReferenceFolder();
    const auto style = readTableStyle(styleFolder, r.styleName, prompter);
    if (!style)
        return false;
    LayoutItem item;
    // The frame's two corners become a corner and a size: 100,200,500,800 gives x 100, y 200,
    // width 400 and height 600.
    item.x = std::min(r.frame.x0, r.frame.x1);
    item.y = std::min(r.frame.y0, r.frame.y1);
    item.w = std::abs(r.frame.x1 - r.frame.x0);
    item.h = std::abs(r.frame.y1 - r.frame.y0);
    item.editShape().scale = {100, 100};
    // A ProgramEnd raised while the table is built is turned into an ordinary failure, so the run
    // ends with FileError and writes no file.
    try {
        const auto index
            = createTable(s, item, *style, check.cleaned, r.delimiter, check.rows, check.columns, view, r.settings);
        // Cells whose wording overflows were told: like text that does not
        // fit, nothing is written.
        if (!index || prompter.complaints > 0) {
            ctx.err << "ramidoku-cli: the table could not be set in the frame; nothing written\n";
            return false;
        }
        // The style's name can be recorded only now, because the table's item number is known only
        // once createTable has returned it.
        s.doc.item(*index).editTable().styleName = r.styleName;
    } catch (const ProgramEnd&) {
        return false;
    }
    // runCompose saves r.text as the document's wording, and a table document is to have none.
    r.text.clear();
    return true;
}

// The wording set in the frame; false, told, when nothing or not all of it
// could be set.
bool setWording(DocumentSession& s, ComposeRequest& r, const ViewState& view, PrintingPrompter& prompter,
                CliContext& ctx)
{
    BlockLayout layout(s, r.settings, view);
    // The layout gets a copy, so r.text stays as it was requested; runCompose saves that text as
    // the document's wording.
    QString wording = r.text;
    QString align = QStringLiteral("Left");
    try {
        // Two signs of failure are needed: the outcome shows that nothing was set, while the
        // prompter's count shows a layout that set something but complained on the way.
        const LayoutOutcome outcome
            = layout.Bunsyou_Layout(wording, r.frame, false, kFreeText, align, r.colour, kBoldFromSettings);
        // A layout that set nothing, or stopped with a message (too small a
        // size, an overflow, text left over), writes no document: a batch must
        // not take a short or empty page for a finished one.
        if (outcome == LayoutOutcome::NoChange || prompter.complaints > 0) {
            ctx.err << "ramidoku-cli: the wording could not be set in the frame; nothing written\n";
            return false;
        }
    } catch (const ProgramEnd&) {
        return false;
    }
    return true;
}

// What the run set, in one line.
void tellWhatWasSet(const LayoutDocument& doc, const ComposeRequest& r, CliContext& ctx)
{
    // A table is itself item 1 and its characters follow, hence the count less one: 13 items are
    // told as 12 characters. For wording, the full item count is told.
    if (r.isCode())
        ctx.out << codeKindCaption(codeOf(doc.item(1))->kind) << " holding " << codeOf(doc.item(1))->content << '\n';
    else if (r.isTable())
        ctx.out << "table of " << doc.item(1).table().rowCount << " rows and " << doc.item(1).table().colCount
                << " columns, " << (doc.ItemCount() - 1) << " characters set\n";
    else
        ctx.out << doc.ItemCount() << " characters set\n";
}

} // namespace

int runCompose(const QStringList& args, CliContext& ctx)
{
    // The settings are loaded before the options are parsed, so that they act as defaults and an
    // option given on the command line replaces them.
    const InitialSettings init = initialSettingsOf(ctx);
    ComposeRequest r;
    r.settings = startingSettings(init);
    const CliOptionTable options = composeOptions(r);
    QStringList operands;
    // A status here is not always an error: -h ends the run at this point with Success.
    if (const std::optional<int> status = parseOptions(options, args, operands, ctx))
        return *status;
    if (const std::optional<int> status = checkRequest(r, options, ctx))
        return *status;

    // One prompter serves the whole run. It prints messages to the error stream instead of opening
    // boxes and counts them, and setTable and setWording read that count.
    PrintingPrompter prompter(ctx.err);
    MemoryTextPane pane;
    // The pane is filled after checkRequest, when the wording has been read, its fields filled and
    // its line ends settled.
    pane.setText(r.text);
    PageHost host; // a pane of 640 pixels, as any drawing without a window
    DocumentSession s(prompter, pane, host);
    ViewState view;
    const QSize paneSize = preparePage(s, init, r, view);

    // The step is opened before anything is set and committed only after success; a failed run
    // returns in between, without a commit and without a file.
    UndoStep undoStep(s);
    const bool set = r.isCode()    ? setCode(s, r, paneSize, prompter, ctx)
                     : r.isTable() ? setTable(s, r, view, prompter, ctx)
                                   : setWording(s, r, view, prompter, ctx);
    if (!set)
        return FileError;
    undoStep.commit();
    s.Reset_MojiSel();
    // These values belong to the saved document, so they are set before writeDocument; the height
    // is that of the pane the items were laid out on.
    s.doc.Wording = r.text;
    s.doc.Grid = s.grid;
    s.doc.LayoutAreaHeight = paneSize.height();
    if (const int status = writeDocument(s.doc, r.output, ctx); status != Success)
        return status;
    // Characters without a face are only a warning: the result is ignored, the document is already
    // written and the run still ends with Success.
    tellUndrawnCharacters(s.doc, r.output, ctx);
    tellWhatWasSet(s.doc, r, ctx);
    return Success;
}

} // namespace ramidoku::cli
