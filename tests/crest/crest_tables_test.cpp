// The bytes of the two catalogue files, and how damaged files are read.
#include "crest_fixture.h"

#include "document/record_codec.h"

#include <QFile>

namespace ramidoku {
namespace {

using testing::CrestFixture;

// Pins the byte layout of the category and name files, then damages written files and checks what
// a started catalogue still answers. The layout tests compare encoder output with bytes spelt out
// by hand through this helper, which takes ints so that values such as 0x82 can be listed without
// a narrowing error. The damage tests write good tables, cut or overwrite one of them, and only
// then start the catalogue, which reads the categories. The name table is read by a separate call,
// so its faults show up after that call and not at the start.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(uint8_t(v)));
    return b;
}

// A file that cannot be opened gives the same empty array as an empty file, so a missing file
// shows up in the caller's own checks.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// It returns void because the ASSERT macros need that. A failed ASSERT leaves only this function,
// and the calling test runs on. The file is closed on return, so the bytes can be read back at
// once.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Each text costs a two-byte length and each integer two bytes. A category has five texts (name,
// reading, row, font file, face) and two integers: 5 × 2 + 2 × 2 = 14.
const QByteArray kEmptyCategory = QByteArray(14, '\0'); // four empty texts, two zero integers

TEST(CrestTables, CategoryFileBytes)
{
    const CrestCategory c{QStringLiteral("A"),  QStringLiteral("あ"), 0x0102, QStringLiteral("か"), 3,
                          QStringLiteral("F1"), QStringLiteral("G1")};
    const QByteArray bytes = encodeBunruiTable({c});

    // Header: empty texts, the category count in the first-crest field.
    const QByteArray header = bytesOf({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Integers are stored low byte first, so 0x0102 becomes 02 01. Text lengths count Shift-JIS
    // bytes, not characters, which gives "あ" a length of 2.
    const QByteArray record = bytesOf({1,    0,    'A', // name
                                       2,    0,    0x82, 0xA0, // reading "あ"
                                       0x02, 0x01, // first crest
                                       2,    0,    0x82, 0xA9, // row "か"
                                       3,    0, // first page
                                       2,    0,    'F',  '1', // font file
                                       2,    0,    'G',  '1'}); // face
    // The file has a fixed size whatever the number of categories: the header, one filled record
    // of 23 bytes and 299 empty ones, 14 + 23 + 4186 = 4223 bytes here.
    ASSERT_EQ(bytes.size(), header.size() + record.size() + 299 * kEmptyCategory.size());
    EXPECT_EQ(bytes.left(header.size()), header);
    EXPECT_EQ(bytes.mid(header.size(), record.size()), record);
    EXPECT_EQ(bytes.mid(header.size() + record.size()), kEmptyCategory.repeated(299));
}

TEST(CrestTables, NameFileBytes)
{
    // The ten header bytes are the number of dimensions in two bytes, the element count in four
    // (0x20D1 = 8401) and the lower bound in four. Record 0 then holds the crest count as the text
    // "1", and crest 1 follows in record 1. The other 8399 records are two empty texts of two
    // length bytes each.
    const QByteArray bytes = encodeNameTable({{QStringLiteral("葵"), QStringLiteral("あおい")}});
    // One dimension of 8401 elements from 0.
    const QByteArray header = bytesOf({1, 0, 0xD1, 0x20, 0, 0, 0, 0, 0, 0});
    const QByteArray record0 = bytesOf({1, 0, '1', 0, 0});
    const QByteArray record1 = bytesOf({2, 0, 0x88, 0xA8, 6, 0, 0x82, 0xA0, 0x82, 0xA8, 0x82, 0xA2});
    ASSERT_EQ(bytes.size(), header.size() + record0.size() + record1.size() + 8399 * 4);
    EXPECT_EQ(bytes.left(header.size()), header);
    EXPECT_EQ(bytes.mid(header.size(), record0.size()), record0);
    EXPECT_EQ(bytes.mid(header.size() + record0.size(), record1.size()), record1);
    EXPECT_EQ(bytes.mid(header.size() + record0.size() + record1.size()), QByteArray(8399 * 4, '\0'));
}

TEST(CrestTables, FilesReadBackAsWritten)
{
    CrestFixture fx;
    fx.writeTables();
    std::vector<CrestCategory> categories;
    EXPECT_EQ(decodeBunruiTable(readAll(fx.bunruiPath()), categories), kCrestCategoryRecords);
    ASSERT_EQ(categories.size(), size_t(kCrestCategoryRecords));
    EXPECT_EQ(categories[0].firstCrest, 4);
    // Record 0 is the header, so category j of the file is element j - 1 of the sample list.
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(categories[size_t(j)], testing::sampleCategories()[j - 1]);
    EXPECT_EQ(categories[5], CrestCategory());

    std::vector<CrestName> names;
    ASSERT_TRUE(decodeNameTable(readAll(fx.namePath()), names));
    ASSERT_EQ(names.size(), size_t(kCrestNameRecords));
    EXPECT_EQ(names[0].name, QStringLiteral("480"));
    EXPECT_EQ(names[1].name, QStringLiteral("徳川葵"));
    EXPECT_EQ(names[480].name, QStringLiteral("紋480"));
    EXPECT_EQ(names[481], CrestName());
}

// Record 0 is taken by the header, which leaves room for 300 categories and 8400 crests. One entry
// more gives an empty array from the encoder and false from the writer, while exactly 300
// categories still pass.
TEST(CrestTables, OversizedTablesAreRefused)
{
    CrestFixture fx;
    EXPECT_TRUE(encodeBunruiTable(QList<CrestCategory>(301)).isEmpty());
    EXPECT_FALSE(writeBunruiFile(fx.bunruiPath(), QList<CrestCategory>(301)));
    EXPECT_FALSE(encodeBunruiTable(QList<CrestCategory>(300)).isEmpty());
    EXPECT_TRUE(encodeNameTable(QList<CrestName>(8401)).isEmpty());
    EXPECT_FALSE(writeNameFile(fx.namePath(), QList<CrestName>(8401)));
}

TEST(CrestTables, TextsShiftJisCannotHoldAreRefused)
{
    CrestFixture fx;
    QList<CrestCategory> c = testing::sampleCategories();
    // The first character has a Shift-JIS code and the second has none; one such character is
    // enough to refuse the whole file.
    c[0].name = QStringLiteral("葵\U0001F600");
    EXPECT_FALSE(writeBunruiFile(fx.bunruiPath(), c));
}

TEST(CrestCatalogueFiles, TruncatedCategoryFileKeepsWhatWasRead)
{
    CrestFixture fx;
    fx.writeTables();
    // Cut inside record 3: records 0-2 whole, the rest empty.
    const QByteArray whole = readAll(fx.bunruiPath());
    // Encoding the first two categories gives the header, two filled records and 298 empty ones.
    // Taking the empty ones off leaves the offset where record 3 begins, and 5 more bytes end the
    // file inside it.
    const qsizetype cut
        = encodeBunruiTable(testing::sampleCategories().mid(0, 2)).size() - 298 * kEmptyCategory.size() + 5;
    writeAll(fx.bunruiPath(), whole.left(cut));

    CrestCatalogue cat;
    fx.start(cat, fx.mediumRoot());
    cat.QCR_ReadNameFile(fx.prompter);
    EXPECT_TRUE(fx.prompter.shown.isEmpty());
    // The count comes from the header record, which survived, so it still says 4 although category
    // 3 now reads back empty.
    EXPECT_EQ(cat.categoryCount(), 4);
    EXPECT_EQ(cat.category(2).face, QStringLiteral("Mon Kiri1"));
    EXPECT_EQ(cat.category(3).face, QString());
    EXPECT_EQ(cat.QCR_GetGyouPageMoji(92), QStringLiteral("あ-3-T"));
}

TEST(CrestCatalogueFiles, TruncatedNameFileKeepsWhatWasRead)
{
    CrestFixture fx;
    fx.writeTables();
    QByteArray whole = readAll(fx.namePath());
    // Array header, record 0 ("480", ""), records 1 and 2, three bytes of record 3.
    writeAll(fx.namePath(), whole.left(10 + 7 + 14 + 18 + 3));
    CrestCatalogue cat;
    fx.start(cat, fx.mediumRoot());
    cat.QCR_ReadNameFile(fx.prompter);
    EXPECT_TRUE(fx.prompter.shown.isEmpty());
    // The count is the one in record 0, not the number of names that could be read.
    EXPECT_EQ(cat.crestCount(), 480);
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("徳川葵")), 1);
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("丸に三つ葵")), 2);
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("紋3")), 0);
    // This is crest 151 in the whole file, far behind the cut; 0 is the answer for a name that is
    // not found.
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("五三桐")), 0);
}

