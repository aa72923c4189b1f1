/*
 * Tests a document session after an action by doing on copies what could come next: saving and
 * loading the page, then stepping the undo history back and forward. The other checks compare
 * items, selection flags, files on disk and resident memory with fixed limits. Each check returns
 * an empty string when its rule holds, else a sentence for the report, and check() returns the
 * first that is not empty. The constructor records what the run's root holds, so it must run
 * before the program under test writes there; checkFiles() measures against that record.
 */
#include "monkey_invariants.h"

#include "charcode/characters.h"
#include "charcode/cp932.h"
#include "document/document_codec.h"
#include "document/document_session.h"

#include <QDirIterator>
#include <QFile>
#include <limits>

namespace monkey {
namespace {

using ramidoku::LayoutDocument;
using ramidoku::LayoutItem;

// The sum must arrive already widened to 64 bits. An x of 2147483647 with a width of 1 gives
// 2147483648, which is refused here, where a 32-bit addition would have overflowed before the
// test.
bool fitsInt32(qint64 v)
{
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

QString itemLimits(const LayoutDocument& doc)
{
    if (doc.Items.size() > 32767)
        return QStringLiteral("%1 items, more than the file's count holds").arg(doc.Items.size());
    // The list counts from 0 while the messages count from 1, hence the i + 1 in each of them.
    for (qsizetype i = 0; i < doc.Items.size(); ++i) {
        const LayoutItem& it = doc.Items.at(i);
        if (it.kind < 0 || it.kind > 16)
            return QStringLiteral("item %1 has kind %2").arg(i + 1).arg(it.kind);
        // The right and bottom edges are computed from the box everywhere.
        if (!fitsInt32(qint64(it.x) + it.w) || !fitsInt32(qint64(it.y) + it.h))
            return QStringLiteral("item %1's box %2,%3 %4×%5 runs past what the file holds")
                .arg(i + 1)
                .arg(it.x)
                .arg(it.y)
                .arg(it.w)
                .arg(it.h);
        // Only a table item has its counts tested; zero and the limits themselves pass.
        if (it.is(ramidoku::ItemKind::Table)) {
            const ramidoku::TableBlock& t = it.table();
            if (t.colCount < 0 || t.colCount > ramidoku::TableBlock::ColumnLines || t.rowCount < 0
                || t.rowCount > ramidoku::TableBlock::RowLines)
                return QStringLiteral("table item %1 has %2 columns and %3 rows")
                    .arg(i + 1)
                    .arg(t.colCount)
                    .arg(t.rowCount);
        }
    }
    return QString();
}

// Compares the selection list and the items' flags in both directions, since either could be
// changed without the other. Item numbers start at 1: with five items, a selection of 2 and 6 is
// reported as item 6 of 5.
QString selectionHolds(const ramidoku::DocumentSession& s)
{
    QSet<int16_t> listed;
    for (int16_t i : s.SelectedItems) {
        // Must come before the flag is read, because item(i) is asked only for numbers that exist.
        if (i < 1 || i > s.doc.ItemCount())
            return QStringLiteral("the selection holds item %1 of %2").arg(i).arg(s.doc.ItemCount());
        if (s.doc.item(i).selected != 1)
            return QStringLiteral("item %1 is in the selection but not flagged as selected").arg(i);
        if (listed.contains(i))
            return QStringLiteral("item %1 is in the selection twice").arg(i);
        listed.insert(i);
    }
    // The other direction: a flagged item that the first loop did not meet in the list.
    for (int i = 1; i <= s.doc.ItemCount(); ++i)
        if (s.doc.item(i).selected == 1 && !listed.contains(int16_t(i)))
            return QStringLiteral("item %1 is flagged as selected but not in the selection").arg(i);
    return QString();
}

// The file holds code page 932: a character with two Unicode forms (the wave
// dash typed here, the full-width tilde of Windows) comes back in the form the
// code page decodes to. That is the file's nature, not a loss. A character the
// code page lacks is 〓 in the file.
QString asStored(const QString& text)
{
    QString out;
    // Converted one character at a time, so that one the code page lacks is replaced alone and its
    // neighbours keep their own form.
    for (const QString& c : ramidoku::chars::split(text))
        out += ramidoku::chars::fitsCodePage(c) ? ramidoku::cp932::decode(ramidoku::cp932::encode(c).bytes)
                                                : QStringLiteral("〓");
    return out;
}

// An item's text and a table's data keep such characters beside their 〓
// and come back as written.
QString asStoredExactly(const QString& text)
{
    QString out;
    for (const QString& c : ramidoku::chars::split(text))
        out += ramidoku::chars::fitsCodePage(c) ? ramidoku::cp932::decode(ramidoku::cp932::encode(c).bytes) : c;
    return out;
}

// Builds the item a load is expected to give back. It works on its own copy, so the document being
// checked stays as it is.
LayoutItem itemAsStored(LayoutItem it)
{
    it.text = asStoredExactly(it.text);
    it.fontName = asStored(it.fontName);
    ramidoku::MarkInfo mark = it.mark();
    mark.markText1 = asStored(mark.markText1);
    mark.markText2 = asStored(mark.markText2);
    it.setMark(mark);
    for (size_t i = 0; i < it.spare().size(); ++i)
        if (!it.spare()[i].isEmpty())
            it.editSpare()[i] = asStored(it.spare()[i]);
    if (it.hasOwnTable()) {
        ramidoku::TableBlock& t = it.editTable();
        for (QString* text : {&t.align, &t.fontName, &t.styleName})
            *text = asStored(*text);
        t.dataText = asStoredExactly(t.dataText);
        // Generic so that the same conversion serves both the columns and the rows.
        const auto lines = [](auto& all) {
            for (ramidoku::TableLine& l : all) {
                l.colAlign = asStored(l.colAlign);
                l.rowAlign = asStored(l.rowAlign);
            }
        };
        lines(t.columns);
        lines(t.rows);
    }
    return it;
}

// Which part of an item differs, for the report.
QString differingField(const LayoutItem& a, const LayoutItem& b)
{
    // The order matters: the first entry that differs is the one named. Two angles that are both
    // NaN count as the same, since NaN is unequal even to itself.
    const QList<std::pair<const char*, bool>> fields{
        {"box", a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h},
        {"rotation", a.rotation == b.rotation},
        {"text", a.text == b.text},
        {"fontName", a.fontName == b.fontName},
        {"kind", a.kind == b.kind},
        {"shape", a.shape() == b.shape()},
        {"angles",
         (a.startAngle() == b.startAngle() || (a.startAngle() != a.startAngle() && b.startAngle() != b.startAngle()))
             && (a.endAngle() == b.endAngle() || (a.endAngle() != a.endAngle() && b.endAngle() != b.endAngle()))},
        {"lineCountSpec", a.lineCountSpec() == b.lineCountSpec()},
        {"sizeSpec", a.sizeSpec() == b.sizeSpec()},
        {"mark", a.mark() == b.mark()},
        {"spare", a.spare() == b.spare()},
        {"table", a.table() == b.table()},
    };
    for (const auto& [name, same] : fields)
        if (!same)
            return QString::fromLatin1(name);
    // Reached when the items compare unequal although every part listed above matches.
    return QStringLiteral("a number field");
}

QString roundTrip(const LayoutDocument& doc)
{
    const auto encoded = ramidoku::encodeDocument(doc);
    if (!encoded.unencodable.isEmpty())
        return QString(); // a save tells the user which characters the file cannot hold
    LayoutDocument back;
    // A page that cannot be decoded becomes a finding with the decoder's message instead of ending
    // the run.
    try {
        back = ramidoku::decodeDocument(encoded.bytes);
    } catch (const std::exception& e) {
        return QStringLiteral("the page saved does not load: %1").arg(QString::fromUtf8(e.what()));
    }
    // The counts must agree before the loop below, which uses one index for both lists.
    if (back.Items.size() != doc.Items.size())
        return QStringLiteral("the page saved with %1 items loads with %2")
            .arg(doc.Items.size())
            .arg(back.Items.size());
    // An exact match is accepted first; only when it fails is the item compared in its stored
    // form, as for a wave dash that loads as a full-width tilde.
    for (qsizetype i = 0; i < doc.Items.size(); ++i)
        if (!(back.Items.at(i) == doc.Items.at(i)) && !(back.Items.at(i) == itemAsStored(doc.Items.at(i))))
            return QStringLiteral("item %1 loads back other than it was saved (its %2)")
                .arg(i + 1)
                .arg(differingField(doc.Items.at(i), back.Items.at(i)));
    return QString();
}

// Steps a copy of the history, so the session's own place in it does not move. At depth 3 it
// expects 2 after the step back, then 3 again with the same items.
QString undoSteps(const ramidoku::DocumentSession& s)
{
    ramidoku::UndoHistory h = s.undo;
    if (!h.canUndo())
        return QString();
    const int depth = h.depth();
    // Kept as a copy from before the steps, to compare with the page that stepForward() returns.
    const LayoutDocument now = h.entry(depth);
    h.stepBack();
    if (h.depth() != depth - 1)
        return QStringLiteral("a step back from %1 went to %2").arg(depth).arg(h.depth());
    if (!h.canRedo())
        return QStringLiteral("after a step back there is nothing to step forward to");
    const LayoutDocument& again = h.stepForward();
    if (h.depth() != depth || again.Items.size() != now.Items.size())
        return QStringLiteral("a step back and forward does not come back to the same page");
    for (qsizetype i = 0; i < now.Items.size(); ++i)
        if (!(again.Items.at(i) == now.Items.at(i)))
            return QStringLiteral("a step back and forward changed item %1").arg(i + 1);
    return QString();
}

} // namespace

Invariants::Invariants(const Folders& folders) : folders_(folders)
{
    QDirIterator it(folders.root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        rootEntries_.insert(it.next());
}

// The second field of statm is the resident size in pages, counted here as 4096 bytes each: 262144
// pages give 1024 MiB. When the file cannot be read the result is 0, which passes the memory
// bound.
qint64 Invariants::residentMiB() const
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 / (1024 * 1024) : 0;
}

QString Invariants::checkFiles()
{
    const QStringList allowed{folders_.program, folders_.userData, folders_.temp, folders_.out};
    QDirIterator it(folders_.root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        bool inside = false;
        // The added slash keeps a sibling with a longer name out: with /r/out allowed, /r/out/a
        // passes but /r/out2/a does not.
        for (const QString& a : allowed)
            inside = inside || path == a || path.startsWith(a + u'/');
        // Entries are compared by path alone, so whatever was there at construction passes.
        if (!inside && !rootEntries_.contains(path))
            return QStringLiteral("a file was written outside the program and user folders: %1").arg(path);
    }
    return QString();
}

QString Invariants::check(ramidoku::DocumentSession& s)
{
    // The braced list is built before the loop starts, so all five checks run every time; their
    // order only decides which finding is reported when several fail.
    for (const QString& why : {roundTrip(s.doc), itemLimits(s.doc), undoSteps(s), selectionHolds(s), checkFiles()})
        if (!why.isEmpty())
            return why;
    const qint64 mib = residentMiB();
    if (mib > kMemoryBoundMiB)
        return QStringLiteral("%1 MiB resident, more than the %2 MiB bound").arg(mib).arg(kMemoryBoundMiB);
    return QString();
}

} // namespace monkey
