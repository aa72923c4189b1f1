#pragma once
// The 37-row paper table: fixed sizes, plus a label size and three free sizes
// that come from the initial settings.
#include "app/initial_settings.h"
#include "document/document_fwd.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace ramidoku {

struct PaperRow {
    QString name;
    int32_t widthMm = 0;
    int32_t heightMm = 0;
};

class PaperTable {
public:
    static constexpr int Rows = 37; // rows 0..36; row 36 is empty
    static constexpr int Listed = 36; // lists offer rows 0..35
    static constexpr int LabelRow = 2;
    static constexpr int FirstUserRow = 2;
    static constexpr int LastUserRow = 5;

    PaperTable();
    explicit PaperTable(const InitialSettings& settings) : PaperTable() { takeFreeSizes(settings); }

    // Rows 2..5 from the initial settings' free widths and heights.
    void takeFreeSizes(const InitialSettings& settings);
    void copyFreeSizesTo(InitialSettings& settings) const;

    const PaperRow& row(int index) const;
    void setSize(int index, int32_t widthMm, int32_t heightMm);
    static bool isUserRow(int index) { return index >= FirstUserRow && index <= LastUserRow; }

    // "Ａ４(縦) 210X297"
    QString listEntry(int index) const;
    QStringList listEntries() const;
    // "用紙サイズ　　Ａ４(縦) 210mm X 297mm"
    QString label(int index, int32_t widthMm, int32_t heightMm) const;

    // The document's paper written back into its row: a loaded document's size
    // replaces that row's size until the program ends.
    void Set_NewYousiSize(const LayoutDocument& doc);

private:
    std::array<PaperRow, Rows> rows_;
};

// The width or height typed into the paper dialog: a value of 0 or less, or text
// that is not a number, becomes 100; real values round to whole millimetres.
int32_t paperDialogSize(const QString& text);

// Checks the free sizes typed into the free-size dialog for rows 2..5, in order,
// stopping at the first problem. Returns the message to show (with its button
// text) or nothing when all are usable.
struct SizeProblem {
    QString message;
    QString button;
};
std::optional<SizeProblem> checkFreeSizes(const std::array<QString, 4>& widths, const std::array<QString, 4>& heights);

} // namespace ramidoku