TEST(CrestCatalogueFiles, NameHeaderCountIsNotTrusted)
{
    CrestFixture fx;
    fx.writeTables();
    QByteArray bytes = readAll(fx.namePath());
    // An element count no file could hold must not make the reader allocate it.
    bytes.replace(2, 4, bytesOf({0xFF, 0xFF, 0xFF, 0x7F}));
    writeAll(fx.namePath(), bytes);
    CrestCatalogue cat;
    fx.start(cat, fx.mediumRoot());
    cat.QCR_ReadNameFile(fx.prompter);
    EXPECT_TRUE(fx.prompter.shown.isEmpty());
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("五三桐")), 151);
    // Index 8400 is the last record of the table, so it can be asked for whatever count the file
    // claims.
    EXPECT_EQ(cat.crestName(8400), CrestName());
}

TEST(CrestCatalogueFiles, NameFileWithoutArrayHeaderIsUnusable)
{
    // In turn: a well-formed header with two dimensions instead of one, a header that breaks off
    // after three bytes, and an empty file.
    for (const QByteArray& bytes :
         {bytesOf({2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}), bytesOf({1, 0, 1}), QByteArray()}) {
        // A new fixture for each file starts with an empty list of messages; with a shared one the
        // count of 1 below would fail on the second round.
        CrestFixture fx;
        fx.writeTables();
        writeAll(fx.namePath(), bytes);
        CrestCatalogue cat;
        fx.start(cat, fx.mediumRoot());
        cat.QCR_ReadNameFile(fx.prompter);
        ASSERT_EQ(fx.prompter.shown.size(), 1);
        EXPECT_EQ(fx.prompter.shown[0].kind, QStringLiteral("message"));
        EXPECT_EQ(fx.prompter.shown[0].message, QStringLiteral("使用不可"));
        EXPECT_EQ(cat.crestCount(), 0);
        EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("徳川葵")), 0);
    }
}

