// The document file byte for byte: sizes, field order, strings, arrays, and
// files that cannot be read whole.
#include "document/document_codec.h"
#include "document/record_codec.h"
#include "document/record_fields.h"
#include "document/table_style_record.h"
#include "charcode/characters.h"
#include "charcode/cp932.h"
#include "sample_documents.h"
#include "support/beyond_code_page.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <malloc.h>
#include <random>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

QByteArray le16(int v) { return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char((v >> 8) & 0xFF)); }
// The cast to unsigned keeps the shifts well defined for negative counts: -5 becomes FB FF FF FF.
QByteArray le32(int32_t v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((uint32_t(v) >> (8 * i)) & 0xFF));
    return b;
}

// Writes one item as it stands in the document's item array, without the array header, so tests
// can work out sizes and offsets from it. The order of head, table block and owner table is part
// of the format. An item with no block of its own still writes a full one through table().
QByteArray encodeItem(const LayoutItem& it)
{
    RecordWriter w;
    fields::visitItemHead(w, it);
    fields::visit(w, it.table());
    w(it.ownerTable);
    return w.takeBytes();
}

} // namespace

// These are the sizes with every string and variant empty: an empty string is two length bytes, an
// empty variant two type bytes. The block's 3,724 bytes make up most of an item's 3,866.
TEST(RecordSizes, EmptyRecordsHaveTheirFixedSizes)
{
    RecordWriter line;
    const TableLine emptyLine;
    fields::visit(line, emptyLine);
    EXPECT_EQ(line.size(), 32);
    RecordWriter block;
    const TableBlock emptyBlock;
    fields::visit(block, emptyBlock);
    EXPECT_EQ(block.size(), 3724);
    EXPECT_EQ(encodeItem(LayoutItem()).size(), 3866);

    LayoutDocument empty;
    EXPECT_EQ(encodeDocument(empty).bytes.size(), 236);
}

TEST(RecordSizes, EachStringAddsItsShiftJisBytes)
{
    LayoutItem it;
    it.text = QStringLiteral("あ");
    it.fontName = QStringLiteral("ＭＳ 明朝"); // 4 full-width (8 bytes) + 1 space = 9 bytes
    it.setSizeSpec(RecVariant::fromString(QStringLiteral("自動")));
    EXPECT_EQ(encodeItem(it).size(), 3866 + 2 + 9 + (2 + 4));
}

TEST(DocumentBytes, EmptyDocumentStartsWithVersionWordingAndNoItems)
{
    LayoutDocument d;
    d.VersionText = QStringLiteral("14.00");
    const QByteArray b = encodeDocument(d).bytes;
    // 05 00 is the length of "14.00", followed by its five characters, then two zero bytes each
    // for the empty wording and the empty item array.
    EXPECT_EQ(b.left(11).toHex(' '), QByteArray("05 00 31 34 2e 30 30 00 00 00 00"));
    EXPECT_EQ(b.size(), 236 + 5);
}

TEST(DocumentBytes, ItemsAreAOneDimensionalArrayFromOne)
{
    LayoutDocument d;
    d.Items = {LayoutItem(), LayoutItem()};
    const QByteArray b = encodeDocument(d).bytes;
    // Offset 4 is just behind the empty version and wording. The array header takes ten bytes:
    // number of dimensions, element count, lower bound.
    EXPECT_EQ(b.mid(4, 10), le16(1) + le32(2) + le32(1));
    EXPECT_EQ(b.size(), 236 - 2 + 10 + 2 * 3866); // the header replaces the empty array's 00 00
    // ItemCount follows the items and the three paper numbers.
    EXPECT_EQ(b.mid(14 + 2 * 3866 + 12, 2), le16(2));
}

TEST(DocumentBytes, CharacterTextIsLengthThenShiftJis)
{
    LayoutDocument d;
    LayoutItem it;
    it.text = QStringLiteral("あ");
    it.fontName = QStringLiteral("ＭＳ 明朝");
    d.Items = {it};
    const QByteArray b = encodeDocument(d).bytes;
    const int textAt = 14 + 16 + 4; // after the array header, the box and rotation/vertical
    EXPECT_EQ(b.mid(textAt, 4).toHex(' '), QByteArray("02 00 82 a0"));
    EXPECT_EQ(b.mid(textAt + 4, 11).toHex(' '), QByteArray("09 00 82 6c 82 72 20 96 be 92 a9"));
}

