#pragma once
// Business cards and labels: a master designed on a page the size of one card,
// then repeated over a larger sheet with margins, gaps and cut lines. The
// window and ramidoku-cli both drive the same command through CardSheetUi.
#include "app/paper_table.h"
#include "canvas/edit_commands.h"
#include "document/document_fwd.h"
#include "sheets/label_stock.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace ramidoku {

// ---- the master ----

// The paper rows of the two card masters.
inline constexpr int kLandscapeCardRow = 0; // "名刺（横）" 91 × 55
inline constexpr int kPortraitCardRow = 1; // "名刺（縦）" 55 × 91

// The three lines the hint label shows on a fresh card master.
QString cardMasterHint();

// "横長名刺の原稿を作成" / "縦長名刺の原稿を作成": the card's paper on the
// document and the pane, then an empty page. The caller shows cardMasterHint().
void newCardMaster(DocumentSession& s, const PaperTable& table, bool portrait);

// ---- the sheet ----

// The paper rows an "A4" sheet uses: landscape for a portrait master.
inline constexpr int kA4PortraitRow = 10; // "Ａ４(縦)"
inline constexpr int kA4LandscapeRow = 17; // "Ａ４(横)"
int a4SheetRow(int32_t cardWidthMm, int32_t cardHeightMm);

enum class CutLineStyle : int16_t { Solid = 0, Dotted = 2 }; // the lines' pen style

// What frmTensyaZenmen holds, in millimetres.
struct CardSheetSettings {
    std::array<double, 4> margins{10, 10, 10, 10}; // left, top, right, bottom
    double gapX = 0;
    double gapY = 0;
    bool cutLines = true;
    CutLineStyle lineStyle = CutLineStyle::Dotted;
    // Bought stock instead of the margins and gaps: the sheet's paper and
    // every copy's place come from it, one copy centred on each label.
    std::optional<LabelStock> stock;
};

// The list each margin and gap offers: "0" to "100".
QStringList cardSheetSpaceChoices();

// The master, the sheet, and the pane widths in pixels the master's items were
// placed at (P0) and the sheet is shown at (P).
struct CardSheetGeometry {
    int32_t cardWidthMm = 0;
    int32_t cardHeightMm = 0;
    int32_t sheetWidthMm = 0;
    int32_t sheetHeightMm = 0;
    int32_t masterPaneWidth = 0;
    int32_t sheetPaneWidth = 0;

    // Layout units per millimetre of the sheet.
    double unitsPerMm() const;
    // Master layout units to sheet layout units.
    double scale() const;
};

// How many copies fit: n columns and m rows, each copy counted with one full gap.
struct CardGrid {
    int64_t columns = 0;
    int64_t rows = 0;
    int64_t copies() const { return columns * rows; }
};
CardGrid cardGrid(const CardSheetGeometry& g, const CardSheetSettings& settings);

// A sheet smaller than two masters in both directions is refused at once.
bool sheetTooSmall(const CardSheetGeometry& g);

inline constexpr int64_t kCardSheetItemLimit = 10000;
inline constexpr int64_t kCardSheetItemWarning = 3000;

// Fills the emptied page with the copies of `master` column by column, then the
// cut lines. False when the item array could not take another item; the
// "配列の作成でエラーが発生しました。" message has been shown and the items
// placed so far stay.
bool layCardSheet(DocumentSession& s, const ItemList& master, const CardSheetGeometry& g,
                  const CardSheetSettings& settings, const CardGrid& grid);

