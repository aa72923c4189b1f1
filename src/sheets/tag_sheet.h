#pragma once
// Many name tags to a sheet: the batch run's filled tags placed one to a label
// of bought stock, or one to a cell of a sheet with margins and gaps, in
// consecutive labels row by row, each scaled as imposition scales a master.
// A full sheet is handed on to be printed; the run ends with the last, part-full
// one.
#include "document/layout_document.h"
#include "sheets/card_imposition.h"

#include <QSize>
#include <functional>
#include <memory>

namespace ramidoku {

class Prompter;

// The printer settings of a sheet: the tag's, on the sheet's paper, one copy.
PrinterSetup sheetPrinterSetup(PrinterSetup setup, const LayoutDocument& sheet);

// Where the tags go: stock (settings.stock), or the paper row `paperRow`
// (none: A4 upright or turned to suit the first tag) with the margins and gaps.
struct TagSheetPlan {
    CardSheetSettings settings;
    std::optional<int> paperRow;
    int skip = 0; // labels of the first sheet already used
};

class TagSheetRun {
public:
    // `printSheet` prints a finished sheet drawn on a pane of the given size and
    // says whether it was printed.
    using PrintSheet = std::function<bool(const LayoutDocument& sheet, QSize pane)>;
    TagSheetRun(const TagSheetPlan& plan, const PaperTable& table, Prompter& prompter, PrintSheet printSheet);
    ~TagSheetRun();

    // Places `copies` copies of the filled tag (drawn on a pane of `tagPane`) in
    // the next labels, printing each sheet that fills (a sheet that could not
    // be printed is counted in sheetsFailed()). False when the tag does not go
    // on the labels; `error()` says why. `tag` numbers the tag for
    // takeFailedTags().
    bool add(const LayoutDocument& tag, QSize tagPane, int copies, int tagNumber = 0);
    // The numbers of the tags on sheets that could not be printed since the
    // last call, each once.
    QList<int> takeFailedTags();
    // Prints the last sheet when it holds any tag; false when it was not printed.
    bool finish();
    // Drops the sheet in hand unprinted (the run ends after a printer failed).
    void abandon();

    int sheetsPrinted() const { return printed_; }
    int sheetsFailed() const { return failed_; }
    int labelsPerSheet() const { return int(slots_.size()); }
    QString error() const { return error_; }

private:
    bool start(const LayoutDocument& tag);
    bool flush();

    TagSheetPlan plan_;
    const PaperTable& table_;
    Prompter& prompter_;
    PrintSheet printSheet_;
    struct Page;
    std::unique_ptr<Page> page_;
    CardSheetGeometry sheet_; // the sheet's measures; the card's are each tag's
    QList<QPoint> slots_;
    QList<int> onSheet_; // the numbers of the tags on the sheet in hand
    QList<int> failedTags_;
    qsizetype next_ = 0;
    bool used_ = false; // the sheet in hand holds a tag
    bool started_ = false;
    int printed_ = 0;
    int failed_ = 0;
    QString error_;
};

} // namespace ramidoku
