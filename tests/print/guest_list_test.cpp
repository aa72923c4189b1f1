// Guest lists as spreadsheet programs save them: encodings, quoting, line
// breaks in cells, bad rows by line number, the columns the frames take, and the
// command-file records a list becomes.
#include "sheets/guest_list.h"

#include "charcode/cp932.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace ramidoku;

namespace {

GuestList parsed(const QByteArray& bytes, const QString& name = QStringLiteral("guests.csv"))
{
    const GuestListRead r = readGuestList(bytes, name);
    EXPECT_TRUE(r.list.has_value()) << r.error.toStdString();
    return r.list.value_or(GuestList());
}

TEST(GuestListTest, ShiftJisWithQuotedLineBreaksAsASpreadsheetSavesIt)
{
    // Rows end in CR LF; a line break typed in a cell is a bare LF inside quotes.
    const QByteArray bytes = cp932::encode(QStringLiteral("会社名,氏名,数量\r\n"
                                                          "\"株式会社\nラミドク\",山田　太郎,2\r\n"
                                                          "\"東西印刷, 工業\",\"佐藤 \"\"花子\"\"\",\r\n"
                                                          "\r\n"
                                                          "北原商店,鈴木　一郎\r\n"))
                                 .bytes;
    const GuestList l = parsed(bytes);
    EXPECT_EQ(l.header, (QStringList{QStringLiteral("会社名"), QStringLiteral("氏名"), QStringLiteral("数量")}));
    ASSERT_EQ(l.rows.size(), 3);
    EXPECT_EQ(l.rows[0][0], QStringLiteral("株式会社\nラミドク"));
    EXPECT_EQ(l.rows[1][0], QStringLiteral("東西印刷, 工業"));
    EXPECT_EQ(l.rows[1][1], QStringLiteral("佐藤 \"花子\""));
    // A short row takes empty cells at its end.
    EXPECT_EQ(l.rows[2], (QStringList{QStringLiteral("北原商店"), QStringLiteral("鈴木　一郎"), QString()}));
    EXPECT_EQ(l.rowLines, (QList<int>{2, 4, 6}));
}

TEST(GuestListTest, EveryEncodingASpreadsheetWrites)
{
    const QString text = QStringLiteral("氏名\t会社名\n山田\t北原商店\n");
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
    const QList<QByteArray> files
        = {text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(), QByteArray("\xFF\xFE") + QByteArray(le.encode(text)),
           QByteArray("\xFE\xFF") + QByteArray(be.encode(text)), cp932::encode(text).bytes};
    for (const QByteArray& bytes : files) {
        // Tabs: by the name, or by a first line with tabs and no comma.
        for (const QString& name : {QStringLiteral("guests.tsv"), QStringLiteral("guests.txt")}) {
            const GuestList l = parsed(bytes, name);
            EXPECT_EQ(l.header, (QStringList{QStringLiteral("氏名"), QStringLiteral("会社名")}));
            ASSERT_EQ(l.rows.size(), 1);
            EXPECT_EQ(l.rows[0][1], QStringLiteral("北原商店"));
        }
    }
}

TEST(GuestListTest, BadRowsAreToldByTheirLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"a,b\n1,2\n\"3,4\n5,6\n", "名簿の 3 行目: 引用符 (\") が閉じられていません。"},
        {"a,b\n1,2\n\"x\ny\",2\n1,2,3\n", "名簿の 5 行目: 見出しより項目が多くあります (3 項目、見出しは 2 項目)。"},
        {"", "名簿に見出しの行がありません。"},
    };
    for (const auto& c : cases) {
        const GuestListRead r = readGuestList(QByteArray(c.text), QStringLiteral("g.csv"));
        EXPECT_FALSE(r.list.has_value()) << c.text;
        EXPECT_EQ(r.error, QString::fromUtf8(c.error)) << c.text;
    }
}