TEST(DocumentBytes, FieldsFollowTheirOrder)
{
    LayoutDocument d;
    d.PaperIndex = 10;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    d.FrameCount = 3;
    d.LayoutAreaHeight = 612;
    d.PaperColour = 0x00ABCDEF;
    const QByteArray b = encodeDocument(d).bytes;
    EXPECT_EQ(b.mid(6, 12), le32(10) + le32(210) + le32(297));
    EXPECT_EQ(b.mid(18, 4), le16(0) + le16(3));
    // Printer record: colour mode 2, copies 1, empty name, portrait, spare, quality 0,
    // zoom 100, correction 1, four empty variants, upright, no mirror.
    EXPECT_EQ(b.mid(22, 28), le16(2) + le16(1) + le16(0) + le16(1) + le16(0) + le16(0) + le16(100) + le16(1) + le16(0)
                                 + le16(0) + le16(0) + le16(0) + le16(0) + le16(0));
    EXPECT_EQ(b.mid(50, 4), le32(612));
    EXPECT_EQ(b.mid(220, 4), le32(0x00ABCDEF));
}

TEST(DocumentBytes, StartupEngraveListAddsTwoElements)
{
    LayoutDocument d;
    d.Engrave = EngraveSetup::atStartup();
    const QByteArray b = encodeDocument(d).bytes;
    // A non-empty array has a 10-byte header in place of the 2 bytes of an empty one, which adds
    // 8; the two elements add the other 8.
    EXPECT_EQ(b.size(), 236 + 8 + 8);
}

TEST(DocumentRoundTrip, EveryFieldComesBack)
{
    const LayoutDocument d = fullDocument();
    const EncodedDocument enc = encodeDocument(d);
    // A character the code page lacks could not come back, so the sample must hold none for the
    // comparison to mean anything.
    ASSERT_TRUE(enc.unencodable.isEmpty());
    const LayoutDocument back = decodeDocument(enc.bytes);
    EXPECT_EQ(back, d);
    // Encoding again also catches a difference that operator== might not look at.
    EXPECT_EQ(encodeDocument(back).bytes, enc.bytes);
}

TEST(DocumentRoundTrip, BytesAfterTheRecordAreIgnored)
{
    const LayoutDocument d = fullDocument();
    QByteArray b = encodeDocument(d).bytes;
    b.append(QByteArray(5000, '\x7f'));
    EXPECT_EQ(decodeDocument(b), d);
}

TEST(DocumentRoundTrip, ItemsShareTheirTableBlockOnLoad)
{
    LayoutDocument d;
    LayoutItem odd; // a character that kept the table block of an earlier table
    odd.editTable().rowCount = 5;
    // Each item is written with a full block, so sharing has to be found again on reading. The two
    // equal neighbours must end up with one block, and the plain item, whose stored block is the
    // default one, must own none.
    d.Items = {odd, odd, LayoutItem(), odd};
    const LayoutDocument back = decodeDocument(encodeDocument(d).bytes);
    EXPECT_EQ(back, d);
    EXPECT_EQ(back.Items[0].sharedTable(), back.Items[1].sharedTable());
    EXPECT_FALSE(back.Items[2].hasOwnTable());
}

