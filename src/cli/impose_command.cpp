#include "cli/impose_command.h"

#include "cli/cli_options.h"
#include "cli/printing_prompter.h"
#include "cli/stock_command.h"
#include "document/document_session.h"

#include "app/paper_table.h"
#include "print/card_imposition.h"

namespace ramidoku::cli {
namespace {


// The pane the master's items were made for serves the sheet too, so both
// measure their layout units against the same pane height.
class SheetPane : public PageHost {
public:
    explicit SheetPane(int32_t height) : height_(height > 0 ? height : 640) {}
    int32_t usablePaneHeight() const override { return height_; }

private:
    int32_t height_;
};

// The dialogs as the command line answers them: the sheet named, the settings
// given, one "実行" and then "確定".
class CommandLineSheet : public CardSheetUi {
public:
    CommandLineSheet(const PaperTable& table, std::optional<int> row, const CardSheetSettings& settings)
        : table_(table), row_(row), settings_(settings)
    {
    }
    SheetAnswer askSheet() override { return row_ ? SheetAnswer::Ask : SheetAnswer::A4; }
    bool choosePaper(DocumentSession& s) override
    {
        s.doc.PaperIndex = *row_;
        s.doc.PaperWidthMm = table_.row(*row_).widthMm;
        s.doc.PaperHeightMm = table_.row(*row_).heightMm;
        return true;
    }
    Answer showSettings(bool resultShown) override
    {
        return {resultShown ? Action::Confirm : Action::Run, settings_};
    }
    void unloadSettings() override {}

private:
    const PaperTable& table_;
    std::optional<int> row_;
    CardSheetSettings settings_;
};

// "L,T,R,B" or "X,Y": millimetres from 0 to 100, as the dialog's lists offer.
std::optional<QList<double>> millimetres(const QString& text, int count)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != count)
        return std::nullopt;
    QList<double> out;
    for (const QString& p : parts) {
        bool ok = false;
        const double v = p.trimmed().toDouble(&ok);
        if (!ok || !(v >= 0 && v <= 100))
            return std::nullopt;
        out.append(v);
    }
    return out;
}

} // namespace

int runImpose(const QStringList& args, CliContext& ctx)
{
    QString output, stockName;
    std::optional<int> row;
    bool sheetGiven = false, spacesGiven = false, cutLinesGiven = false;
    CardSheetSettings settings;
    const CliOptionTable options{
        QStringLiteral("impose"),
        QStringLiteral("MASTER.zed"),
        1,
        QStringLiteral("impose takes one master document"),
        {
            {{QStringLiteral("-o"), QStringLiteral("--output")}, QStringLiteral("SHEET.zed"), QStringLiteral("a file"),
             QStringLiteral("the sheet to write"), [&](const QString& v) { output = v; }},
            {{QStringLiteral("--sheet")}, QStringLiteral("ROW|a4"), QStringLiteral("a paper row from 0 to 35 or a4"),
             QStringLiteral("the sheet's paper (default A4)"),
             [&](const QString& v) {
                 sheetGiven = true;
                 if (v.compare(QStringLiteral("a4"), Qt::CaseInsensitive) == 0)
                     row.reset();
                 else
                     row = intValue(v, 0, PaperTable::Listed - 1,
                                    QStringLiteral("--sheet needs a paper row from 0 to 35 or a4"));
             }},
            {{QStringLiteral("--margins")}, QStringLiteral("L,T,R,B"), QStringLiteral("L,T,R,B in millimetres"),
             QStringLiteral("margins in millimetres"),
             [&](const QString& v) {
                 spacesGiven = true;
                 const auto mm = millimetres(v, 4);
                 if (!mm)
                     throw OptionError(QStringLiteral("--margins needs L,T,R,B in millimetres from 0 to 100"));
                 for (int k = 0; k < 4; ++k)
                     settings.margins[k] = mm->at(k);
             }},
            {{QStringLiteral("--gaps")}, QStringLiteral("X,Y"), QStringLiteral("X,Y in millimetres"),
             QStringLiteral("spaces between the copies in millimetres"),
             [&](const QString& v) {
                 spacesGiven = true;
                 const auto mm = millimetres(v, 2);
                 if (!mm)
                     throw OptionError(QStringLiteral("--gaps needs X,Y in millimetres from 0 to 100"));
                 settings.gapX = mm->at(0);
                 settings.gapY = mm->at(1);
             }},
            {{QStringLiteral("--cut-lines")}, QStringLiteral("dotted|solid|none"),
             QStringLiteral("dotted, solid or none"), QStringLiteral("cut lines (default dotted; none on stock)"),
             [&](const QString& v) {
                 cutLinesGiven = true;
                 if (v == QStringLiteral("dotted")) {
                     settings.cutLines = true;
                     settings.lineStyle = CutLineStyle::Dotted;
                 } else if (v == QStringLiteral("solid")) {
                     settings.cutLines = true;
                     settings.lineStyle = CutLineStyle::Solid;
                 } else if (v == QStringLiteral("none")) {
                     settings.cutLines = false;
                 } else {
                     throw OptionError(QStringLiteral("--cut-lines needs dotted, solid or none"));
                 }
             }},
            {{QStringLiteral("--stock")}, QStringLiteral("\"MAKER PART\""), QStringLiteral("a stock name"),
             QStringLiteral("bought label or card stock: its sheet, one copy centred on each label"),
             [&](const QString& v) { stockName = v; }},
        },
        {}};
    QStringList operands;
    if (const std::optional<int> status = parseOptions(options, args, operands, ctx))
        return *status;
    if (operands.isEmpty() || output.isEmpty())
        return usageError(options, QStringLiteral("a master document and -o are needed"), ctx);
    if (!stockName.isEmpty() && (spacesGiven || sheetGiven))
        return usageError(options, QStringLiteral("--stock gives the sheet, its margins and gaps; "
                                                  "it takes no --sheet, --margins or --gaps"), ctx);
    if (!stockName.isEmpty()) {
        const auto stock = findStock(loadStock(ctx), stockName, ctx);
        if (!stock)
            return UsageError;
        settings.stock = *stock;
        // Stock comes cut.
        if (!cutLinesGiven)
            settings.cutLines = false;
    }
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
    pane.setText(master->Wording);
    SheetPane host(master->LayoutAreaHeight);
    DocumentSession s(prompter, pane, host);
    s.doc = *master;
    CommandLineSheet ui(table, row, settings);
    if (imposeCardSheet(s, ui, table) != CommandResult::Done)
        return Refused;

    s.doc.Wording = pane.text();
    if (const int status = writeDocument(s.doc, output, ctx); status != Success)
        return status;
    const QString sheetName = settings.stock ? settings.stock->name() : table.row(s.doc.PaperIndex).name;
    ctx.out << s.doc.ItemCount() << " items on " << sheetName << " (" << s.doc.PaperWidthMm
            << " × " << s.doc.PaperHeightMm << " mm)\n";
    return Success;
}

} // namespace ramidoku::cli