TEST(GuestListTest, FramesTakeColumnsInOrderOrByName)
{
    const GuestList l = parsed("伝票番号,会社名,数量,氏名,備考\nA-1,ラミドク,2,山田,x\n");
    // By default the N-th column that is not the quantity or the voucher.
    GuestMapping m = mapGuestColumns(l, QString());
    EXPECT_EQ(m.quantityColumn, 2);
    EXPECT_EQ(m.voucherColumn, 0);
    EXPECT_EQ(m.frameColumn, (QMap<int, int>{{1, 1}, {2, 3}, {3, 4}}));
    EXPECT_TRUE(m.unused.isEmpty());
    // Only the template's frames take a column; the others are told.
    m = mapGuestColumns(l, QString(), {1, 2});
    EXPECT_EQ(m.unused, QStringList{QStringLiteral("備考")});

    m = mapGuestColumns(l, QStringLiteral("1=氏名, 2=会社名"));
    EXPECT_TRUE(m.error.isEmpty());
    EXPECT_EQ(m.frameColumn, (QMap<int, int>{{1, 3}, {2, 1}}));
    EXPECT_EQ(m.unused, QStringList{QStringLiteral("備考")});

    EXPECT_EQ(mapGuestColumns(l, QStringLiteral("1=名前")).error,
              QStringLiteral("the list has no column \"名前\" (its columns: 伝票番号, 会社名, 数量, 氏名, 備考)"));
    EXPECT_EQ(mapGuestColumns(l, QStringLiteral("x=氏名")).error, QStringLiteral("\"x=氏名\" is not FRAME=COLUMN"));
}

// Each guest is a record of its cells as they are: bars, "#", "$" and line
// breaks stay in the wording of the frame they belong to.
TEST(GuestListTest, TheListBecomesRecordsOfItsCellsAsTheyAre)
{
    const GuestList l = parsed("会社名,氏名,数量\n\"株式会社\nラミドク\",山田|太郎,3\n北原#商店,\"鈴木\n|2|偽\","
                               "\n\"ACME|2|偽名\",佐藤$名札縦,２\n");
    const GuestRecords g = guestRecords(l, mapGuestColumns(l, QString()), QStringLiteral("名札横"));
    ASSERT_EQ(g.records.size(), 3);
    const auto frames = [&](int i) { return g.records[i].frames; };
    EXPECT_EQ(frames(0),
              (QMap<int, QString>{{1, QStringLiteral("株式会社\nラミドク")}, {2, QStringLiteral("山田|太郎")}}));
    EXPECT_EQ(frames(1), (QMap<int, QString>{{1, QStringLiteral("北原#商店")}, {2, QStringLiteral("鈴木\n|2|偽")}}));
    EXPECT_EQ(frames(2), (QMap<int, QString>{{1, QStringLiteral("ACME|2|偽名")}, {2, QStringLiteral("佐藤$名札縦")}}));
    EXPECT_EQ(g.records[0].info.header.quantity, 3);
    EXPECT_EQ(g.records[1].info.header.quantity, 1);
    EXPECT_EQ(g.records[2].info.header.quantity, 2); // full-width digits are digits
    for (const BatchRecord& r : g.records)
        EXPECT_EQ(r.info.header.templateName, QStringLiteral("名札横"));
    EXPECT_EQ(g.records[1].info.lineNumber, 4);
    EXPECT_EQ(g.records[1].info.header.voucher, QStringLiteral("2")); // the second guest
    // A voucher column gives the voucher as it is.
    const GuestList v = parsed("voucher,氏名\nA#1,山田\n");
    EXPECT_EQ(
        guestRecords(v, mapGuestColumns(v, QString()), QStringLiteral("名札縦")).records.first().info.header.voucher,
        QStringLiteral("A#1"));
}

