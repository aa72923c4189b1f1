// cut from the command line: cutter data for the page's letters, and a plain
// refusal, status 2 and no file for a page that has nothing to cut.
#include "cli_run.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using ramidoku::testing::runCli;

namespace {

// Composes a card page holding what the extra arguments describe, and returns its path, or an
// empty string if compose failed. Callers must check for that before they use it. The file name is
// fixed, so a second call in the same directory replaces the page.
QString composed(const QTemporaryDir& tmp, const QStringList& what)
{
    const QString doc = tmp.filePath(QStringLiteral("page.zed"));
    QStringList args = {QStringLiteral("compose"),
                        QStringLiteral("--paper"),
                        QStringLiteral("0"),
                        QStringLiteral("--frame"),
                        QStringLiteral("100,100,1000,500"),
                        QStringLiteral("-o"),
                        doc};
    args += what;
    return runCli(args).status == 0 ? doc : QString();
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(CutCommand, WritesEachLanguageWithItsCounts)
{
    QTemporaryDir tmp;
    const QString doc = composed(tmp, {QStringLiteral("--text"), QStringLiteral("山田"), QStringLiteral("--bold")});
    ASSERT_FALSE(doc.isEmpty());
    // The speed of 25 has to show up in the opening commands of all three languages. In the gpgl
    // string the escape \x03 ends before the ! and before the M, as neither is a hexadecimal
    // digit.
    const struct {
        const char* language;
        const char* begins;
    } cases[] = {{"hpgl", "IN;SP1;VS25;PA;PU"}, {"gpgl", "H\x03!25\x03M"}, {"hpgl2", "IN;SP1;VS25;PE="}};
    for (const auto& c : cases) {
        const QString out = tmp.filePath(QString::fromLatin1(c.language));
        const auto r = runCli({QStringLiteral("cut"), doc, QStringLiteral("-o"), out, QStringLiteral("--language"),
                               QString::fromLatin1(c.language), QStringLiteral("--speed"), QStringLiteral("25")});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        // 山 is one contour, 田 an outline round four holes.
        EXPECT_EQ(r.out, out + QStringLiteral(": 6 contours of 2 characters and 0 figures\n"));
        EXPECT_TRUE(contents(out).startsWith(c.begins)) << c.language;
    }
}

TEST(CutCommand, MirrorAndWeedBoxChangeTheBytes)
{
    QTemporaryDir tmp;
    const QString doc = composed(tmp, {QStringLiteral("--text"), QStringLiteral("口")});
    ASSERT_FALSE(doc.isEmpty());
    // Cuts the same page with extra options and returns the bytes. The old output is removed
    // first, so a run that writes nothing gives an empty array and not the bytes of the run
    // before.
    const auto cutWith = [&](const QStringList& extra) {
        const QString out = tmp.filePath(QStringLiteral("out.plt"));
        QFile::remove(out);
        EXPECT_EQ(runCli(QStringList{QStringLiteral("cut"), doc, QStringLiteral("-o"), out} + extra).status, 0);
        return contents(out);
    };
    const QByteArray plain = cutWith({});
    EXPECT_NE(cutWith({QStringLiteral("--mirror")}), plain);
    // PD lowers the tool in HP-GL, so a box round the page must add exactly one such command,
    // while an overcut makes the data longer.
    EXPECT_EQ(cutWith({QStringLiteral("--weed-box"), QStringLiteral("5")}).count("PD"), plain.count("PD") + 1);
    EXPECT_GT(cutWith({QStringLiteral("--overcut"), QStringLiteral("1")}).size(), plain.size());
}

TEST(CutCommand, APageWithNothingToCutIsRefused)
{
    QTemporaryDir tmp;
    // The page does hold an item, a QR code, so the refusal must come from the lack of anything to
    // cut and not from an empty page.
    const QString doc = composed(tmp, {QStringLiteral("--code"), QStringLiteral("qr"), QStringLiteral("--content"),
                                       QStringLiteral("https://example.org")});
    ASSERT_FALSE(doc.isEmpty());
    const QString out = tmp.filePath(QStringLiteral("out.plt"));
    const auto r = runCli({QStringLiteral("cut"), doc, QStringLiteral("-o"), out});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("not cut"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("nothing to cut"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST(CutCommand, BadValuesAreUsageErrors)
{
    QTemporaryDir tmp;
    const QString out = tmp.filePath(QStringLiteral("out.plt"));
    for (const QStringList& bad : {QStringList{QStringLiteral("--language"), QStringLiteral("dxf")},
                                   QStringList{QStringLiteral("--origin"), QStringLiteral("top")},
                                   QStringList{QStringLiteral("--overcut"), QStringLiteral("-1")}}) {
        // The document x.zed is never created. Status 1 and a message naming the option show that
        // the arguments are judged before the document matters.
        const auto r
            = runCli(QStringList{QStringLiteral("cut"), QStringLiteral("x.zed"), QStringLiteral("-o"), out} + bad);
        EXPECT_EQ(r.status, 1) << bad.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(bad.first())) << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(out));
}

} // namespace