// Names the code page cannot hold are stored as 〓 with what they stand for in a
// spare string: read back they are exact; a reader that knows nothing of the
// spare string sees 〓, never "?"; and nothing is reported lost.
TEST(DocumentRoundTrip, CharactersBeyondTheCodePageComeBackExactly)
{
    for (const BeyondName& n : beyondCodePageNames()) {
        SCOPED_TRACE(n.name.toStdString());
        LayoutDocument d;
        d.Wording = QStringLiteral("〓印 ") + n.name + QStringLiteral("\r\n様");
        for (const QString& c : chars::split(n.name))
            d.Items.append(charItem(c, 0, 0));
        LayoutItem table;
        table.kind = int16_t(ItemKind::Table);
        table.editTable().dataText = QStringLiteral("会社,氏名\r\nラミドク,") + n.name;
        d.Items.append(table);
        const EncodedDocument enc = encodeDocument(d);
        EXPECT_TRUE(enc.unencodable.isEmpty()) << enc.unencodable.toStdString();
        EXPECT_FALSE(enc.bytes.contains('?'));
        const LayoutDocument back = decodeDocument(enc.bytes);
        EXPECT_EQ(back, d);
        EXPECT_EQ(encodeDocument(back).bytes, enc.bytes);

        // The fields as any reader of the format finds them.
        RecordReader r(enc.bytes);
        QString version, wording;
        r(version);
        r(wording);
        EXPECT_EQ(wording, chars::toGeta(d.Wording).stored);
        EXPECT_EQ(wording.count(QChar(chars::kGeta)), 1 + chars::toGeta(n.name).stored.count(QChar(chars::kGeta)));
        QList<VariantArray::Dim> dims;
        r.arrayHeader(dims, 1, kEmptyItemBytes);
        LayoutItem plain;
        ItemDetails details;
        fields::visitItemHead(r, plain, details);
        const QString first = chars::split(n.name).first();
        EXPECT_EQ(plain.text, chars::fitsCodePage(first) ? first : QStringLiteral("〓"));
        EXPECT_EQ(details.spare[5].startsWith(QStringLiteral("RAMIDOKU-TEXT 1|text:")), !chars::fitsCodePage(first));
    }
}

TEST(DocumentBytes, ACharacterBeyondTheCodePageIsGetaWithItsCodePointBeside)
{
    LayoutDocument d;
    d.Items = {charItem(QStringLiteral("𠮷"), 0, 0), charItem(kuzuKanji(), 0, 0)};
    const QByteArray b = encodeDocument(d).bytes;
    const int textAt = 14 + 16 + 4;
    EXPECT_EQ(b.mid(textAt, 4).toHex(' '), QByteArray("02 00 81 ac"));
    EXPECT_TRUE(b.contains("RAMIDOKU-TEXT 1|text:20BB7"));
    EXPECT_TRUE(b.contains("RAMIDOKU-TEXT 1|text:845B+E0102"));
    // The same page with plain characters is written without any of it.
    LayoutDocument plain;
    plain.Items = {charItem(QStringLiteral("吉"), 0, 0), charItem(QStringLiteral("葛"), 0, 0)};
    EXPECT_FALSE(encodeDocument(plain).bytes.contains("RAMIDOKU"));
    // Only the two spare strings are added: 〓 takes the two bytes of 吉.
    EXPECT_EQ(b.size(), encodeDocument(plain).bytes.size() + 26 + 31);
}

TEST(DocumentRoundTrip, ASpareStringTakenByAnotherProgramLeavesTheGetaAndSaysSo)
{
    LayoutDocument d;
    d.Wording = QStringLiteral("𠮷野家");
    d.DocSpare[5] = QStringLiteral("other");
    LayoutItem it = charItem(QStringLiteral("😀"), 0, 0);
    it.editSpare()[5] = QStringLiteral("theirs");
    d.Items = {it};
    const EncodedDocument enc = encodeDocument(d);
    EXPECT_EQ(enc.unencodable, QStringLiteral("𠮷😀"));
    const LayoutDocument back = decodeDocument(enc.bytes);
    EXPECT_EQ(back.Wording, QStringLiteral("〓野家"));
    EXPECT_EQ(back.Items[0].text, QStringLiteral("〓"));
    EXPECT_EQ(back.Items[0].spare()[5], QStringLiteral("theirs"));
    EXPECT_EQ(back.DocSpare[5], QStringLiteral("other"));
}

