// Writes the seed corpora of the fuzz targets with the program's own encoders:
// every seed is a file the program itself would write or read.
//   fuzz_seeds CORPUS_FOLDER
#include "app/initial_settings.h"
#include "canvas/table_data.h"
#include "charcode/cp932.h"
#include "crest/crest_tables.h"
#include "document/document_codec.h"
#include "document/name_tag_samples.h"
#include "document/table_style_record.h"
#include "relief/rbm_file.h"

#include "document/sample_documents.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

using namespace ramidoku;

// Writes one seed as corpus/target/name, replacing a file left by an earlier run. A folder that
// could not be made shows up as a failed open, and a short write also gives false.
bool put(const QString& corpus, const QString& target, const QString& name, const QByteArray& bytes)
{
    const QString folder = corpus + u'/' + target;
    QDir().mkpath(folder);
    QFile f(folder + u'/' + name);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

// Every seed is attempted even after one has failed, since &= still calls put() when ok is already
// false. The exit code is 0 when all were written, 1 for wrong arguments and 2 for a failed write.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds CORPUS_FOLDER\n");
        return 1;
    }
    // The argument comes in the encoding of the system, so it is converted before paths are built
    // from it.
    const QString corpus = QString::fromLocal8Bit(argv[1]);
    bool ok = true;

    LayoutDocument empty;
    empty.VersionText = QStringLiteral("14.00");
    ok &= put(corpus, QStringLiteral("document"), QStringLiteral("empty.zed"), encodeDocument(empty).bytes);
    ok &= put(corpus, QStringLiteral("document"), QStringLiteral("full.zed"),
              encodeDocument(testing::fullDocument()).bytes);

    ok &= put(corpus, QStringLiteral("settings"), QStringLiteral("InitRef.zei"),
              encodeInitialSettings(InitialSettings::shipped()));

    ok &= put(corpus, QStringLiteral("table_style"), QStringLiteral("defaults"),
              encodeTableStyle(TableStyleRecord::defaults()));

    const QList<CrestCategory> categories = {
        {QStringLiteral("葵"), QStringLiteral("あおい"), 1, QStringLiteral("あ"), 1, QStringLiteral("AOI1"),
         QStringLiteral("Mon Aoi1")},
        {QStringLiteral("桐"), QStringLiteral("きり"), 151, QStringLiteral("か"), 1, QStringLiteral("KIRI1"),
         QStringLiteral("Mon Kiri1")},
    };
    QList<CrestName> names;
    // Forty entries, 紋1 to 紋40, which differ only in their first text.
    for (int k = 1; k <= 40; ++k)
        names.append({QStringLiteral("紋%1").arg(k), QStringLiteral("もん")});
    ok &= put(corpus, QStringLiteral("crest_tables"), QStringLiteral("QCRBun.ZEk"), encodeBunruiTable(categories));
    ok &= put(corpus, QStringLiteral("crest_tables"), QStringLiteral("QCRMei.ZEk"), encodeNameTable(names));

    // The largest value is 6 * 30 + 2 = 182, so nothing wraps in a byte, and all 21 pixels differ,
    // so a swapped row or column would show.
    WorkBitmap bitmap(7, 3);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.row(y)[x] = uint8_t(x * 30 + y);
    ok &= put(corpus, QStringLiteral("relief_image"), QStringLiteral("RG1.RBM"), encodeRbm(bitmap));

    // Mixes one-byte characters (ASCII and half-width kana) with two-byte ones. ① and Ⅱ belong to
    // the code page 932 additions, which plain Shift_JIS lacks.
    ok &= put(corpus, QStringLiteral("cp932"), QStringLiteral("wording"),
              cp932::encode(QStringLiteral("株式会社ラミドク\r\n代表取締役　山田太郎 ｶﾅ ABC ①Ⅱ")).bytes);

    // Table data: the first byte picks the delimiter family (even: comma, odd: semicolon).
    ok &= put(corpus, QStringLiteral("table_data"), QStringLiteral("sample"),
              QByteArray(1, '\0') + tableSampleData().toUtf8());
    // The leading byte 1 makes readTableData choose family 1 + (1 & 1) = 2. The text after it must
    // be UTF-8, as that reader decodes it so, and its separators are full-width semicolons.
    ok &= put(corpus, QStringLiteral("table_data"), QStringLiteral("semicolon"),
              QByteArray(1, '\1') + QStringLiteral("品名；数量\r\nりんご；3\r\nみかん＆箱；12\r\n").toUtf8());

    // The same commands are stored twice, as UTF-8 and re-encoded in code page 932, so the corpus
    // starts with both encodings.
    ok &= put(corpus, QStringLiteral("batch_commands"), QStringLiteral("Vevizu.txt"), sampleBatchCommandFile());
    ok &= put(corpus, QStringLiteral("batch_commands"), QStringLiteral("Vevizu-cp932.txt"),
              cp932::encode(QString::fromUtf8(sampleBatchCommandFile())).bytes);

    if (!ok) {
        std::fprintf(stderr, "fuzz_seeds: could not write into %s\n", argv[1]);
        return 2;
    }
    return 0;
}
