/*
 * Repeats a master document over a sheet, or draws the alignment page of a label stock, and writes
 * the result as a new document. Both ways build a DocumentSession without a window: a text pane in
 * memory, a host with a fixed pane height and a prompter that writes to the error stream. The
 * imposition asks its questions through an interface whose answers are settled beforehand from the
 * options. The printer offset is applied last, to the finished items, just before the document is
 * written.
 */
#include "cli/impose_command.h"

#include "cli/cli_options.h"
#include "cli/cli_support.h"
#include "cli/printing_prompter.h"
#include "cli/sheet_options.h"
#include "document/document_session.h"

#include "app/paper_table.h"
#include "canvas/pane_geometry.h"
#include "sheets/card_imposition.h"

namespace ramidoku::cli {
namespace {

// The pane the master's items were made for serves the sheet too, so both
// measure their layout units against the same pane height.
class SheetPane : public PageHost {
public:
    // A height of zero or less becomes 640, so the pane always has a positive height to measure
    // against: 0 gives 640, 700 stays 700.
    explicit SheetPane(int32_t height) : height_(height > 0 ? height : 640) {}
    int32_t usablePaneHeight() const override { return height_; }

private:
    int32_t height_;
};

// The dialogs as the command line answers them: the sheet named, the settings
// given, one "実行" and then "確定".
class CommandLineSheet : public CardSheetUi {
public:
    // Keeps a reference to the table, which must outlive this object; the settings are copied.
    CommandLineSheet(const PaperTable& table, std::optional<int> row, const CardSheetSettings& settings)
        : table_(table), row_(row), settings_(settings)
    {}
    // Ask is answered only when a row was given, and choosePaper dereferences that row without a
    // test. It may therefore be called only after this answer.
    SheetAnswer askSheet() override { return row_ ? SheetAnswer::Ask : SheetAnswer::A4; }
    bool choosePaper(DocumentSession& s) override
    {
        s.doc.PaperIndex = *row_;
        s.doc.PaperWidthMm = table_.row(*row_).widthMm;
        s.doc.PaperHeightMm = table_.row(*row_).heightMm;
        return true;
    }
    // The first call, with no result shown yet, answers Run; the call after the run answers
    // Confirm. Answering Run both times would never end the dialog's loop.
    Answer showSettings(bool resultShown) override { return {resultShown ? Action::Confirm : Action::Run, settings_}; }
    void unloadSettings() override {}

private:
    const PaperTable& table_;
    std::optional<int> row_;
    CardSheetSettings settings_;
};

// --test-page: the stock's alignment page, with no master.
// --offset: the sheet's items moved, for a printer that puts pages off.
void moveByOffset(LayoutDocument& doc, int32_t paneHeight, const std::optional<PrinterOffset>& offset)
{
    // Without a paper width the scale below would divide by zero.
    if (!offset || doc.PaperWidthMm <= 0)
        return;
    // Ten layout units go to each unit of pane width. With a pane 420 wide for paper of 210 mm
    // that is 20 units per millimetre, so an offset of 15 tenths, 1.5 mm, moves the items by 30
    // units.
    const double unitsPerMm
        = 10.0 * headlessPaneSize(paneHeight, doc.PaperWidthMm, doc.PaperHeightMm).width() / doc.PaperWidthMm;
    moveSheetItems(doc, unitsPerMm, offset->acrossTenthMm / 10.0, offset->downTenthMm / 10.0);
}

int writeAlignmentPage(const LabelStock& stock, const std::optional<PrinterOffset>& offset, const QString& output,
                       CliContext& ctx)
{
    const PaperTable table(initialSettingsOf(ctx));
    PrintingPrompter prompter(ctx.err);
    MemoryTextPane pane;
    // The session is built on the prompter, pane and host, so they are declared before it and
    // destroyed after it.
    SheetPane host(0);
    DocumentSession s(prompter, pane, host);
    // No master supplies a height here, so the host's default is stored in the document; the width
    // below and the offset then use the same height.
    s.doc.LayoutAreaHeight = host.usablePaneHeight();
    // Works from the session's paper at the time of the call, so a width asked for after the paper
    // has changed follows the new paper.
    const auto paneWidth = [](DocumentSession& session) {
        return headlessPaneSize(session.doc.LayoutAreaHeight, session.doc.PaperWidthMm, session.doc.PaperHeightMm)
            .width();
    };
    if (!makeStockAlignmentPage(s, table, stock, paneWidth))
        return Refused;
    moveByOffset(s.doc, host.usablePaneHeight(), offset);
    if (const int status = writeDocument(s.doc, output, ctx); status != Success)
        return status;
    ctx.out << "the alignment page of " << stock.name() << ": " << stock.count() << " label outlines on "
            << s.doc.PaperWidthMm << " × " << s.doc.PaperHeightMm << " mm\n";
    return Success;
}

} // namespace

int runImpose(const QStringList& args, CliContext& ctx)
{
    QString output;
    bool testPage = false;
    std::optional<PrinterOffset> offset;
    SheetOptions sheet;
    const CliOptionTable options{
        QStringLiteral("impose"),
        QStringLiteral("MASTER.zed"),
        1,
        QStringLiteral("impose takes one master document"),
        QList<CliOption>{
            {{QStringLiteral("-o"), QStringLiteral("--output")},
             QStringLiteral("SHEET.zed"),
             QStringLiteral("a file"),
             QStringLiteral("the sheet to write"),
             [&](const QString& v) { output = v; }},
            {{QStringLiteral("--test-page")},
             QString(),
             QString(),
             QStringLiteral("instead of a master: the alignment page of --stock (each label's outline and a "
                            "cross at its centre), to print on plain paper and hold against a sheet"),
             [&](const QString&) { testPage = true; }},
            offsetRow(offset),
        } + sheet.optionRows(),
        {}};
    QStringList operands;
    if (const std::optional<int> status = parseOptions(options, args, operands, ctx))
        return *status;
    if (testPage) {
        if (!operands.isEmpty())
            return usageError(options, QStringLiteral("--test-page takes no master document"), ctx);
        if (!sheet.stockGiven || output.isEmpty())
            return usageError(options, QStringLiteral("--test-page needs --stock and -o"), ctx);
        // Sheet, spaces and cut lines are refused rather than ignored, so no one takes the printed
        // page for a test of them.
        if (sheet.sheetGiven || sheet.spacesGiven || sheet.cutLinesGiven)
            return usageError(options, QStringLiteral("--test-page draws the stock's own labels; give only --stock"),
                              ctx);
    } else if (operands.isEmpty() || output.isEmpty()) {
        return usageError(options, QStringLiteral("a master document and -o are needed"), ctx);
    }
    // Runs after the usage checks and before settings is read by either branch.
    if (const std::optional<int> status = sheet.resolve(options, ctx))
        return *status;
    // The stock is dereferenced here, which relies on the --stock check above.
    if (testPage)
        return writeAlignmentPage(*sheet.settings.stock, offset, output, ctx);
    const CardSheetSettings& settings = sheet.settings;
    const QString input = operands.first();
    int status = Success;
    const auto master = openDocument(input, ctx, status);
    if (!master)
        return status;

    // A master without a paper size has no card to repeat; the sheet's own
    // message ("too large") would send the user looking for the wrong fault.
    if (master->PaperWidthMm <= 0 || master->PaperHeightMm <= 0) {
        ctx.err << "ramidoku-cli: " << input << ": the master has no paper size (" << master->PaperWidthMm << " × "
                << master->PaperHeightMm << " mm); give it the card's paper in the window's 用紙サイズ\n";
        return FileError;
    }

    const PaperTable table(initialSettingsOf(ctx));
    PrintingPrompter prompter(ctx.err);
    MemoryTextPane pane;
    // The wording is held by the pane as well as the document; it is loaded here and copied back
    // after the imposition, so that the written document carries the text as the pane then has it.
    pane.setText(master->Wording);
    SheetPane host(master->LayoutAreaHeight);
    DocumentSession s(prompter, pane, host);
    s.doc = *master;
    CommandLineSheet ui(table, sheet.row, settings);
    // Anything but Done ends the command before the write, so no sheet file is made from a
    // half-finished session.
    if (imposeCardSheet(s, ui, table) != CommandResult::Done)
        return Refused;

    s.doc.Wording = pane.text();
    moveByOffset(s.doc, host.usablePaneHeight(), offset);
    if (const int status = writeDocument(s.doc, output, ctx); status != Success)
        return status;
    // The row is read from the session after the imposition, since choosePaper sets PaperIndex
    // there; stock goes by its own name instead.
    const QString sheetName = settings.stock ? settings.stock->name() : table.row(s.doc.PaperIndex).name;
    ctx.out << s.doc.ItemCount() << " items on " << sheetName << " (" << s.doc.PaperWidthMm << " × "
            << s.doc.PaperHeightMm << " mm)\n";
    return Success;
}

} // namespace ramidoku::cli
