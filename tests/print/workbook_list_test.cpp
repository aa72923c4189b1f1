// A guest list saved as a workbook gives the same guests as the same list
// saved as CSV: the same wording in each frame, the same quantities and
// vouchers; Excel's readings come as columns of their own.
#include "sheets/guest_list.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ramidoku;

namespace {

// EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a value. A
// fixture that does not open is named in the failure and comes back as empty bytes.
QByteArray workbookFixture(const QString& name)
{
    QFile f(QStringLiteral(RAMIDOKU_SOURCE_DIR "/tests/data/workbooks/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// The parts of a record that must agree between file formats. The defaulted comparison covers all
// three members, so whole lists of guests can be compared with EXPECT_EQ.
struct Guest {
    QMap<int, QString> frames;
    QString voucher;
    int quantity;
    bool operator==(const Guest&) const = default;
};

// Takes a fixture through the whole path: bytes to list, columns to frames, rows to records. A
// failed read is reported here and gives an empty list, which keeps the missing list from being
// dereferenced below.
QList<Guest> guestsOf(const QString& file, const QString& sheet, const QString& map)
{
    const GuestListRead read = readGuestList(workbookFixture(file), file, sheet);
    EXPECT_TRUE(read.list) << file.toStdString() << ": " << read.error.toStdString();
    if (!read.list)
        return {};
    const QList<int> frames{1, 2, 3};
    const GuestMapping mapping = mapGuestColumns(*read.list, map, frames);
    EXPECT_TRUE(mapping.error.isEmpty()) << mapping.error.toStdString();
    const GuestRecords records = guestRecords(*read.list, mapping, QStringLiteral("名札横"));
    QList<Guest> out;
    for (const BatchRecord& r : records.records)
        out.append({r.frames, r.info.header.voucher, r.info.header.quantity});
    return out;
}

TEST(WorkbookListTest, EachWorkbookGivesTheGuestsOfItsCsv)
{
    // The same comparison with no mapping text, with names and a date in the frames, and with
    // number-like columns in the frames. The last two would show a date or number worded
    // differently from the CSV.
    for (const QString& map :
         {QString(), QStringLiteral("1=会社名,2=氏名,3=受付日"), QStringLiteral("1=会員番号,2=数量,3=伝票番号")}) {
        const QList<Guest> csv = guestsOf(QStringLiteral("names.csv"), QString(), map);
        // Checked before the comparisons, since two empty lists would count as equal.
        ASSERT_EQ(csv.size(), 3);
        // An empty sheet name leaves the choice to readGuestList. The extra reading columns in
        // excel_readings.xlsx must not change the guests under any of the three mappings, the
        // empty one included.
        for (const auto& [file, sheet] :
             QList<std::pair<QString, QString>>{{QStringLiteral("names.ods"), QString()},
                                                {QStringLiteral("names.xlsx"), QStringLiteral("名簿")},
                                                {QStringLiteral("names.xls"), QStringLiteral("名簿")},
                                                {QStringLiteral("excel_readings.xlsx"), QString()}})
            EXPECT_EQ(guestsOf(file, sheet, map), csv)
                << file.toStdString() << " with --map \"" << map.toStdString() << '"';
    }
    // What the frames hold, once: the two-line company, the spaces, the era date.
    const QList<Guest> csv
        = guestsOf(QStringLiteral("names.csv"), QString(), QStringLiteral("1=会社名,2=氏名,3=受付日"));
    // The date must arrive as the era wording, not as a bare date number.
    EXPECT_EQ(csv[0].frames.value(3), QStringLiteral("令和7年1月3日"));
    EXPECT_EQ(csv[0].quantity, 2);
    EXPECT_EQ(csv[0].voucher, QStringLiteral("A-101"));
    EXPECT_EQ(csv[1].frames.value(1), QStringLiteral("営業部\n第一課"));
    // The two leading spaces are part of the expected text, so trimming a cell anywhere on the way
    // would fail here.
    EXPECT_EQ(csv[1].frames.value(2), QStringLiteral("  佐藤 花子様"));
}

TEST(WorkbookListTest, ExcelReadingsAreColumnsAfterTheSheetsOwn)
{
    const GuestListRead read
        = readGuestList(workbookFixture(QStringLiteral("excel_readings.xlsx")), QStringLiteral("名簿.xlsx"));
    ASSERT_TRUE(read.list) << read.error.toStdString();
    // The readings follow all six of the sheet's own columns instead of standing beside their
    // sources, so the position of each original column is unchanged. Each is named after its
    // source with （ふりがな） added, which is the name a mapping uses for it.
    EXPECT_EQ(read.list->header,
              (QStringList{QStringLiteral("会社名"), QStringLiteral("氏名"), QStringLiteral("受付日"),
                           QStringLiteral("会員番号"), QStringLiteral("数量"), QStringLiteral("伝票番号"),
                           QStringLiteral("会社名（ふりがな）"), QStringLiteral("氏名（ふりがな）")}));
    EXPECT_EQ(read.list->sheet, QStringLiteral("名簿"));
    ASSERT_EQ(read.sheets.size(), 2);
    EXPECT_EQ(read.sheets[0].name, QStringLiteral("名簿")); // the hidden note comes second
    EXPECT_TRUE(read.sheets[1].hidden);
    const GuestMapping m = mapGuestColumns(*read.list, QStringLiteral("1=氏名,2=氏名（ふりがな）"), {1, 2});
    const GuestRecords r = guestRecords(*read.list, m, QStringLiteral("名札横"));
    ASSERT_EQ(r.records.size(), 3);
    EXPECT_EQ(r.records[0].frames.value(1), QStringLiteral("山田　太郎"));
    EXPECT_EQ(r.records[0].frames.value(2), QStringLiteral("ヤマダ　タロウ"));
    EXPECT_EQ(r.records[1].frames.value(2), QStringLiteral("  サトウ ハナコサマ"));
    // The third guest has no reading, and the frame stays empty instead of taking the name.
    // value() also gives an empty string for a missing key, so either form passes.
    EXPECT_EQ(r.records[2].frames.value(2), QString());
}

TEST(WorkbookListTest, RowsAreToldByTheSheetAndItsRow)
{
    workbook::Sheet sheet;
    sheet.name = QStringLiteral("名簿");
    // The heading is row 1, the blank row is row 2 and the guest is row 3. The blank row is
    // counted as empty and still takes up a number, so the message says row 3, as the sheet itself
    // would show it. The quantity 1000 is one over the limit of 999, and its column is found
    // without any mapping text.
    sheet.rows = {{{QStringLiteral("氏名"), {}}, {QStringLiteral("数量"), {}}},
                  {},
                  {{QStringLiteral("山田"), {}}, {QStringLiteral("1000"), {}}}};
    const GuestListRead read = guestListOfSheet(sheet);
    ASSERT_TRUE(read.list);
    const GuestRecords r = guestRecords(*read.list, mapGuestColumns(*read.list, QString()), QStringLiteral("名札横"));
    EXPECT_EQ(r.emptyRows, 1);
    EXPECT_EQ(r.problems, QStringList{QStringLiteral("シート「名簿」の 3 行目: 数量「1000」は 1 から 999 "
                                                     "までの数で指定して下さい。この名札は印刷されません。")});
}

TEST(WorkbookListTest, AFileNamedAsAWorkbookMustBeOne)
{
    struct Case {
        const char* file;
        QByteArray bytes;
        const char* error;
    };
    // The first two have a workbook's name but other contents: plain text, and the signature of a
    // PNG. The ending is matched in either case and quoted as it was typed. The third is a locked
    // workbook named .csv, which must get the password message and not be read as text.
    for (const Case& c :
         {Case{"名簿.xlsx", QByteArray("氏名\n山田\n"),
               "名前は表計算のブック（.xlsx）ですが、中身はブックではありません。"},
          Case{"名簿.XLS", QByteArray("\x89PNG\r\n\x1a\n", 8),
               "名前は表計算のブック（.XLS）ですが、中身はブックではありません。"},
          Case{"名簿.csv", workbookFixture(QStringLiteral("locked.ods")),
               "パスワード付きのブックは読めません。LibreOffice でパスワードを外して保存し直して下さい。"}}) {
        const GuestListRead read = readGuestList(c.bytes, QString::fromUtf8(c.file));
        EXPECT_FALSE(read.list) << c.file;
        // Compared as std::string, so the Japanese text is matched by its UTF-8 bytes.
        EXPECT_EQ(read.error.toStdString(), c.error) << c.file;
    }
    // A workbook is told by its bytes whatever its name.
    EXPECT_TRUE(readGuestList(workbookFixture(QStringLiteral("names.ods")), QStringLiteral("guests.csv")).list);
    // Only a workbook has sheets to choose.
    EXPECT_EQ(readGuestList("氏名\n山田\n", QStringLiteral("g.csv"), QStringLiteral("2")).error,
              QStringLiteral("シートを選べるのは表計算のブック（.xlsx、.ods、.xls）だけです。"));
}

} // namespace
