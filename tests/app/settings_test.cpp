// The initial-settings file and the paper table.
#include "app/initial_settings.h"
#include "app/paper_table.h"
#include "document/document_session.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Sets values of several kinds away from the shipped ones: integers, a string variant, an array,
// nested records and spare texts. The byte tests below depend on the paper row 17 and on the two
// font names, so changing those means changing the expected bytes too.
InitialSettings changedSettings()
{
    InitialSettings s = InitialSettings::shipped();
    s.initialPaper = 17;
    s.fontList = DynArray<QString>::of({QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAexゴシック")}, 1);
    s.fontListCount = 2;
    s.defaultVertical = -1;
    s.freeWidths[3] = 123;
    s.defaultShape.lineWidth = 25;
    s.defaultGrid.gridShown = 1;
    s.defaultCharSize = RecVariant::fromString(QStringLiteral("36"));
    s.publishProfiles[5].ftpUser = QStringLiteral("user");
    s.publishProfiles[5].thumbHeight = 90;
    s.spareTexts2[10] = QStringLiteral("予備");
    s.spareText = QStringLiteral("最後");
    return s;
}

} // namespace

TEST(InitialSettingsFile, EveryFieldRoundTrips)
{
    const InitialSettings s = changedSettings();
    // Starts out default-constructed, so a changed field that the encoder or decoder skipped would
    // make the comparison fail.
    InitialSettings back;
    decodeInitialSettings(encodeInitialSettings(s), back);
    EXPECT_EQ(back, s);
}

TEST(InitialSettingsFile, StartsWithThePaperRowThenTheFontList)
{
    const QByteArray b = encodeInitialSettings(changedSettings());
    // The row is a 16-bit little-endian number: 17 is 0x11, written as 11 00.
    EXPECT_EQ(b.left(2).toHex(), QByteArray("1100"));
    // One dimension, two elements from index 1, then the two names.
    EXPECT_EQ(b.mid(2, 10).toHex(' '), QByteArray("01 00 02 00 00 00 01 00 00 00"));
    // Offset 12 follows the 2-byte row and the 10-byte array header. The 09 00 counts bytes, not
    // characters: the name has five characters, but in Shift-JIS the four full-width ones take two
    // bytes each and the space one, 9 in all.
    EXPECT_EQ(b.mid(12, 11).toHex(' '), QByteArray("09 00 82 6c 82 72 20 96 be 92 a9"));
}

TEST(InitialSettingsFile, MissingParamFileIsCopiedFromTheShippedOne)
{
    QTemporaryDir root;
    // The folder is only named here. LoadInitialSettings has to create it before the reference
    // file can be copied in.
    const QString settings = root.filePath(QStringLiteral("InitSetup"));
    QFile ref(root.filePath(kInitRefFile));
    ASSERT_TRUE(ref.open(QIODevice::WriteOnly));
    ref.write(encodeInitialSettings(changedSettings()));
    // Closing flushes the buffered bytes; the loader opens the file by its path and must find it
    // complete.
    ref.close();
    FakePrompter prompter;
    const InitialSettings s = LoadInitialSettings(settings, root.path(), prompter);
    EXPECT_EQ(s, changedSettings());
    EXPECT_TRUE(QFile::exists(settings + QStringLiteral("/InitParam.zei")));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST(InitialSettingsFile, UnreadableFileIsReportedAndReadAsFarAsItGoes)
{
    QTemporaryDir root;
    FakePrompter prompter;
    // No file at all: the shipped values and the message.
    InitialSettings s = LoadInitialSettings(root.filePath(QStringLiteral("InitSetup")), root.path(), prompter);
    EXPECT_EQ(s, InitialSettings::shipped());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0],
              (Shown{"confirm", QStringLiteral("初期設定ファイルがありません。"), QStringLiteral("ＯＫ"), QString()}));

    // A cut-off file: the fields before the cut are taken.
    const QByteArray full = encodeInitialSettings(changedSettings());
    // QFile does not create folders, so this open also relies on the failed load above having made
    // InitSetup.
    QFile f(root.filePath(QStringLiteral("InitSetup/InitParam.zei")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The row takes 2 bytes, the array header 10, the first name 2 + 9 and the second 2 + 13,
    // which makes 38. The two bytes left are the font count, so it is read and later fields are
    // not.
    f.write(full.left(40));
    f.close();
    s = LoadInitialSettings(root.filePath(QStringLiteral("InitSetup")), root.path(), prompter);
    EXPECT_EQ(s.initialPaper, 17);
    EXPECT_EQ(s.fontListCount, 2);
    EXPECT_EQ(s.kinsokuLineHead, 1); // not reached: the shipped value
    // The prompter is the same one, so 2 means that the cut-off file was reported as well, even
    // though part of it was used.
    EXPECT_EQ(prompter.shown.size(), 2);
}

TEST(InitialSettingsFile, WriteFailureNamesThePath)
{
    QTemporaryDir root;
    // An ordinary file is passed where a folder is expected, so InitParam.zei cannot be created
    // under it. The failure does not depend on access rights.
    const QString blocked = root.filePath(QStringLiteral("file"));
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    FakePrompter prompter;
    EXPECT_FALSE(SaveInitialSettings(InitialSettings::shipped(), blocked, prompter));
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("登録できません。\n") + blocked
                  + QStringLiteral("/InitParam.zei が’読み取り専用'になっている可能性があります。"));
    EXPECT_TRUE(SaveInitialSettings(InitialSettings::shipped(), root.path(), prompter));
}

TEST(InitialSettingsFile, ShippedDefaults)
{
    const InitialSettings s = InitialSettings::shipped();
    EXPECT_EQ(s.initialPaper, 10);
    EXPECT_EQ(s.charSizeText(), QStringLiteral("自動"));
    EXPECT_EQ(s.defaultVertical, 0);
    EXPECT_EQ(s.defaultLineSpacing, 20);
    EXPECT_EQ(s.selectionColor, 0x0000FF);
    EXPECT_EQ(s.defaultShape.fillStyle, 1);
    EXPECT_EQ(s.defaultShape.drawMode, 100);
    EXPECT_EQ(s.tabChars, 1);
    // Changes a copy, showing that charSizeText gives a number for a size that is not automatic.
    InitialSettings sized = s;
    sized.defaultCharSize = RecVariant::fromInt16(48);
    EXPECT_EQ(sized.charSizeText(), QStringLiteral("48"));
}

TEST(PaperTable, RowsListAndLabel)
{
    PaperTable t(InitialSettings::shipped());
    EXPECT_EQ(t.listEntries().size(), 36);
    EXPECT_EQ(t.listEntry(0), QStringLiteral("名刺（横） 91X55"));
    EXPECT_EQ(t.listEntry(13), QStringLiteral("Ａ１(縦) 594X840"));
    EXPECT_EQ(t.listEntry(17), QStringLiteral("Ａ４(横) 297X210"));
    EXPECT_EQ(t.listEntry(35), QStringLiteral("Ｂ０(横) 1456X1030"));
    EXPECT_EQ(t.listEntry(2), QStringLiteral("ラベル 86X42"));
    // The valid rows are 0 to 35. Asking for row 36 gives a row with an empty name, so an index
    // one past the end is tolerated.
    EXPECT_EQ(t.row(36).name, QString());
    EXPECT_EQ(t.label(10, 210, 297), QStringLiteral("用紙サイズ　　Ａ４(縦) 210mm X 297mm"));
}

TEST(PaperTable, LoadedDocumentSizeReplacesItsRow)
{
    PaperTable t;
    LayoutDocument d;
    d.PaperIndex = 10;
    d.PaperWidthMm = 200;
    d.PaperHeightMm = 290;
    // Only the size in the document's row is replaced; the name stays, so the list shows A4 with
    // 200 x 290.
    t.Set_NewYousiSize(d);
    EXPECT_EQ(t.listEntry(10), QStringLiteral("Ａ４(縦) 200X290"));
}

// Text that is not a number above zero becomes 100. Halves go to the even neighbour, so 12.5 gives
// 12 and 13.5 gives 14, and spaces around the number are ignored.
TEST(PaperTable, DialogSizesFallBackTo100)
{
    struct Case {
        QString text;
        int32_t mm;
    };
    for (const Case& c : {Case{"abc", 100}, Case{"0", 100}, Case{"-5", 100}, Case{"", 100}, Case{"250", 250},
                          Case{"12.5", 12}, Case{"13.5", 14}, Case{" 91 ", 91}})
        EXPECT_EQ(paperDialogSize(c.text), c.mm) << c.text.toStdString();
}

TEST(PaperTable, FreeSizeChecksStopAtTheFirstProblem)
{
    using A = std::array<QString, 4>;
    // Serves as both the widths and the heights, so each check below has its problem in one array
    // only.
    const A ok{"86", "100", "300", "450"};
    // An empty optional means that the sizes are accepted; otherwise it holds the message and
    // button to show.
    EXPECT_FALSE(checkFreeSizes(ok, ok).has_value());
    EXPECT_FALSE(checkFreeSizes(A{"30000", "1", "1", "1"}, ok).has_value());
    EXPECT_EQ(checkFreeSizes(A{"30001", "1", "1", "1"}, ok)->message,
              QStringLiteral("用紙サイズが大き過ぎます。サイズ設定をやり直してください。"));
    // The zero stands before the "x", so the zero is reported. In the next check the "x" comes
    // first and wins over the zero after it.
    EXPECT_EQ(checkFreeSizes(ok, A{"1", "0", "x", "1"})->message,
              QStringLiteral("用紙サイズが０です。サイズ設定をやり直してください。"));
    const auto notNumber = checkFreeSizes(ok, A{"1", "1", "x", "0"});
    EXPECT_EQ(notNumber->message, QStringLiteral("正しい数字を入力して下さい。"));
    EXPECT_EQ(notNumber->button, QStringLiteral("OK"));
}
