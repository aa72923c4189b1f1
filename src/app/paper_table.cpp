/*
 * Keeps the paper sizes on offer, in millimetres, and judges the sizes a user types. The rows
 * start as a copy of a constant table; the free rows then take their sizes from the initial
 * settings and can be copied back there, while a document may put its own size on the row it uses.
 * Rows are addressed by index throughout, and no method here changes a name once the table is
 * built.
 */
#include "app/paper_table.h"

#include "charcode/numeric.h"
#include "document/document_session.h"
#include "platform/button_captions.h"

#include <stdexcept>

namespace ramidoku {
namespace {

struct FixedRow {
    const char16_t* name;
    int32_t w;
    int32_t h;
};

// The order carries meaning, because settings and documents refer to a paper by its index: 10 is
// upright A4 and 17 the same sheet on its side. A row put in between would change the paper of
// every index after it. The rows of 0 x 0 wait for takeFreeSizes.
constexpr FixedRow kFixed[36] = {
    {u"名刺（横）", 91, 55},   {u"名刺（縦）", 55, 91},  {u"ラベル", 0, 0},         {u"フリー_１", 0, 0},
    {u"フリー_２", 0, 0},      {u"フリー_３", 0, 0},     {u"ハガキ(縦)", 100, 148}, {u"ハガキ(横)", 148, 100},
    {u"Ａ６(縦)", 105, 148},   {u"Ａ５(縦)", 148, 210},  {u"Ａ４(縦)", 210, 297},   {u"Ａ３(縦)", 297, 420},
    {u"Ａ２(縦)", 420, 594},   {u"Ａ１(縦)", 594, 840},  {u"Ａ０(縦)", 840, 1188},  {u"Ａ６(横)", 148, 105},
    {u"Ａ５(横)", 210, 148},   {u"Ａ４(横)", 297, 210},  {u"Ａ３(横)", 420, 297},   {u"Ａ２(横)", 594, 420},
    {u"Ａ１(横)", 840, 594},   {u"Ａ０(横)", 1188, 840}, {u"Ｂ６(縦)", 128, 182},   {u"Ｂ５(縦)", 182, 257},
    {u"Ｂ４(縦)", 257, 364},   {u"Ｂ３(縦)", 364, 515},  {u"Ｂ２(縦)", 515, 728},   {u"Ｂ１(縦)", 728, 1030},
    {u"Ｂ０(縦)", 1030, 1456}, {u"Ｂ６(横)", 182, 128},  {u"Ｂ５(横)", 257, 182},   {u"Ｂ４(横)", 364, 257},
    {u"Ｂ３(横)", 515, 364},   {u"Ｂ２(横)", 728, 515},  {u"Ｂ１(横)", 1030, 728},  {u"Ｂ０(横)", 1456, 1030},
};

} // namespace

PaperTable::PaperTable()
{
    for (int i = 0; i < 36; ++i)
        rows_[i] = {QString::fromUtf16(kFixed[i].name), kFixed[i].w, kFixed[i].h};
}

// The settings arrays use the same index as the table, so no offset is applied, and their entries
// outside the free rows are not read.
void PaperTable::takeFreeSizes(const InitialSettings& settings)
{
    for (int i = FirstUserRow; i <= LastUserRow; ++i) {
        rows_[i].widthMm = settings.freeWidths[i];
        rows_[i].heightMm = settings.freeHeights[i];
    }
}

void PaperTable::copyFreeSizesTo(InitialSettings& settings) const
{
    for (int i = FirstUserRow; i <= LastUserRow; ++i) {
        // The settings hold 16 bits, so a size must not exceed 32767 here. The limit of 30000 in
        // checkFreeSizes stays below that.
        settings.freeWidths[i] = static_cast<int16_t>(rows_[i].widthMm);
        settings.freeHeights[i] = static_cast<int16_t>(rows_[i].heightMm);
    }
}

const PaperRow& PaperTable::row(int index) const
{
    if (index < 0 || index >= Rows)
        throw std::out_of_range("paper row");
    return rows_[index];
}

void PaperTable::setSize(int index, int32_t widthMm, int32_t heightMm)
{
    if (index < 0 || index >= Rows)
        throw std::out_of_range("paper row");
    rows_[index].widthMm = widthMm;
    rows_[index].heightMm = heightMm;
}

QString PaperTable::listEntry(int index) const
{
    // Going through row() makes a bad index throw instead of reading outside the table. Row 0
    // gives "名刺（横） 91X55".
    const PaperRow& r = row(index);
    return r.name + u' ' + QString::number(r.widthMm) + u'X' + QString::number(r.heightMm);
}

// Entry i is row i, so a position in the list can serve as the row index.
QStringList PaperTable::listEntries() const
{
    QStringList out;
    for (int i = 0; i < Listed; ++i)
        out << listEntry(i);
    return out;
}

// The size comes from the arguments, not from the row, so the text can show a size the table does
// not hold. An index outside the table leaves the name empty instead of throwing.
QString PaperTable::label(int index, int32_t widthMm, int32_t heightMm) const
{
    const QString name = (index >= 0 && index < Rows) ? rows_[index].name : QString();
    return QStringLiteral("用紙サイズ　　") + name + u' ' + QString::number(widthMm) + QStringLiteral("mm X ")
           + QString::number(heightMm) + QStringLiteral("mm");
}

void PaperTable::Set_NewYousiSize(const LayoutDocument& doc)
{
    // Tested first because setSize throws on a bad index; a document with such an index leaves the
    // table unchanged. Fixed rows are overwritten just like free ones.
    if (doc.PaperIndex >= 0 && doc.PaperIndex < Rows)
        setSize(doc.PaperIndex, doc.PaperWidthMm, doc.PaperHeightMm);
}

int32_t paperDialogSize(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Written as !(v > 0) so that NaN, which fails every such comparison, also becomes 100. Thus
    // "abc", "0" and "-5" give 100, while " 86 " gives 86.
    if (!ok || !(v > 0))
        return 100;
    return toInt32(v);
}

// Goes through the pairs in order and returns the first problem, so a later pair is not looked at
// until the earlier ones pass. Text that is no number is reported before the size is judged, since
// a failed conversion yields 0 and would be reported as a zero size. Exactly 30000 is still
// accepted.
std::optional<SizeProblem> checkFreeSizes(const std::array<QString, 4>& widths, const std::array<QString, 4>& heights)
{
    for (int i = 0; i < 4; ++i) {
        bool okW = false, okH = false;
        const double w = widths[i].trimmed().toDouble(&okW);
        const double h = heights[i].trimmed().toDouble(&okH);
        if (!okW || !okH)
            return SizeProblem{QStringLiteral("正しい数字を入力して下さい。"), kCaptionOkHalfWidth};
        if (w <= 0 || h <= 0) // a negative size is no more usable than 0
            return SizeProblem{QStringLiteral("用紙サイズが０です。サイズ設定をやり直してください。"), kCaptionOk};
        if (w > 30000 || h > 30000)
            return SizeProblem{QStringLiteral("用紙サイズが大き過ぎます。サイズ設定をやり直してください。"),
                               kCaptionOk};
    }
    return std::nullopt;
}

} // namespace ramidoku