// One rule for quantities: 1 to 999, full-width digits read as digits; a
// guest whose quantity is not one is left out and told with its row, and a
// row of empty cells is skipped and counted.
TEST(GuestListTest, QuantitiesAndEmptyRows)
{
    struct Case {
        const char* text;
        std::optional<int16_t> quantity;
    };
    for (const Case& c : {Case{"", 1}, Case{"1", 1}, Case{" 12 ", 12}, Case{"999", 999}, Case{"９９９", 999},
                          Case{"0", std::nullopt}, Case{"1000", std::nullopt}, Case{"32768", std::nullopt},
                          Case{"-1", std::nullopt}, Case{"2枚", std::nullopt}, Case{"1.5", std::nullopt}})
        EXPECT_EQ(tagQuantity(QString::fromUtf8(c.text)), c.quantity) << c.text;
    const GuestList l = parsed("氏名,数量\n山田,1000\n,,\n佐藤,\n, \n鈴木,32768\n");
    const GuestRecords g = guestRecords(l, mapGuestColumns(l, QString()), QStringLiteral("名札横"));
    ASSERT_EQ(g.records.size(), 1);
    EXPECT_EQ(g.records.first().frames.value(1), QStringLiteral("佐藤"));
    EXPECT_EQ(g.emptyRows, 2);
    EXPECT_EQ(g.refused, 2);
    EXPECT_EQ(
        g.problems,
        QStringList(
            {QStringLiteral(
                 "名簿の 2 行目: 数量「1000」は 1 から 999 までの数で指定して下さい。この名札は印刷されません。"),
             QStringLiteral(
                 "名簿の 6 行目: 数量「32768」は 1 から 999 までの数で指定して下さい。この名札は印刷されません。")}));
}

// What a list's bytes are: each encoding read as it is, a UTF-8 list with a
// broken byte read as UTF-8 with that line told, a file that is no list's text
// refused as what it is.
TEST(GuestListTest, EncodingsAndFilesThatAreNotLists)
{
    QByteArray utf8("会社,氏名\n");
    for (int k = 0; k < 30; ++k)
        utf8 += QStringLiteral("株式会社%1,山田%1\n").arg(k).toUtf8();
    QByteArray broken = utf8;
    broken.insert(broken.indexOf("山田2\n") + 6, '\xff'); // row 4 (line 4)
    const QString text = QString::fromUtf8(utf8);
    QByteArray utf16le;
    for (QChar c : text)
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const QByteArray sjis = ramidoku::cp932::encode(text).bytes;
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text; // empty: refused
        QString told; // the error or the one warning
    };
    const QList<Case> cases{
        {"UTF-8", utf8, text, QString()},
        {"UTF-16 without its mark", utf16le, text, QString()},
        {"Shift-JIS", sjis, text, QString()},
        {"UTF-8 with one broken byte", broken, QString(),
         QStringLiteral("名簿の 4 行目: UTF-8 として読めない文字を「\uFFFD」にしました。")},
        {"text in no encoding", QByteArray("a,b\n1,2\n\x80\x80,3\n"), QString(),
         QStringLiteral("名簿の 3 行目: UTF-8 としても Shift-JIS としても読めない文字があります。")},
        {"a PDF", QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj"), QString(),
         QStringLiteral("名簿ではなく PDF ファイルです。")},
        {"a workbook", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8), QString(),
         QStringLiteral("表計算のファイル（Excel、LibreOffice）です。CSV で保存した名簿を選んで下さい。")},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x01", 20), QString(),
         QStringLiteral("名簿がテキストではありません（別の種類のファイルです）。")},
    };
    for (const Case& c : cases) {
        const GuestListText t = decodeGuestListText(c.bytes);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(t.text, c.text) << c.name;
            EXPECT_TRUE(t.error.isEmpty() && t.warnings.isEmpty()) << c.name << ": " << t.error.toStdString();
        } else if (c.told.contains(QStringLiteral("にしました"))) {
            EXPECT_EQ(t.warnings, QStringList{c.told}) << c.name;
            EXPECT_TRUE(t.text.contains(QStringLiteral("山田\uFFFD2"))) << c.name;
        } else {
            EXPECT_EQ(t.error, c.told) << c.name;
        }
    }
}

// A --map frame the template lacks, or a frame mapped twice, is refused.
TEST(GuestListTest, AMappingToAFrameTheTemplateLacksOrTwiceIsRefused)
{
    const GuestList l = parsed("会社,氏名\nA,B\n");
    const auto problem = [&](const char* map) {
        return mappingProblem(QString::fromUtf8(map), mapGuestColumns(l, QString::fromUtf8(map)), {1, 2});
    };
    EXPECT_EQ(problem("1=会社,2=氏名"), QString());
    EXPECT_EQ(problem("1=会社,3=氏名"), QStringLiteral("the template has no frame 3 (its frames: 1, 2)"));
    EXPECT_EQ(problem("1=会社,1=氏名"), QStringLiteral("frame 1 is mapped twice"));
}

} // namespace