TEST(DocumentRoundTrip, MarksThatNoLongerFitTheirTextAreDropped)
{
    // Another program changed the stored 〓 away but kept the spare string.
    LayoutDocument d;
    d.Wording = QStringLiteral("山田");
    d.DocSpare[5] = QStringLiteral("RAMIDOKU-WORDING 1|20BB7");
    LayoutItem it = charItem(QStringLiteral("山"), 0, 0);
    it.editSpare()[5] = QStringLiteral("RAMIDOKU-TEXT 1|text:20BB7");
    d.Items = {it};
    const LayoutDocument back = decodeDocument(encodeDocument(d).bytes);
    EXPECT_EQ(back.Wording, QStringLiteral("山田"));
    EXPECT_EQ(back.Items[0].text, QStringLiteral("山"));
    EXPECT_EQ(back.DocSpare[5], QString());
    EXPECT_EQ(back.Items[0].spare()[5], QString());
}

// A document read through a small window, in pieces of every size, comes back
// as it does from the whole file; one that ends early is refused the same way.
TEST(StreamedRead, GivesTheSameDocumentAsTheWholeFile)
{
    LayoutDocument big = fullDocument();
    for (int i = 0; i < 40; ++i)
        big.Items.append(i % 7 == 3 ? tableItem(int16_t(20 + i)) : charItem(QString(QChar(0x4E00 + i)), i, i));
    big.Items[5].editTable().cells.dims = {{5000, 0}}; // cells larger than the window
    // Each cell takes 6 bytes (type, length and one two-byte character), so the cells come to
    // 30,000 bytes, more than the windows of 64 and 1,000 bytes hold.
    big.Items[5].editTable().cells.setElements(QList<RecVariant>(5000, RecVariant::fromString(QStringLiteral("枠"))));
    big.Wording = QString(3000, QChar(0x5B57));
    const QByteArray file = encodeDocument(big).bytes;
    const LayoutDocument whole = decodeDocument(file);

    for (const qsizetype window : {qsizetype(64), qsizetype(1000), qsizetype(256 * 1024)}) {
        for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(4096)}) {
            qsizetype at = 0;
            RecordReader r(
                [&](char* into, qsizetype max) {
                    // Hands out at most one piece even when the reader asks for more, so a field
                    // can be split at any byte; at the end of the file it returns 0.
                    const qsizetype n = std::min({max, piece, file.size() - at});
                    std::memcpy(into, file.constData() + at, size_t(n));
                    at += n;
                    return n;
                },
                file.size(), window);
            EXPECT_EQ(decodeDocument(r), whole) << "window " << window << ", pieces of " << piece;
        }
    }
    for (const qsizetype cut : {qsizetype(10), file.size() / 2, file.size() - 1}) {
        qsizetype at = 0;
        // The reader is told the full file size although the source stops at cut and returns 0
        // from then on. That has to end in RecordFormatError, not in waiting for more bytes.
        RecordReader r(
            [&](char* into, qsizetype max) {
                const qsizetype n = std::min(max, cut - at);
                std::memcpy(into, file.constData() + at, size_t(n));
                at += n;
                return n;
            },
            file.size(), 1000);
        EXPECT_THROW(decodeDocument(r), RecordFormatError) << "cut at " << cut;
    }
}

TEST(DamagedDocument, EveryTruncationIsRefused)
{
    const QByteArray full = encodeDocument(fullDocument()).bytes;
    // Every length up to 400 is tried and then every 97th, which limits the number of decodes; the
    // full length is left out because it is valid.
    for (qsizetype n = 0; n < full.size(); n += (n < 400 ? 1 : 97)) {
        EXPECT_THROW(decodeDocument(full.left(n)), RecordFormatError) << "length " << n;
    }
}

TEST(DamagedDocument, AbsurdCountsAreRefusedWithoutAllocating)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const QByteArray head = le16(0) + le16(0); // version and wording
    // The last case supplies 40,000 zero bytes, so a check that asks for just one byte per claimed
    // item would let it pass.
    const Case cases[] = {
        {"huge item count", head + le16(1) + le32(0x7FFFFFFF) + le32(1)},
        {"negative item count", head + le16(1) + le32(-5) + le32(1)},
        {"two-dimensional item array", head + le16(2) + le32(1) + le32(1) + le32(1) + le32(1)},
        {"string longer than the file", le16(0xFFFF) + QByteArray(10, 'a')},
        {"more items than 32767", head + le16(1) + le32(40000) + le32(1) + QByteArray(40000, 0)},
    };
    for (const Case& c : cases) {
        // Only RecordFormatError counts; a std::bad_alloc from trying to hold the claimed count
        // would fail the test.
        EXPECT_THROW(decodeDocument(c.bytes), RecordFormatError) << c.what;
    }
}

