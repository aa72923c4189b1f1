// 名簿から名札を作成 with a workbook: the sheet is offered (visible ones first),
// Excel's readings are columns a frame can take, and the guests the dialog
// makes are those of the same list saved as CSV.
#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/name_tag_samples.h"
#include "support/fake_prompter.h"
#include "ui/dialogs/frm_meibo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace ramidoku;

namespace {

QString workbook(const char* name)
{
    return QStringLiteral(RAMIDOKU_SOURCE_DIR "/tests/data/workbooks/") + QString::fromUtf8(name);
}

struct MeiboWorkbookTest : ::testing::Test {
    QTemporaryDir tmp;
    ramidoku::testing::FakePrompter ask;
    void SetUp() override
    {
        for (const NameTagSample& t : nameTagSamples())
            ASSERT_TRUE(writeDocumentFile(tmp.filePath(t.name + QStringLiteral(".zed")), encodeDocument(t.doc).bytes));
    }
    // The frames and vouchers of the guests the dialog makes.
    static QList<QPair<QMap<int, QString>, QString>> guests(const FrmMeibo& d)
    {
        QList<QPair<QMap<int, QString>, QString>> out;
        if (const std::optional<GuestRecords> r = d.records())
            for (const BatchRecord& b : r->records)
                out.append({b.frames, b.info.header.voucher + u'×' + QString::number(b.info.header.quantity)});
        return out;
    }
};

TEST_F(MeiboWorkbookTest, AWorkbookOffersItsSheetsAndMakesTheTagsOfItsCsv)
{
    FrmMeibo csv(tmp.path(), ask);
    csv.setTemplate(QStringLiteral("名札横"));
    csv.setListFile(workbook("names.csv"));
    EXPECT_FALSE(csv.cboSheet->isVisibleTo(&csv));
    ASSERT_EQ(guests(csv).size(), 3);

    FrmMeibo d(tmp.path(), ask);
    d.setTemplate(QStringLiteral("名札横"));
    d.setListFile(workbook("excel_readings.xlsx"));
    EXPECT_TRUE(d.cboSheet->isVisibleTo(&d));
    ASSERT_EQ(d.cboSheet->count(), 2);
    EXPECT_EQ(d.cboSheet->itemText(0), QStringLiteral("名簿"));
    EXPECT_EQ(d.cboSheet->itemText(1), QStringLiteral("メモ（非表示）"));
    EXPECT_TRUE(d.lblMeiboInfo->text().startsWith(QStringLiteral("シート「名簿」　3 名　列: 会社名、氏名、")))
        << d.lblMeiboInfo->text().toStdString();
    EXPECT_EQ(guests(d), guests(csv));

    // The reading is a column the name's frame can take.
    ASSERT_EQ(d.cboFrameColumn.size(), 2);
    QComboBox* name = d.cboFrameColumn[1];
    name->setCurrentIndex(name->findText(QStringLiteral("氏名（ふりがな）")));
    ASSERT_EQ(guests(d).size(), 3);
    EXPECT_EQ(guests(d)[0].first.value(2), QStringLiteral("ヤマダ　タロウ"));

    // The hidden sheet, when chosen, is read in its place.
    d.setSheet(QStringLiteral("メモ"));
    EXPECT_EQ(d.cboSheet->currentData().toString(), QStringLiteral("メモ"));
    ASSERT_TRUE(d.list());
    EXPECT_EQ(d.list()->header, QStringList{QStringLiteral("隠したシート")});
}

TEST_F(MeiboWorkbookTest, ABadWorkbookIsToldWithItsFile)
{
    FrmMeibo d(tmp.path(), ask);
    d.setListFile(workbook("locked.xlsx"));
    EXPECT_FALSE(d.list());
    EXPECT_FALSE(d.records());
    EXPECT_EQ(
        d.lblMeiboInfo->text(),
        QStringLiteral(
            "「locked.xlsx」: パスワード付きのブックは読めません。Excel でパスワードを外して保存し直して下さい。"));
}

} // namespace

// Return in the list's field reads the list and shows the mapping, and makes
// no tags; the mapping a run was made with comes back for a list of the same
// header.
TEST_F(MeiboWorkbookTest, ReturnReadsTheListAndTheLastMappingComesBack)
{
    const QString names = QStringLiteral(RAMIDOKU_SOURCE_DIR "/tests/data/workbooks/names.csv");
    FrmMeibo d(tmp.path(), ask);
    d.setTemplate(QStringLiteral("名札横"));
    d.show();
    d.txtMeiboFile->setFocus();
    d.txtMeiboFile->setText(names);
    bool accepted = false;
    QObject::connect(&d, &QDialog::accepted, [&] { accepted = true; });
    QTest::keyClick(d.txtMeiboFile, Qt::Key_Return);
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(d.isVisible());
    ASSERT_TRUE(d.list());
    ASSERT_EQ(d.cboFrameColumn.size(), 2);
    // Frame 1 takes the name, frame 2 the company, and the tags are made.
    d.cboFrameColumn[0]->setCurrentIndex(d.cboFrameColumn[0]->findText(QStringLiteral("氏名")));
    d.cboFrameColumn[1]->setCurrentIndex(d.cboFrameColumn[1]->findText(QStringLiteral("会社名")));
    d.cmdOK->click();
    EXPECT_TRUE(accepted);

    FrmMeibo again(tmp.path(), ask);
    again.setTemplate(QStringLiteral("名札横"));
    again.setListFile(names);
    ASSERT_EQ(again.cboFrameColumn.size(), 2);
    EXPECT_EQ(again.cboFrameColumn[0]->currentText(), QStringLiteral("氏名"));
    EXPECT_EQ(again.cboFrameColumn[1]->currentText(), QStringLiteral("会社名"));
}
