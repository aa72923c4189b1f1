#pragma once
// Commercial label and card stock: sheets of pre-cut labels described in the
// template XML the label designers' community keeps (the `glabels-data`
// package), plus our own Japanese sheets and a user's own files in the same
// format in "LayoutData/用紙定義". A stock is named by maker and part number
// ("Hisago OP3010"); lengths are held in millimetres.
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

namespace ramidoku {

// The folder the shipped templates are installed in.
QString systemStockFolder(); // "/usr/share/libglabels-3.0/templates"
QString userStockFolderName(); // "用紙定義", in the document folder
// The Japanese makers' sheets of LibreOffice's label database, converted at
// build time into templates: shipped in "LibreOffice/" under our own stock
// folder, for a machine without LibreOffice.
QString libreOfficeStockFileName();

// One grid of labels on the sheet: nx × ny labels, the first at (x0, y0), the
// next at a step of dx across and dy down.
struct StockLayout {
    int nx = 0;
    int ny = 0;
    double x0 = 0, y0 = 0, dx = 0, dy = 0;
};

struct LabelStock {
    enum class Shape { Rectangle, Round, Ellipse, Cd };
    QString maker;
    QString part;
    QString description;
    QString paperName; // "A4", "US Letter", or "Other"
    double paperWidthMm = 0;
    double paperHeightMm = 0;
    Shape shape = Shape::Rectangle;
    double labelWidthMm = 0; // round and CD labels: their bounding box
    double labelHeightMm = 0;
    QList<StockLayout> layouts;
    QString sourceFile;

    QString name() const { return maker + u' ' + part; }
    int count() const;
    // Every label's top left corner, row by row from the top (a row is the
    // labels whose tops are within 0.1 mm), left to right within a row.
    QList<QPointF> labelOrigins() const;
    // "91 × 55 mm" as the listing shows it.
    QString labelSizeText() const;
    // Whether a card of w × h mm is this stock's label size within `tolerance`,
    // either way round.
    bool fits(double w, double h, double tolerance = 0.5) const;
};

// Why a stock read whole still cannot be used: a paper of no size or of a size
// no printer takes, a label larger than its sheet, or more labels than any
// sheet holds. Empty when it can. (A few shipped sheets place a row a little
// past the paper's edge; those stay, as the label designer keeps them.)
QString implausibleStock(const LabelStock& stock);

// A length as the template files write it: a number with "pt" (also when no
// unit is given), "mm", "cm", "in" or "pc". Nothing for anything else.
std::optional<double> stockLengthMm(const QString& text);

// Whether the stock's maker (also by its Japanese name), part or description
// holds `text` as stockKey compares; an empty text matches every stock.
bool stockMatches(const LabelStock& stock, const QString& text);

// The key a stock name is looked up by: case and the width of characters are
// ignored, runs of spaces count as one, and "×" is "x".
QString stockKey(const QString& name);

class StockCatalogue {
public:
    // Reads every "*.xml" of `folders` in turn; a stock of a later folder
    // replaces one of the same maker and part from an earlier one (the user's
    // folder comes last). Paper sizes come from any "paper-sizes.xml" met,
    // with A4 and US Letter known beforehand. What cannot be read is skipped
    // and told in `warnings`, one line each.
    static StockCatalogue load(const QStringList& folders, QStringList* warnings = nullptr);
    // The same, with the sheets of `libreOfficeFiles` (LibreOffice's label
    // database, or templates converted from it; a file missing is passed
    // over) after the first folder: each is added only where no sheet of its
    // maker and part is known yet, so a sheet both describe is listed once.
    static StockCatalogue load(const QStringList& folders, const QStringList& libreOfficeFiles, QStringList* warnings);
    // The installed templates, then LibreOffice's Japanese sheets (the
    // installed database, then our converted copy), then our own sheets in the
    // stock folder of the program's own document folder `shippedDocumentFolder`
    // (beside the executable), then the user's in `documentFolder`.
    static StockCatalogue loadFor(const QString& documentFolder, const QString& shippedDocumentFolder,
                                  QStringList* warnings = nullptr);

    const QList<LabelStock>& all() const { return stock_; }
    // By its name ("maker part"), or by its part alone when one stock has it.
    const LabelStock* find(const QString& name) const;
    // The stock whose maker (also by its Japanese name), part or description
    // holds `text` (as stockKey compares), in maker and part order.
    QList<const LabelStock*> search(const QString& text) const;
    // The stock whose labels are w × h mm (±0.5 mm, either way round).
    QList<const LabelStock*> fitting(double w, double h) const;

private:
    QList<LabelStock> stock_;
};

} // namespace ramidoku
