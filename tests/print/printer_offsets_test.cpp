// Each queue's printer offset: the settings file written and read back, lines
// that cannot be read named by file and line, --offset's millimetres, and the
// device transform a print is drawn through.
#include "print/printer_offsets.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ramidoku;

namespace {

// The ASSERT_TRUE only leaves this helper, so a failed open is recorded but the calling test goes
// on. The QFile closes as it goes out of scope, which puts the bytes on disk before the caller
// reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(PrinterOffsetsTest, KeptPerQueueAndReadBack)
{
    QTemporaryDir tmp;
    const QString path = PrinterOffsets::pathIn(tmp.path());
    EXPECT_EQ(path, tmp.path() + QStringLiteral("/PrinterOffsets.txt"));
    PrinterOffsets none;
    ASSERT_TRUE(none.read(path)); // no file: no offsets
    EXPECT_TRUE(none.all().isEmpty());

    PrinterOffsets o;
    o.set(QStringLiteral("Office"), PrinterOffset{15, -3, 100});
    o.set(QStringLiteral("事務室"), PrinterOffset{0, 0, 98});
    o.set(QStringLiteral("Lab"), PrinterOffset{4, 4, 100});
    o.set(QStringLiteral("Lab"), PrinterOffset{}); // back to none: its line goes
    QString error;
    ASSERT_TRUE(o.write(path, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the end of the file is compared, which leaves room for lines ahead of the entries. Each
    // entry is queue, across, down and scale parted by tabs, with the queue name in UTF-8 and
    // "Lab" absent.
    EXPECT_TRUE(f.readAll().endsWith("Office\t15\t-3\t100\n事務室\t0\t0\t98\n"));

    PrinterOffsets back;
    ASSERT_TRUE(back.read(path, &error)) << error.toStdString();
    EXPECT_EQ(back.all().size(), 2);
    EXPECT_EQ(back.of(QStringLiteral("Office")), (PrinterOffset{15, -3, 100}));
    EXPECT_EQ(back.of(QStringLiteral("事務室")), (PrinterOffset{0, 0, 98}));
    // A queue without a line is not an error: of() answers with an offset that isNone().
    EXPECT_TRUE(back.of(QStringLiteral("Lab")).isNone());
}

// One faulty line without its line end, and the whole message, in UTF-8, that read() must give for
// it.
struct BadLineCase {
    const char* line;
    const char* error;
};

class PrinterOffsetsBadLineTest : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(PrinterOffsetsBadLineTest, NamedByFileAndLineAndNothingKept)
{
    QTemporaryDir tmp;
    const QString path = PrinterOffsets::pathIn(tmp.path());
    writeFile(path, QByteArray("# offsets\nOffice\t15\t0\t100\n") + GetParam().line + "\n");
    PrinterOffsets o;
    QString error;
    EXPECT_FALSE(o.read(path, &error));
    EXPECT_EQ(error, QString::fromUtf8(GetParam().error));
    EXPECT_TRUE(o.all().isEmpty());
}

// Only tabs part the fields, so "Lab 15 0 100" counts as one. 501 and 49 lie one step outside
// their ranges. The second "Office" line is refused as a duplicate even though its values, 0, 0
// and 100, move nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, PrinterOffsetsBadLineTest,
    ::testing::Values(
        BadLineCase{"Lab\t15\t0", "PrinterOffsets.txt:3: 3 fields where 4 (queue, across, down, scale) are written"},
        BadLineCase{"Lab 15 0 100", "PrinterOffsets.txt:3: 1 fields where 4 (queue, across, down, scale) are written"},
        BadLineCase{"\t15\t0\t100", "PrinterOffsets.txt:3: no queue named"},
        BadLineCase{"Lab\t1.5\t0\t100",
                    "PrinterOffsets.txt:3: Lab: an offset is a whole number of 0.1 mm from -500 to 500"},
        BadLineCase{"Lab\t0\t501\t100",
                    "PrinterOffsets.txt:3: Lab: an offset is a whole number of 0.1 mm from -500 to 500"},
        BadLineCase{"Lab\t0\t0\t49", "PrinterOffsets.txt:3: Lab: the scale is a whole per cent from 50 to 200"},
        BadLineCase{"Lab\t0\t0\tfull", "PrinterOffsets.txt:3: Lab: the scale is a whole per cent from 50 to 200"},
        BadLineCase{"Office\t0\t0\t100", "PrinterOffsets.txt:3: Office: the queue has a line already"}));

// The text as typed after --offset, and what it must give; std::nullopt means the text is refused.
struct MillimetreCase {
    const char* text;
    std::optional<PrinterOffset> offset;
};

class OffsetMillimetresTest : public ::testing::TestWithParam<MillimetreCase> {};

TEST_P(OffsetMillimetresTest, ToATenthOfAMillimetre)
{
    EXPECT_EQ(parseOffsetMm(QString::fromUtf8(GetParam().text)), GetParam().offset) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Values, OffsetMillimetresTest,
                         ::testing::Values(MillimetreCase{"1.5,1.5", PrinterOffset{15, 15, 100}},
                                           MillimetreCase{"-0.3, 2", PrinterOffset{-3, 20, 100}},
                                           MillimetreCase{"0,0", PrinterOffset{}},
                                           MillimetreCase{"50,-50", PrinterOffset{500, -500, 100}},
                                           MillimetreCase{"0.04,0.06", PrinterOffset{0, 1, 100}},
                                           MillimetreCase{"50.1,0", std::nullopt}, MillimetreCase{"1.5", std::nullopt},
                                           MillimetreCase{"1,2,3", std::nullopt}, MillimetreCase{"a,b", std::nullopt},
                                           MillimetreCase{"", std::nullopt}, MillimetreCase{"nan,0", std::nullopt}));

// At 600 dpi 1.5 mm is 35.43 dots; the scale is about the page's top left.
TEST(PrinterOffsetsTest, TheDeviceTransformMovesAndScales)
{
    // The two resolutions differ so that mixing up the axes shows. Down, -10 tenths is -1.0 mm, or
    // 11.81 dots at 300 dpi, which takes y from 100 up to 88.19.
    const QTransform t = PrinterOffset{15, -10, 100}.transform(600, 300);
    const QPointF p = t.map(QPointF(100, 100));
    EXPECT_NEAR(p.x(), 100 + 1.5 / 25.4 * 600, 1e-9);
    EXPECT_NEAR(p.y(), 100 - 1.0 / 25.4 * 300, 1e-9);
    const QTransform s = PrinterOffset{0, 0, 98}.transform(600, 600);
    EXPECT_EQ(s.map(QPointF(0, 0)), QPointF(0, 0));
    EXPECT_NEAR(s.map(QPointF(1000, 500)).x(), 980, 1e-9);
    EXPECT_NEAR(s.map(QPointF(1000, 500)).y(), 490, 1e-9);
    EXPECT_TRUE(PrinterOffset{}.transform(600, 600).isIdentity());
}

TEST(PrinterOffsetsTest, OutOfRangeIsTold)
{
    // An empty text means there is no problem. The limits themselves are allowed, and the checks
    // below go one step past them: 501 tenths is 50.1 mm against a limit of 50.0.
    EXPECT_EQ(printerOffsetProblem(PrinterOffset{500, -500, 200}), QString());
    EXPECT_EQ(printerOffsetProblem(PrinterOffset{501, 0, 100}),
              QStringLiteral("位置の補正は -50.0 mm から 50.0 mm までです。"));
    EXPECT_EQ(printerOffsetProblem(PrinterOffset{0, 0, 201}),
              QStringLiteral("倍率の補正は 50 % から 200 % までです。"));
}
