// frmFilePath: the controls of each mode, the page of thumbnails as drawn, and
// the path handed back to the save and open commands.
#include "support/fake_prompter.h"
#include "ui/dialogs/frm_file_path.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Gives a test an empty temporary library with the single category 一般, and a prompter that records
// messages instead of showing them.
struct FilePathFixture : ::testing::Test {
    QTemporaryDir tmp;
    FakePrompter prompter;
    LibraryShared shared;
    QString docs;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        docs = tmp.filePath(QStringLiteral("LayoutData"));
        ASSERT_TRUE(QDir().mkpath(docs + QStringLiteral("/一般")));
        // Set to 1 beforehand, so the 0 expected after a cancel can only have been written by the
        // dialog.
        shared.DialogState = 1;
    }
    // Writes a plain picture of one colour, so a test can find its edges in the drawn page by
    // reading single pixels.
    void thumbnail(const QString& path, QSize size, QColor colour)
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        // The format is named because the suffix .zedb tells QImage nothing about it.
        ASSERT_TRUE(img.save(path, "BMP"));
    }
};

TEST_F(FilePathFixture, SaveModeShowsTheNameAndCategoryControls)
{
    FrmFilePath dlg(prompter, docs, shared, true, QStringLiteral("文書新規保存"));
    // prepare() fills the dialog without opening it; the clicks below then act directly and
    // result() tells how it ended.
    ASSERT_TRUE(dlg.prepare());
    EXPECT_EQ(dlg.objectName(), QStringLiteral("frmFilePath"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("文書新規保存"));
    // Names in Japanese are saved as typed: the caption does not ask for
    // letters and digits only.
    EXPECT_EQ(dlg.lblSaveName()->text(), QStringLiteral("保存名　（日本語も使えます）"));
    EXPECT_EQ(dlg.cmdSave()->text(), QStringLiteral("保存"));
    EXPECT_EQ(dlg.cmdNewDir()->text(), QStringLiteral("新しい分類名を追加"));
    EXPECT_EQ(dlg.cmdChgDir()->text(), QStringLiteral("分類名の名称を変更"));
    EXPECT_EQ(dlg.cmdDelDir()->text(), QStringLiteral("分類名の削除"));
    EXPECT_EQ(dlg.cmdCancel()->text(), QStringLiteral("中止"));
    // The controls for opening and deleting a document have no place in the save mode.
    for (QWidget* w : {static_cast<QWidget*>(dlg.cmdOpen()), static_cast<QWidget*>(dlg.cmdDelFile()),
                       static_cast<QWidget*>(dlg.picReadBmp())})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(dlg.txtSaveName()->isHidden());
    EXPECT_FALSE(dlg.picChangeBunrui()->isHidden());
    // The proposed name is made of date and time digits, so only its shape is checked, not its
    // value.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^D\\d{4}-\\d\\d-\\d\\d\\(\\d\\d-\\d\\d-\\d\\d\\)$"))
                    .match(dlg.txtSaveName()->text())
                    .hasMatch());
    // The whole proposal is selected, so that typing replaces it.
    EXPECT_EQ(dlg.txtSaveName()->selectedText(), dlg.txtSaveName()->text());
    EXPECT_EQ(dlg.lstDirName()->currentRow(), 0);

    dlg.txtSaveName()->setText(QStringLiteral("山田"));
    dlg.cmdSave()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(shared.DialogState, 1);
    // The path is the library folder, the chosen category and the typed name, with .zed added by
    // the dialog.
    EXPECT_EQ(shared.ChosenPath, docs + QStringLiteral("/一般/山田.zed"));
    // "保存しました。" is the save's to say, once the file is written.
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(FilePathFixture, CancelHandsBackNothing)
{
    FrmFilePath dlg(prompter, docs, shared, true, QStringLiteral("文書新規保存"));
    ASSERT_TRUE(dlg.prepare());
    dlg.cmdCancel()->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(shared.DialogState, 0);
}

TEST_F(FilePathFixture, OpenModeDrawsThePageAndOpensTheClickedDocument)
{
    const QString c = docs + QStringLiteral("/一般/");
    // Opening for writing is enough to create an empty document; the temporary QFile closes it at
    // the end of the statement. Listing and choosing do not need its content.
    QFile(c + QStringLiteral("a.zed")).open(QIODevice::WriteOnly);
    // The thumbnail lies beside the document under the same name with a b added to the suffix.
    thumbnail(c + QStringLiteral("a.zedb"), {113, 160}, Qt::red);
    FrmFilePath dlg(prompter, docs, shared, false, QStringLiteral("文書の読み出し"));
    // The size has to be fixed before the page is laid out: with cells of 100 x 120, 600 x 480
    // gives six across and four down.
    dlg.picReadBmp()->setFixedSize(600, 480);
    ASSERT_TRUE(dlg.prepare());
    EXPECT_TRUE(dlg.txtSaveName()->isHidden());
    EXPECT_TRUE(dlg.picChangeBunrui()->isHidden());
    // A single document fits on one page, so there is nothing to turn to.
    EXPECT_TRUE(dlg.cmdNext()->isHidden());
    EXPECT_TRUE(dlg.cmdBack()->isHidden());
    EXPECT_EQ(dlg.cmdOpen()->text(), QStringLiteral("読出す"));
    EXPECT_EQ(dlg.cmdDelFile()->text(), QStringLiteral("削除"));
    dlg.DrawLibraryPage();
    EXPECT_EQ(dlg.ThumbCellWidth(), 100);
    EXPECT_EQ(dlg.ThumbCellHeight(), 120);
    const QImage& page = dlg.picReadBmp()->picture();
    // x = 100 is the border of the first and second columns; x = 350 below is the middle of the
    // fourth, which holds no document.
    EXPECT_EQ(page.pixelColor(100, 300), QColor(0, 255, 255)); // grid line
    EXPECT_EQ(page.pixelColor(350, 300), QColor(8, 128, 128)); // empty cell
    // 113 x 160 into 90 x 95: 95 high, 67 wide, from (5, 20)
    EXPECT_EQ(page.pixelColor(6, 21), QColor(Qt::red));
    // The height limits the scale: 95 / 160 of 113 is 67. The picture covers x 5 to 71 and y 20 to
    // 114, so (71, 114) is its last pixel and x = 73 lies outside.
    EXPECT_EQ(page.pixelColor(5 + 66, 20 + 94), QColor(Qt::red));
    EXPECT_NE(page.pixelColor(5 + 68, 60), QColor(Qt::red));

    // With nothing clicked yet, the command only says what to do, and the dialog stays usable for
    // the second try.
    dlg.cmdOpen()->click();
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("読み出すレイアウトをクリックして下さい。"));
    QTest::mouseClick(dlg.picReadBmp(), Qt::LeftButton, {}, QPoint(50, 50));
    // The click at (50, 50) falls in the first cell, whose left edge now has the yellow mark of
    // the selection.
    EXPECT_EQ(dlg.picReadBmp()->picture().pixelColor(1, 60), QColor(255, 255, 0));
    dlg.cmdOpen()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(shared.ChosenPath, c + QStringLiteral("a.zed"));
}

TEST_F(FilePathFixture, TheWindowsLibraryAsksAgainAfterACategoryChange)
{
    FrmFilePathLibrary lib(prompter, docs, nullptr);
    // Adding a category ends the dialog as cancelled.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<FrmFilePath*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->txtNewDir()->setText(QStringLiteral("表札"));
        dlg->cmdNewDir()->click();
    });
    // The caller gets no path, although the new category has been created on disk.
    EXPECT_EQ(lib.choose(true, QStringLiteral("文書新規保存")), std::nullopt);
    EXPECT_TRUE(QFileInfo(docs + QStringLiteral("/表札")).isDir());
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("新しい分類名を追加しました。"));
}

} // namespace
