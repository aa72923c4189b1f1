// Guest lists as spreadsheet programs save them: encodings, quoting, line
// breaks in cells, bad rows by line number, the columns the frames take, and the
// command-file records a list becomes.
#include "print/guest_list.h"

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
    const QList<QByteArray> files = {text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(),
                                     QByteArray("\xFF\xFE") + QByteArray(le.encode(text)),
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

TEST(GuestListTest, TheListBecomesCommandFileRecords)
{
    const GuestList l = parsed("会社名,氏名,数量\n\"株式会社\nラミドク\",山田|太郎,3\n北原#商店,鈴木,\n");
    const QString text = guestCommandText(l, mapGuestColumns(l, QString()), QStringLiteral("名札横"));
    EXPECT_EQ(text, QStringLiteral("2#3$名札横\n|1|株式会社\nラミドク\n|2|山田｜太郎\n|E|\n"
                                   "4#1$名札横\n|1|北原#商店\n|2|鈴木\n|E|\n"));
    // A voucher column gives the voucher; "#" there would end it.
    const GuestList v = parsed("voucher,氏名\nA#1,山田\n");
    EXPECT_EQ(guestCommandText(v, mapGuestColumns(v, QString()), QStringLiteral("名札縦")),
              QStringLiteral("A＃1#1$名札縦\n|1|山田\n|E|\n"));
}

} // namespace