TEST(DocumentRoundTrip, EmptyTableCellsCostAboutTheirStoredSize)
{
    // A file may claim a table of a million empty cells (two bytes each on disk).
    // Reading it must take memory of the order of the file, and give the cells
    // back byte for byte.
    constexpr int kCells = 500000;
    LayoutDocument d;
    d.Items = {tableItem(1)};
    QList<RecVariant> empty(kCells);
    d.Items[0].editTable().cells.dims = {{kCells, 0}};
    d.Items[0].editTable().cells.setElements(empty);
    const QByteArray file = encodeDocument(d).bytes;
    ASSERT_GT(file.size(), 2 * kCells);

    const size_t before = mallinfo2().uordblks;
    const LayoutDocument back = decodeDocument(file);
    // back must still be alive here, or its memory would already be missing from the difference.
    const size_t grown = mallinfo2().uordblks - before;
    // 500,000 cells of two bytes are 1,000,000 bytes on disk, so three times the file leaves about
    // six bytes a cell in memory.
    EXPECT_LT(grown, size_t(3 * file.size())) << "bytes taken for a file of " << file.size();

    EXPECT_EQ(encodeDocument(back).bytes, file);
    // elements() yields one RecVariant per cell, so it is called only after the memory was
    // measured.
    const QList<RecVariant> cells = back.Items[0].table().cells.elements();
    ASSERT_EQ(cells.size(), kCells);
    EXPECT_EQ(cells.front().type, RecVariant::Empty);
    EXPECT_EQ(cells.back().type, RecVariant::Empty);
}

TEST(DamagedDocument, UnknownVariantTypeAndMismatchedCountAreRefused)
{
    LayoutDocument d;
    d.Items = {charItem(QStringLiteral("あ"), 0, 0)};
    QByteArray b = encodeDocument(d).bytes;
    // The item's line-count variant: find its type code 8 followed by "自動".
    const QByteArray jidou = le16(8) + le16(4) + QByteArray("\x8e\xa9\x93\xae", 4);
    const qsizetype at = b.indexOf(jidou);
    ASSERT_GT(at, 0);
    QByteArray badType = b;
    badType[at] = char(99);
    EXPECT_THROW(decodeDocument(badType), RecordFormatError);

    // ItemCount claims more items than the array holds.
    QByteArray badCount = b;
    // The 14 bytes are two empty strings and the array header, the 12 are the three paper numbers;
    // the item is measured because its text makes it longer than the fixed size.
    const qsizetype countAt = 14 + encodeItem(d.Items[0]).size() + 12;
    badCount.replace(countAt, 2, le16(2));
    EXPECT_THROW(decodeDocument(badCount), RecordFormatError);
}

TEST(DamagedDocument, RandomBytesNeverCrash)
{
    const QByteArray full = encodeDocument(fullDocument()).bytes;
    std::mt19937 rng(1234);
    for (int round = 0; round < 300; ++round) {
        QByteArray b = full;
        const int flips = 1 + int(rng() % 8);
        for (int i = 0; i < flips; ++i)
            b[qsizetype(rng() % uint32_t(b.size()))] = char(rng() & 0xFF);
        try {
            (void)decodeDocument(b);
        } catch (const RecordFormatError&) {}
    }
}

