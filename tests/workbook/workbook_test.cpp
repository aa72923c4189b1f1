// Workbooks as LibreOffice and Excel save them, read into the rows a person
// sees: the same list in .ods, .xlsx and .xls gives the cells of its CSV as
// shown; Excel's readings stay out of the names; bad workbooks are refused
// with their own message.
#include "workbook/workbook.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::workbook;

// gtest finds PrintTo through the namespace of its argument, so the overload has to stand where
// QString is declared. These macros open that namespace when Qt is built with one.
QT_BEGIN_NAMESPACE
// Failures show the texts, not their bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Reads a saved workbook from the folder that the build names in RAMIDOKU_WORKBOOKS. A file that
// does not open is reported by name and gives empty bytes, and the caller goes on.
QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(RAMIDOKU_WORKBOOKS "/") + QString::fromUtf8(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Keeps each row at its own length, so a comparison with kShown also fails on empty cells left at
// a row's end.
QList<QStringList> texts(const Sheet& sheet)
{
    QList<QStringList> out;
    for (const QList<Cell>& row : sheet.rows) {
        QStringList cells;
        for (const Cell& c : row)
            cells << c.text;
        out << cells;
    }
    return out;
}

// The rows of the list in names.fods as LibreOffice shows them (its CSV),
// without the empty cells at the end of each row.
const QList<QStringList> kShown{
    {QStringLiteral("会社名"), QStringLiteral("氏名"), QStringLiteral("受付日"), QStringLiteral("会員番号"),
     QStringLiteral("数量"), QStringLiteral("伝票番号")},
    {QStringLiteral("株式会社ラミドク"), QStringLiteral("山田　太郎"), QStringLiteral("令和7年1月3日"),
     QStringLiteral("10000"), QStringLiteral("2"), QStringLiteral("A-101")},
    {QStringLiteral("営業部\n第一課"), QStringLiteral("  佐藤 花子様"), QStringLiteral("2019/5/1"),
     QStringLiteral("1234.5"), QStringLiteral("1"), QStringLiteral("A-102")},
    {QStringLiteral("ラミドク商事|E|"), QString(), QStringLiteral("平成31年4月30日"), QStringLiteral("12345678901")},
};

struct SavedList {
    const char* name;
    const char* file;
    const char* sheet; // as --worksheet names it; empty for the first offered
    bool firstSheetHidden; // whether the note sheet before the list is hidden
};

class SavedListTest : public ::testing::TestWithParam<SavedList> {};

// `sheets` lists the book's sheets in book order, hidden or not, while `sheet` is the one chosen
// and read. The ASSERTs come before the accesses they guard.
TEST_P(SavedListTest, ReadsTheCellsAsTheSheetShowsThem)
{
    const SavedList& c = GetParam();
    const WorkbookRead r = readWorkbook(fixture(c.file), QString::fromUtf8(c.sheet));
    ASSERT_TRUE(r.book) << r.error.toStdString();
    ASSERT_EQ(r.book->sheets.size(), 2);
    EXPECT_EQ(r.book->sheets[0].name, QStringLiteral("メモ"));
    EXPECT_EQ(r.book->sheets[0].hidden, c.firstSheetHidden);
    EXPECT_FALSE(r.book->sheets[1].hidden);
    EXPECT_EQ(r.book->sheet.name, QStringLiteral("名簿"));
    const QList<QStringList> rows = texts(r.book->sheet);
    ASSERT_EQ(rows.size(), kShown.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], kShown[i]) << "row " << i + 1 << ": " << rows[i].join(u'|').toStdString();
}

// The four choices must all lead to 名簿. In names.ods the first sheet is hidden, so an empty choice
// takes the visible 名簿. In names.xls neither is hidden, so "2" is the second sheet in book order,
// again 名簿.
INSTANTIATE_TEST_SUITE_P(Workbooks, SavedListTest,
                         ::testing::Values(SavedList{"LibreOfficeOds", "names.ods", "", true},
                                           SavedList{"LibreOfficeXlsx", "names.xlsx", "名簿", false},
                                           SavedList{"LibreOfficeXls", "names.xls", "2", false},
                                           SavedList{"ExcelWithReadings", "excel_readings.xlsx", "", true}),
                         [](const ::testing::TestParamInfo<SavedList>& i) { return std::string(i.param.name); });

TEST(WorkbookTest, ExcelReadingsAreKeptBesideTheNamesNotInThem)
{
    const WorkbookRead r = readWorkbook(fixture("excel_readings.xlsx"));
    ASSERT_TRUE(r.book) << r.error.toStdString();
    const Sheet& s = r.book->sheet;
    ASSERT_GE(s.rows.size(), 3);
    EXPECT_EQ(s.rows[1][1].text, QStringLiteral("山田　太郎"));
    // The characters no run covers (the full-width space) stay as they are.
    EXPECT_EQ(s.rows[1][1].reading, QStringLiteral("ヤマダ　タロウ"));
    EXPECT_EQ(s.rows[1][0].reading, QStringLiteral("カブシキガイシャラミドク"));
    // The line break here, and the leading spaces in the next check, come back in the reading at
    // the same places.
    EXPECT_EQ(s.rows[2][0].reading, QStringLiteral("エイギョウブ\nダイイッカ"));
    EXPECT_EQ(s.rows[2][1].reading, QStringLiteral("  サトウ ハナコサマ"));
    EXPECT_TRUE(s.rows[1][2].reading.isEmpty());
}

