#pragma once
// A small crest catalogue made on the spot: a program folder with the two
// tables in "ZELFont" and a crest medium folder holding "MStks".
//
//   j  name  reading   first crest  row  first page  font file  face
//   1  葵    あおい          1       あ       1       AOI1       Mon Aoi1
//   2  桐    きり          151       か       1       KIRI1      Mon Kiri1
//   3  片喰  かたばみ      201       か       3       KATABA1    Mon Kataba1
//   4  花菱  はなびし      301       は     117       HANABI1    Mon Hanabi1
//
// 480 crests; crest k is called "紋" k except for a few named ones.
#include "crest/crest_catalogue.h"
#include "crest/crest_tables.h"
#include "support/fake_prompter.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ramidoku::testing {

inline QList<CrestCategory> sampleCategories()
{
    return {
        {QStringLiteral("葵"), QStringLiteral("あおい"), 1, QStringLiteral("あ"), 1, QStringLiteral("AOI1"),
         QStringLiteral("Mon Aoi1")},
        {QStringLiteral("桐"), QStringLiteral("きり"), 151, QStringLiteral("か"), 1, QStringLiteral("KIRI1"),
         QStringLiteral("Mon Kiri1")},
        {QStringLiteral("片喰"), QStringLiteral("かたばみ"), 201, QStringLiteral("か"), 3, QStringLiteral("KATABA1"),
         QStringLiteral("Mon Kataba1")},
        {QStringLiteral("花菱"), QStringLiteral("はなびし"), 301, QStringLiteral("は"), 117, QStringLiteral("HANABI1"),
         QStringLiteral("Mon Hanabi1")},
    };
}

inline QList<CrestName> sampleNames(int count = 480)
{
    QList<CrestName> names;
    for (int k = 1; k <= count; ++k)
        names.append({QStringLiteral("紋%1").arg(k), QStringLiteral("もん")});
    auto set = [&names, count](int k, const QString& name) {
        if (k <= count)
            names[k - 1].name = name;
    };
    set(1, QStringLiteral("徳川葵"));
    set(2, QStringLiteral("丸に三つ葵"));
    set(5, QStringLiteral("重複"));
    set(6, QStringLiteral("重複"));
    set(151, QStringLiteral("五三桐"));
    set(301, QStringLiteral("花菱"));
    return names;
}

class CrestFixture {
public:
    CrestFixture()
    {
        EXPECT_TRUE(dir.isValid());
        QDir().mkpath(fontFolder());
        QDir().mkpath(mediumRoot() + QStringLiteral("/MStks"));
    }

    QString programFolder() const { return dir.filePath(QStringLiteral("prog")); }
    QString fontFolder() const { return programFolder() + QStringLiteral("/ZELFont"); }
    QString bunruiPath() const { return fontFolder() + QStringLiteral("/QCRBun.ZEk"); }
    QString namePath() const { return fontFolder() + QStringLiteral("/QCRMei.ZEk"); }
    QString workFolder() const { return programFolder() + QStringLiteral("/ZelTempK"); }
    QString mediumRoot() const { return dir.filePath(QStringLiteral("medium")); }
    QString drivePath() const { return mediumRoot() + QStringLiteral("/MStks/"); }

    void writeTables(int crestCount = 480)
    {
        ASSERT_TRUE(writeBunruiFile(bunruiPath(), sampleCategories()));
        ASSERT_TRUE(writeNameFile(namePath(), sampleNames(crestCount)));
    }

    // Start-up against this medium only: the machine's own mount folders stay
    // out of it, so a real crest volume cannot change the outcome.
    void start(CrestCatalogue& catalogue, const QString& crestRoot)
    {
        catalogue.startUp(programFolder(), crestRoot, prompter, {});
    }

    // The usual case: tables present, medium present, name table read.
    void startWithTables(CrestCatalogue& catalogue)
    {
        writeTables();
        start(catalogue, mediumRoot());
        catalogue.QCR_ReadNameFile(prompter);
    }

    QTemporaryDir dir;
    FakePrompter prompter;
};

} // namespace ramidoku::testing
