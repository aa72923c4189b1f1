// ramidoku-cli print and export --pdf, run as the built binary.
#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/name_tag_samples.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

struct CliRun {
    int status = -1;
    QString out, err;
};

// `fileSizeLimit` > 0 runs the command on a disk that fills up after that many
// bytes of any one file.
CliRun cli(const QStringList& args, rlim_t fileSizeLimit = 0)
{
    CliRun r;
    QProcess p;
    if (fileSizeLimit > 0)
        ramidoku::testing::fillDiskAfter(p, fileSizeLimit);
    p.start(QStringLiteral(RAMIDOKU_CLI_PATH), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        return r;
    }
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

QSizeF mediaBoxMm(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QSizeF();
    static const QRegularExpression re(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * 25.4 / 72.0 : QSizeF();
}

struct CliPrint : ::testing::Test {
    QTemporaryDir tmp;
    QString doc;

    void compose(const QString& paperRow)
    {
        doc = tmp.filePath(QStringLiteral("page.zed"));
        ASSERT_EQ(cli({QStringLiteral("compose"), QStringLiteral("--paper"), paperRow, QStringLiteral("--frame"),
                       QStringLiteral("100,100,1500,800"), QStringLiteral("--text"), QStringLiteral("表札"),
                       QStringLiteral("-o"), doc})
                      .status,
                  0);
    }
};

} // namespace

TEST_F(CliPrint, ExportPdfHasTheLayoutsPaper)
{
    compose(QStringLiteral("10"));
    const QString out = tmp.filePath(QStringLiteral("page.pdf"));
    const CliRun r = cli({QStringLiteral("export"), doc, QStringLiteral("--pdf"), out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QSizeF mm = mediaBoxMm(out);
    EXPECT_NEAR(mm.width(), 210, 0.5);
    EXPECT_NEAR(mm.height(), 297, 0.5);
}

TEST_F(CliPrint, ThePdfPrinterWritesItsFile)
{
    compose(QStringLiteral("10"));
    const QString out = tmp.filePath(QStringLiteral("printed.pdf"));
    const CliRun r = cli({QStringLiteral("--home"), tmp.path(), QStringLiteral("print"), doc, QStringLiteral("--printer"),
                       QStringLiteral("PDF"), QStringLiteral("--zoom"), QStringLiteral("50"), QStringLiteral("--output"),
                       out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("printed to ") + out + u'\n');
    const QSizeF mm = mediaBoxMm(out);
    EXPECT_NEAR(mm.width(), 210, 0.5);
    EXPECT_NEAR(mm.height(), 297, 0.5);
}

TEST_F(CliPrint, MistakesAreReported)
{
    compose(QStringLiteral("10"));
    CliRun r = cli({QStringLiteral("print"), doc, QStringLiteral("--printer"), QStringLiteral("PDF")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--output")));
    r = cli({QStringLiteral("print"), doc, QStringLiteral("--printer"), QStringLiteral("no-such-printer-here")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("no printer called no-such-printer-here")));
    r = cli({QStringLiteral("print"), doc, QStringLiteral("--copies"), QStringLiteral("0")});
    EXPECT_EQ(r.status, 1);
    r = cli({QStringLiteral("print"), tmp.filePath(QStringLiteral("missing.zed"))});
    EXPECT_EQ(r.status, 2);
    r = cli({QStringLiteral("help")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("print FILE.zed [--printer NAME]")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("--pdf OUT.pdf")));
}

namespace {

struct CliBatch : ::testing::Test {
    QTemporaryDir tmp;
    QString commands;

    void SetUp() override
    {
        const QString tags = tmp.filePath(QStringLiteral("LayoutData/名札定型"));
        QDir().mkpath(tags);
        for (const ramidoku::NameTagSample& t : ramidoku::nameTagSamples())
            ASSERT_TRUE(ramidoku::writeDocumentFile(tags + u'/' + t.name + QStringLiteral(".zed"),
                                                    ramidoku::encodeDocument(t.doc).bytes));
        commands = tmp.filePath(QStringLiteral("Vevizu.txt"));
        write(ramidoku::sampleBatchCommandFile());
    }
    void write(const QByteArray& bytes)
    {
        QFile f(commands);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    CliRun batch(QStringList more, rlim_t fileSizeLimit = 0)
    {
        return cli(QStringList{QStringLiteral("--home"), tmp.path(), QStringLiteral("batch"), commands} + more,
                   fileSizeLimit);
    }
};

} // namespace

TEST_F(CliBatch, OnePdfWithAPagePerCopyOfEveryTagAtItsPaper)
{
    const QString out = tmp.filePath(QStringLiteral("tags.pdf"));
    const CliRun r = batch({QStringLiteral("--pdf"), out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // A-102 asks for two: a file has no copies, so it is two pages.
    EXPECT_EQ(r.out, QStringLiteral("3 tags (4 pages) written to ") + out + u'\n');
    EXPECT_EQ(r.err, QStringLiteral("1/3 A-101 名札横\n2/3 A-102 名札横\n3/3 A-103 名札縦\n"));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString pdf = QString::fromLatin1(f.readAll());
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    QList<QSizeF> pages;
    for (auto it = box.globalMatch(pdf); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pages.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * 25.4 / 72.0);
    }
    ASSERT_EQ(pages.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QSizeF want = i < 3 ? QSizeF(91, 55) : QSizeF(55, 91);
        EXPECT_NEAR(pages[i].width(), want.width(), 0.5) << i;
        EXPECT_NEAR(pages[i].height(), want.height(), 0.5) << i;
    }
}

TEST_F(CliBatch, AFullDiskLeavesTheOldPdfAndFails)
{
    // The disk filled while the PDF was written: once the old file was replaced
    // by a few kilobytes and the run said it had written every tag.
    const QString out = tmp.filePath(QStringLiteral("tags.pdf"));
    {
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old tags");
    }
    const CliRun r = batch({QStringLiteral("--pdf"), out}, 6000);
    EXPECT_EQ(r.status, 2) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot be written"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("0 tags written"))) << r.out.toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the old tags"));
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("*ramidoku*")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(CliBatch, ADeviceIsWrittenThroughNotReplaced)
{
    const CliRun r = batch({QStringLiteral("--pdf"), QStringLiteral("/dev/null")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(batch({QStringLiteral("--pdf"), QStringLiteral("/dev/full")}).status, 2);
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(CliBatch, RecordsThatAreNotPrintedAreToldAndCounted)
{
    // The first guest lacks its "|E|", and so does the last.
    write(QByteArray("A-1#1$名札横\r\n|1|甲社\r\n|2|太郎\r\n"
                     "A-2#1$名札横\r\n|1|乙社\r\n|2|次郎\r\n|E|\r\n"
                     "A-3#1$名札縦\r\n|1|丙社\r\n"));
    const QString out = tmp.filePath(QStringLiteral("tags.pdf"));
    const CliRun r = batch({QStringLiteral("--pdf"), out});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("名札データの 1 行目の名札（A-1）"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("名札データの 8 行目の名札（A-3）"))) << r.err.toStdString();
    // The progress line names the record it printed.
    EXPECT_TRUE(r.err.contains(QStringLiteral("1/1 A-2 名札横\n"))) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1 tags written to ") + out + QStringLiteral("\n2 tags not printed\n"));
}

TEST_F(CliBatch, RefusalsEndWithTheirMessage)
{
    const QString out = tmp.filePath(QStringLiteral("tags.pdf"));
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray("A-1#1$../../x\r\n|E|\r\n"), QStringLiteral("名札定型フォルダに 「../../x」 がありません。")},
        {QByteArray("no header\r\n"), QStringLiteral("正しいデータではありません（#）。")},
        {QByteArray("A-1#1$名札横\r\n|1|a\r\n"), QStringLiteral("正しいデータではありません。（N=0）")},
    };
    for (const auto& [file, message] : cases) {
        write(file);
        const CliRun r = batch({QStringLiteral("--pdf"), out});
        EXPECT_EQ(r.status, 2) << message.toStdString();
        EXPECT_TRUE(r.err.contains(message)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    QFile::remove(commands);
    const CliRun r = batch({QStringLiteral("--pdf"), out});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("名札データがありません。")));
    EXPECT_EQ(batch({QStringLiteral("--pdf")}).status, 1);
    EXPECT_EQ(batch({QStringLiteral("--pdf"), out, QStringLiteral("--printer"), QStringLiteral("x")}).status, 1);
    EXPECT_EQ(batch({QStringLiteral("--printer"), QStringLiteral("no-such-printer-here")}).status, 2);
}