TEST(WorkbookTest, SheetsAreOfferedVisibleFirstAndChosenByNameOrNumber)
{
    const QByteArray book = fixture("names.ods");
    // メモ stands first in the book but is hidden. Visible sheets are numbered first, so 名簿 is 1 and
    // メモ is 2; the message for a missing sheet lists them in that order too.
    const WorkbookRead byNumber = readWorkbook(book, QStringLiteral("2"));
    ASSERT_TRUE(byNumber.book) << byNumber.error.toStdString();
    EXPECT_EQ(byNumber.book->sheet.name, QStringLiteral("メモ")); // the hidden sheet comes after the visible one
    EXPECT_EQ(texts(byNumber.book->sheet), (QList<QStringList>{{QStringLiteral("隠したシート")}}));
    const WorkbookRead missing = readWorkbook(book, QStringLiteral("三月"));
    EXPECT_FALSE(missing.book);
    EXPECT_EQ(missing.error, QStringLiteral("ブックに「三月」というシートがありません（シートは「名簿」「メモ」）。"));
}

// Give either `file` or `bytes`. `message` is the whole error text, so a changed wording in the
// reader has to be changed here too.
struct BadBook {
    const char* name;
    const char* file; // a fixture, or empty for `bytes`
    QByteArray bytes;
    const char* message;
};

class BadWorkbookTest : public ::testing::TestWithParam<BadBook> {};

TEST_P(BadWorkbookTest, IsRefusedWithItsMessage)
{
    const BadBook& c = GetParam();
    // An empty `file` has the terminating zero as its first character, which picks `bytes`; `file`
    // must therefore not be null.
    const WorkbookRead r = readWorkbook(*c.file ? fixture(c.file) : c.bytes);
    EXPECT_FALSE(r.book);
    EXPECT_EQ(r.error.toStdString(), c.message);
}

// A ZIP has its directory at the end, so keeping just the first bytes of names.xlsx loses it.
// left() gives the whole file if that is shorter than `keep`.
QByteArray truncated(const char* file, qsizetype keep) { return fixture(file).left(keep); }

// XOR with a value other than 0 changes every byte it touches, and the length stays the same. With
// 1200 and 40 it damages bytes 1200 to 1239 and leaves the ZIP directory at the end whole, so the
// archive opens and one part fails to unpack.
QByteArray flipped(const char* file, qsizetype from, qsizetype count)
{
    QByteArray b = fixture(file);
    for (qsizetype i = from; i < from + count && i < b.size(); ++i)
        b[i] = char(b[i] ^ 0x5A);
    return b;
}

// The limits are tried one step past the edge: row 32768 against 32767, column 1000 against 999.
// The .docx is a ZIP without sheets, and so gets another message than the PDF bytes, which are no
// ZIP at all.
INSTANTIATE_TEST_SUITE_P(
    Workbooks, BadWorkbookTest,
    ::testing::Values(
        BadBook{"PasswordOds",
                "locked.ods",
                {},
                "パスワード付きのブックは読めません。LibreOffice でパスワードを外して保存し直して下さい。"},
        BadBook{"PasswordXlsx",
                "locked.xlsx",
                {},
                "パスワード付きのブックは読めません。Excel でパスワードを外して保存し直して下さい。"},
        BadBook{"TruncatedZip", "", truncated("names.xlsx", 3000), "ブックが壊れています（ZIP として読めません）。"},
        BadBook{"DamagedPart", "", flipped("names.xlsx", 1200, 40),
                "ブックが壊れています（「xl/styles.xml」が展開できません）。"},
        BadBook{"TruncatedXls", "", truncated("names.xls", 2000),
                "ブックが壊れています（OLE の複合ファイルとして読めません）。"},
        BadBook{"ZipBomb",
                "bad_bomb.xlsx",
                {},
                "ブックを展開すると大きすぎます（「xl/worksheets/sheet2.xml」が 64 MiB を超えます）。ZIP "
                "爆弾かもしれないので読みません。"},
        BadBook{
            "Dtd",
            "bad_dtd.xlsx",
            {},
            "ブックの「xl/sharedStrings.xml」に DTD（文書型宣言）か実体参照があります。このようなブックは読みません。"},
        BadBook{"TooManyRows",
                "bad_rows.xlsx",
                {},
                "シート「名簿」の行が多すぎます（32768 行目にも書かれています。名簿は 32767 行までです）。"},
        BadBook{"TooManyColumns",
                "bad_columns.xlsx",
                {},
                "シート「名簿」の 3 行目: 列が多すぎます（1000 列目にも書かれています。名札に使えるのは 999 "
                "列までです）。"},
        BadBook{"ZipWithoutWorkbook",
                "not_a_workbook.docx",
                {},
                "表計算のブック（.xlsx、.ods、.xls）ではありません（ZIP ファイルですが、シートがありません）。"},
        BadBook{"NotAWorkbook", "", QByteArray("%PDF-1.4\n"), "表計算のブック（.xlsx、.ods、.xls）ではありません。"}),
    [](const ::testing::TestParamInfo<BadBook>& i) { return std::string(i.param.name); });

} // namespace
