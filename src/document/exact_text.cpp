/*
 * Turns item text, table data and the page wording into a form code page 932 can encode, and puts
 * the exact characters back after reading. The storing functions return a changed copy and leave
 * the document alone; the restoring ones edit in place. Both sides meet in one spare string, where
 * a marker prefix tells the marks written here from anything else kept there.
 */
#include "document/exact_text.h"

#include "charcode/characters.h"
#include "charcode/cp932.h"

namespace ramidoku {
namespace {

const QString kItemMarker = QStringLiteral("RAMIDOKU-TEXT 1");
const QString kWordingMarker = QStringLiteral("RAMIDOKU-WORDING 1");

void addLost(QString& lost, const QString& text)
{
    // A character already in `lost` is not added again, so one string can gather the losses of
    // many items.
    for (const QString& c : chars::split(text))
        if (!chars::fitsCodePage(c) && !lost.contains(c))
            lost += c;
}

template <size_t N> std::array<QString, N> allOf(const SparseStrings<N>& s)
{
    std::array<QString, N> out;
    for (size_t i = 0; i < N; ++i)
        out[i] = s[i];
    return out;
}

} // namespace

std::optional<LayoutItem> storedFormOf(const LayoutItem& it, QString& lost)
{
    const bool textFits = cp932::canEncode(it.text);
    const bool dataFits = !it.hasOwnTable() || cp932::canEncode(it.table().dataText);
    if (textFits && dataFits)
        return std::nullopt;
    // The copy shares its details with `it`; editTable() and editSpare() part them before writing,
    // so the source item keeps its exact text.
    LayoutItem out = it;
    const chars::GetaText text = chars::toGeta(it.text);
    const chars::GetaText data = chars::toGeta(dataFits ? QString() : it.table().dataText);
    out.text = text.stored;
    if (!dataFits)
        out.editTable().dataText = data.stored;
    if (!it.spare()[kExactTextSpare].isEmpty()) {
        // Something else keeps its own text there: the marks stay out.
        addLost(lost, it.text);
        if (!dataFits)
            addLost(lost, it.table().dataText);
        return out;
    }
    QString marks = kItemMarker;
    if (!text.marks.isEmpty())
        marks += QStringLiteral("|text:") + text.marks;
    if (!data.marks.isEmpty())
        marks += QStringLiteral("|data:") + data.marks;
    out.editSpare()[kExactTextSpare] = marks;
    return out;
}

void restoreExactText(LayoutItem& it)
{
    const QString& spare = it.spare()[kExactTextSpare];
    if (!spare.startsWith(kItemMarker))
        return;
    // The fields are copies, so the loop does not depend on `spare` once editTable() may have
    // replaced the details it points into.
    const QStringList fields = spare.split(u'|');
    for (const QString& f : fields.mid(1)) {
        if (f.startsWith(QStringLiteral("text:"))) {
            if (const auto exact = chars::fromGeta(it.text, f.mid(5)))
                it.text = *exact;
        } else if (f.startsWith(QStringLiteral("data:")) && it.hasOwnTable()) {
            if (const auto exact = chars::fromGeta(it.table().dataText, f.mid(5)))
                it.editTable().dataText = *exact;
        }
    }
    // Emptied even when a list was dropped; otherwise storedFormOf would take the slot as occupied
    // at the next save and could keep no marks.
    std::array<QString, 6> all = allOf(it.spare());
    all[kExactTextSpare].clear();
    it.editSpare().assign(all);
}

StoredWording storedWordingOf(const LayoutDocument& doc, QString& lost)
{
    StoredWording out{doc.Wording, doc.DocSpare, false};
    if (cp932::canEncode(doc.Wording))
        return out;
    const chars::GetaText g = chars::toGeta(doc.Wording);
    out.wording = g.stored;
    out.changed = true;
    if (doc.DocSpare[kExactTextSpare].isEmpty())
        out.spare[kExactTextSpare] = kWordingMarker + u'|' + g.marks;
    else
        addLost(lost, doc.Wording);
    return out;
}

void restoreExactWording(LayoutDocument& doc)
{
    QString& spare = doc.DocSpare[kExactTextSpare];
    if (!spare.startsWith(kWordingMarker + u'|'))
        return;
    // The extra 1 skips the separator, leaving just the marks.
    if (const auto exact = chars::fromGeta(doc.Wording, spare.mid(kWordingMarker.size() + 1)))
        doc.Wording = *exact;
    spare.clear();
}

} // namespace ramidoku