TEST(TableStyleFile, DefaultStyleHasTheStyleRecordLayout)
{
    const TableStyleRecord s = TableStyleRecord::defaults();
    const QByteArray b = encodeTableStyle(s);
    // 3,704 bytes plus "右寄せ" (6 bytes) and "MSゴシック" (2 + 8 bytes).
    EXPECT_EQ(b.size(), 3704 + 6 + 10);
    EXPECT_EQ(b.left(4), le16(1) + le16(5));
    EXPECT_EQ(b.mid(4, 8).toHex(' '), QByteArray("06 00 89 45 8a f1 82 b9"));
    EXPECT_EQ(b.right(2), le16(0));
    EXPECT_EQ(decodeTableStyle(b), s);
    EXPECT_EQ(s.columns[1].colBold, 1);
    EXPECT_EQ(s.rows[1].rowBold, 1);
    EXPECT_EQ(s.rows[1].fillColor, 0xFFFFFF);
    EXPECT_EQ(s.rows[2], TableLine());
}

TEST(DocumentBytes, EncoderWritesTheStoredBytes)
{
    // The stored file was written by an earlier encoder: every later one must
    // write the same bytes for the same page, including a page of many items
    // sharing and changing table blocks.
    LayoutDocument d = fullDocument();
    for (int i = 0; i < 12; ++i) {
        LayoutItem it = i % 5 == 3 ? tableItem(int16_t(5 + i)) : charItem(QString(QChar(0x4E00 + i * 37)), i * 10, i);
        if (i % 6 == 5)
            it.text = QStringLiteral("😀");
        // The file was written when a character the code page lacks became "?":
        // with a "?" typed in its place the page has none of them, and such a
        // page is written exactly as it always was.
        if (!cp932::canEncode(it.text))
            it.text = QStringLiteral("?");
        d.Items.append(it);
    }
    const QByteArray bytes = encodeDocument(d).bytes;
    QFile stored(QStringLiteral(RAMIDOKU_TEST_DATA "/full_document.zed"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << "written to " << [&] {
        QFile out(QDir::temp().filePath(QStringLiteral("full_document.zed")));
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return out.fileName().toStdString();
    }();
    EXPECT_TRUE(stored.readAll() == bytes);
}

TEST(DocumentBytes, StreamedAndScannedAgreeWithTheWholeEncoding)
{
    // Large enough for several streamed pieces; with characters the code page
    // lacks in the wording, an item and a table block.
    LayoutDocument d = fullDocument();
    d.Wording += QStringLiteral("𠮷①😀");
    for (int i = 0; i < 200; ++i) {
        LayoutItem it = i % 9 == 4 ? tableItem(int16_t(5 + i)) : charItem(QString(QChar(0x4E00 + i)), i, i);
        if (i == 150)
            it.editTable().dataText = QStringLiteral("表😀𠀋");
        d.Items.append(it);
    }
    const EncodedDocument whole = encodeDocument(d);
    ASSERT_GT(whole.bytes.size(), 3 * kStreamPieceBytes);

    QByteArray streamed;
    int pieces = 0;
    EXPECT_TRUE(encodeDocumentTo(d, [&](const char* data, qsizetype size) {
        streamed.append(data, size);
        ++pieces;
        return true;
    }));
    EXPECT_GT(pieces, 3);
    EXPECT_TRUE(streamed == whole.bytes);

    const DocumentFindings found = scanDocument(d);
    EXPECT_EQ(found.size, whole.bytes.size());
    EXPECT_EQ(found.unencodable, whole.unencodable);
    EXPECT_FALSE(found.overlong);

    // 40,000 two-byte characters need 80,000 bytes, more than the 65,535 a 16-bit length can
    // state. overlong reports this, and the scanned size must still match what the encoder writes.
    d.Wording = QString(40000, QChar(u'漢'));
    EXPECT_TRUE(scanDocument(d).overlong);
    EXPECT_EQ(scanDocument(d).size, encodeDocument(d).bytes.size());
}

TEST(DocumentBytes, ARefusedPieceFailsTheStream)
{
    LayoutDocument d = fullDocument();
    for (int i = 0; i < 100; ++i)
        d.Items.append(charItem(QStringLiteral("字"), i, i));
    int calls = 0;
    // Accepts the first piece and refuses the second by returning false.
    EXPECT_FALSE(encodeDocumentTo(d, [&](const char*, qsizetype) { return ++calls != 2; }));
    EXPECT_EQ(calls, 2); // nothing more is offered once a piece was refused
}