// Stock: the paper row of the stock's sheet (its size within 0.5 mm, upright),
// or the first free-size row when none is.
int stockPaperRow(const PaperTable& table, const LabelStock& stock);
// Puts the stock's paper on the document.
void applyStockPaper(LayoutDocument& doc, const PaperTable& table, const LabelStock& stock);
// Whether a card of w × h mm goes on the stock's labels (0.5 mm to spare).
bool cardFitsStock(const LabelStock& stock, double cardWidthMm, double cardHeightMm);
// Each label's top left corner in sheet layout units, in the stock's order.
QList<QPoint> stockLabelSlots(const CardSheetGeometry& g, const LabelStock& stock);
// Where a copy of the card sits on a label: centred on it (layout units).
QPoint cardOffsetOnLabel(const CardSheetGeometry& g, const LabelStock& stock);
// Copies `master` onto the page with its top left at `slot` (sheet layout
// units), scaled from the master's pane to the sheet's; false as layCardSheet.
bool placeCardCopy(DocumentSession& s, const ItemList& master, const CardSheetGeometry& g, QPointF slot);
// The stock's cut lines: the edges of its labels, a line per column and row edge.
bool layStockCutLines(DocumentSession& s, const CardSheetGeometry& g, const LabelStock& stock, CutLineStyle style);
// One copy of `master` on each label of the stock, then its cut lines when asked.
bool layStockSheet(DocumentSession& s, const ItemList& master, const CardSheetGeometry& g,
                   const CardSheetSettings& settings);

// The alignment page (位置合わせ用紙): on the stock's paper, each label's outline
// and a cross at its centre, printed on plain paper and held against a sheet
// of the stock to see where the printer puts things. Lays it onto the emptied
// page of `g`'s sheet; false as layCardSheet.
bool layStockAlignmentPage(DocumentSession& s, const CardSheetGeometry& g, const LabelStock& stock);
// The page on its own: the session's page emptied, the stock's paper put on
// it and the page laid, as one step to undo. `paneWidth` gives the pane's
// width in pixels once the page has the stock's paper.
bool makeStockAlignmentPage(DocumentSession& s, const PaperTable& table, const LabelStock& stock,
                            const std::function<int32_t(DocumentSession&)>& paneWidth);

// Every item of the page moved `acrossMm` right and `downMm` down, on a page
// of `unitsPerMm` layout units a millimetre: a sheet made for a printer that
// puts its pages off by that much.
void moveSheetItems(LayoutDocument& doc, double unitsPerMm, double acrossMm, double downMm);

// The cut lines of a grid: along the cells' edges, as layCardSheet draws them.
bool layGridCutLines(DocumentSession& s, const CardSheetGeometry& g, const CardSheetSettings& settings,
                     const CardGrid& grid);
// Each cell's top left corner in sheet layout units, row by row.
QList<QPoint> gridLabelSlots(const CardSheetGeometry& g, const CardSheetSettings& settings, const CardGrid& grid);

// ---- the command ----

// What "原稿を配列" asks of the window (or of a command line).
class CardSheetUi {
public:
    virtual ~CardSheetUi() = default;

    enum class SheetAnswer { A4, Ask, Cancel };
    // The "名刺配列" question with Yes, No and Cancel.
    virtual SheetAnswer askSheet() = 0;

    // The paper dialog loaded afresh and shown modally with its suppression flag
    // set; its choice goes onto the document. False when it was cancelled.
    virtual bool choosePaper(DocumentSession& s) = 0;

    enum class Action { Run, Confirm, Cancel }; // "実行", "確定", "中止"
    struct Answer {
        Action action = Action::Cancel;
        CardSheetSettings settings;
    };
    // frmTensyaZenmen shown modally ("確定" offered once a result is shown). Its
    // values stay from one showing to the next until it is unloaded.
    virtual Answer showSettings(bool resultShown) = 0;
    virtual void unloadSettings() = 0;

    // Width in pixels of the pane for the document's paper; the pane has taken
    // that paper already. Without a window: the pane every headless drawing uses.
    virtual int32_t paneWidth(DocumentSession& s);
};

// "原稿を配列". Done when a sheet was confirmed; Refused when the master was put
// back (table, size, item count, cancelled paper or settings); Cancelled when the
// first question was cancelled.
CommandResult imposeCardSheet(DocumentSession& s, CardSheetUi& ui, const PaperTable& table);

// Puts the master back: the document and the backup document are exchanged.
void returnToCardMaster(DocumentSession& s);

} // namespace ramidoku