TEST(CrestCatalogueFiles, MissingCategoryFileIsUnusable)
{
    CrestFixture fx;
    fx.writeTables();
    QFile::remove(fx.bunruiPath());
    CrestCatalogue cat;
    fx.start(cat, fx.mediumRoot());
    // Availability depends on the medium folder, not on its tables, so it holds although the
    // category file is gone.
    EXPECT_TRUE(cat.available());
    ASSERT_EQ(fx.prompter.shown.size(), 1);
    EXPECT_EQ(fx.prompter.shown[0], (testing::Shown{QStringLiteral("message"), QStringLiteral("使用不可"), {}, {}}));
    cat.QCR_ReadNameFile(fx.prompter);
    // Reading the intact name file adds no second message.
    EXPECT_EQ(fx.prompter.shown.size(), 1);
    // The table is empty, so nothing is found.
    EXPECT_EQ(cat.categoryCount(), 0);
    EXPECT_EQ(cat.QCR_GetGyouPageMoji(1), QString());
    QString ch;
    // Starting from -1 shows that the call itself sets the number to 0 when it finds nothing.
    int number = -1;
    EXPECT_EQ(cat.QCR_GetFontNo(QStringLiteral("あ10"), ch, number), QString());
    EXPECT_EQ(number, 0);
    QString path;
    QString face;
    cat.QCR_GetFileNameAndShotaiMei(QStringLiteral("QCR11"), path, face);
    EXPECT_EQ(face, QString());
}

TEST(CrestCatalogueFiles, MissingNameFileIsUnusable)
{
    CrestFixture fx;
    fx.writeTables();
    QFile::remove(fx.namePath());
    CrestCatalogue cat;
    fx.start(cat, fx.mediumRoot());
    EXPECT_TRUE(fx.prompter.shown.isEmpty());
    EXPECT_FALSE(cat.nameTableRead());
    cat.QCR_ReadNameFile(fx.prompter);
    // The flag is set by the attempt, even one that failed.
    EXPECT_TRUE(cat.nameTableRead());
    ASSERT_EQ(fx.prompter.shown.size(), 1);
    EXPECT_EQ(fx.prompter.lastMessage(), QStringLiteral("使用不可"));
    EXPECT_EQ(cat.QCR_GetKamonBangou(QStringLiteral("徳川葵")), 0);
    // Without crests every code is refused.
    QString ch;
    int number = -1;
    EXPECT_EQ(cat.QCR_GetFontNo(QStringLiteral("あ10"), ch, number), QString());
    // The page text is still found, as it rests on the category table, which is intact here.
    EXPECT_EQ(cat.QCR_GetGyouPageMoji(1), QStringLiteral("あ-1-0"));
}

TEST(CrestCatalogueFiles, CategoryHeaderBeyondTheTableFindsNothingOutsideIt)
{
    CrestFixture fx;
    fx.writeTables();
    QByteArray bytes = readAll(fx.bunruiPath());
    // Two empty texts of two bytes each come before the count, which puts it at offset 4; 0x01F4
    // is 500.
    bytes.replace(4, 2, bytesOf({0xF4, 0x01})); // 500 categories claimed
    writeAll(fx.bunruiPath(), bytes);
    CrestCatalogue cat;
    fx.start(cat, fx.mediumRoot());
    cat.QCR_ReadNameFile(fx.prompter);
    // The claimed count is passed on as it stands, so lookups have to keep within the 300
    // categories themselves.
    EXPECT_EQ(cat.categoryCount(), 500);
    EXPECT_EQ(cat.QCR_GetGyouPageMoji(92), QStringLiteral("あ-3-T"));
    // The search runs past category 300 looking for a later first crest.
    EXPECT_EQ(cat.QCR_GetGyouPageMoji(1000), QString());
    QString ch;
    int number = 0;
    EXPECT_EQ(cat.QCR_GetFontNo(QStringLiteral("あ10"), ch, number), QStringLiteral("QCR11"));
    // Category 5 (an empty record, first crest 0) now follows category 4.
    EXPECT_EQ(cat.QCR_GetFontNo(QStringLiteral("は120b"), ch, number), QString());
}

} // namespace
} // namespace ramidoku
