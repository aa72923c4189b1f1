// The document library: the category folders, the documents listed in them and
// every handler of the library dialog with the exact texts it shows.
#include "document/document_file.h"
#include "document/document_library.h"
#include "document/document_session.h"
#include "sample_documents.h"
#include "support/beyond_code_page.h"
#include "support/fake_prompter.h"
#include "support/full_disk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// The label is in full-width letters, and the expected texts are compared exactly, so a half-width
// "OK" would fail every test that uses it.
const QString kOk = QStringLiteral("ＯＫ");
const QString kCancel = QStringLiteral("中止");

// A plain message is recorded as a confirm with one button, so the second label is empty here.
// That is what tells it from a question in the recorded list.
Shown msg(const QString& text) { return {QStringLiteral("confirm"), text, kOk, QString()}; }
Shown question(const QString& text, const QString& first, const QString& second)
{
    return {QStringLiteral("confirm"), text, first, second};
}

// WriteOnly truncates, so calling this again on the same path replaces the content. The
// failed-open assertion returns from this helper only; the calling test goes on. The one-byte
// default is not a readable document, which is enough for tests that only list, name or delete
// files.
void touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Each test gets its own temporary folder, prompter and shared block. The shared block outlives
// the single dialogs, so what one dialog leaves there, such as the remembered category, is what
// the next one opened in the same test starts from.
struct LibraryFixture : ::testing::Test {
    QTemporaryDir tmp;
    FakePrompter prompter;
    LibraryShared shared;
    QString docs;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        docs = tmp.filePath(QStringLiteral("LayoutData"));
        ASSERT_TRUE(QDir().mkpath(docs));
    }
    // The path comes back without a trailing slash, so callers add "/name". mkpath also succeeds
    // for a folder that already exists, which lets a loop ask for the same category again. EXPECT
    // is used because a fatal ASSERT cannot stand in a function that returns a value.
    QString category(const QString& name)
    {
        const QString p = docs + u'/' + name;
        EXPECT_TRUE(QDir().mkpath(p));
        return p;
    }
    // Opens the dialog the way the commands do.
    std::unique_ptr<DocumentLibrary> openDialog(bool saveMode)
    {
        // The state starts at 1, so a 0 read later was written by the dialog. A 1 read later shows
        // only that the dialog did not end as cancelled.
        shared.DialogState = 1;
        shared.LibrarySaveMode = saveMode ? 1 : 0;
        auto lib = std::make_unique<DocumentLibrary>(prompter, docs, shared, saveMode);
        // activate() runs only when load() succeeds. The object is returned either way, so a test
        // can look at closed() on a dialog that shut itself while opening.
        if (lib->load())
            lib->activate();
        return lib;
    }
};

// ---- the tree ----

TEST_F(LibraryFixture, OnlyFilesEndingExactlyInZedAreDocuments)
{
    // The four entries differ from a document in one way each: the thumbnail suffix "zedb", the
    // upper-case extension, and a folder. "b.ZED" has another base name so that it cannot collide
    // with "a.zed" on a file system that ignores case.
    const QString c = category(QStringLiteral("一般"));
    touch(c + QStringLiteral("/a.zed"));
    touch(c + QStringLiteral("/a.zedb"));
    touch(c + QStringLiteral("/b.ZED"));
    QDir().mkpath(c + QStringLiteral("/sub"));
    EXPECT_EQ(listDocuments(c + u'/'), QStringList{QStringLiteral("a.zed")});
}

TEST_F(LibraryFixture, CategoriesSkipFilesAndMacroFolderAndStopAtPictureFolder)
{
    for (const char* n : {"表札", "マクロ", "画像", "名刺", "看板"})
        category(QString::fromUtf8(n));
    touch(docs + QStringLiteral("/LAST_FILE"));
    // The expected list follows the folder's own enumeration order.
    QStringList expected;
    // Hidden and system entries and plain files are walked too, because the order is taken from
    // the unfiltered enumeration. That order depends on the file system, so the expected list
    // cannot be written down in advance.
    QDirIterator it(docs, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString n = it.fileName();
        // This stops the walk before the folder check. If the order were 表札, マクロ, 画像, 名刺, 看板, the
        // expected list would be 表札 alone: マクロ is skipped, and the last two come after the stop.
        if (n == QStringLiteral("画像"))
            break;
        if (it.fileInfo().isDir() && n != QStringLiteral("マクロ"))
            expected.append(n);
    }
    const QStringList got = listCategories(docs);
    EXPECT_EQ(got, expected);
    // These three hold whatever order the folder is enumerated in, even when the expected list
    // above comes out empty.
    EXPECT_FALSE(got.contains(QStringLiteral("マクロ")));
    EXPECT_FALSE(got.contains(QStringLiteral("画像")));
    EXPECT_FALSE(got.contains(QStringLiteral("LAST_FILE")));
}

TEST_F(LibraryFixture, PictureFolderAloneHidesEverythingAfterIt)
{
    category(QStringLiteral("画像"));
    EXPECT_TRUE(listCategories(docs).isEmpty());
}

TEST(DocumentLibraryPath, FullPathIsFolderCategoryNameAndExtension)
{
    // The folder is passed without a trailing slash and the name without its extension;
    // documentPath supplies both separators and ".zed".
    EXPECT_EQ(documentPath(QStringLiteral("/p/LayoutData"), QStringLiteral("表札"), QStringLiteral("山田")),
              QStringLiteral("/p/LayoutData/表札/山田.zed"));
}

// One name with the answers expected of the two checks: plain for isPlainName and saveName for
// isProperSaveName. The name is UTF-8 and is converted before use.
struct NameCase {
    const char* name;
    bool plain;
    bool saveName;
};

TEST(DocumentLibraryNames, PlainAndProperNames)
{
    // Every name accepted for saving here is also plain, but not the other way round: the
    // wildcards in "a*b" and "a?b" pass the plain check and fail the save check. Separators,
    // control characters, the two dot names and the empty name fail both.
    const NameCase cases[] = {
        {"山田", true, true},   {"D2024-05-01(09-30-05)", true, true},
        {"a.b", true, true},    {".", false, false},
        {"..", false, false},   {"a/b", false, false},
        {"a\\b", false, false}, {"a\tb", false, false},
        {"a\nb", false, false}, {"a*b", true, false},
        {"a?b", true, false},   {"", false, false},
    };
    for (const NameCase& c : cases) {
        const QString n = QString::fromUtf8(c.name);
        EXPECT_EQ(isPlainName(n), c.plain) << c.name;
        EXPECT_EQ(isProperSaveName(n), c.saveName) << c.name;
    }
    // Length is a ground of its own: each character here is harmless, but 300 of them are too
    // many.
    EXPECT_FALSE(isProperSaveName(QString(300, u'a')));
}

// ---- thumbnails and names in cells ----

struct FitCase {
    QSize picture;
    int maxW, maxH;
    // The order is source width, source height, drawn width, drawn height. The source part is
    // smaller than the picture when only half of it is shown.
    ThumbFit expect;
};

TEST(DocumentLibraryThumbs, FittedIntoTheCell)
{
    // For the first row, 113 * 100 / 160 = 70.6 gives a width of 71. For the very wide ones, 50 *
    // 100 / 400 = 12.5 becomes 12 and is doubled to 24, while 54 * 100 / 400 = 13.5 becomes 14 and
    // is doubled to 28. Halves go to the even number; rounding them up would give 13 and 26 in the
    // first of these.
    const FitCase cases[] = {
        // a page taller than the cell's proportions: height limits
        {{113, 160}, 100, 100, {113, 160, 71, 100}},
        // wider: width limits
        {{160, 113}, 100, 100, {160, 113, 100, 71}},
        // very wide: 12.5 rounds to 12, then the left half at twice the height
        {{400, 50}, 100, 100, {200, 50, 100, 24}},
        // very tall: the top half at twice the width
        {{50, 400}, 100, 100, {50, 200, 24, 100}},
        // 13.5 rounds to 14
        {{400, 54}, 100, 100, {200, 54, 100, 28}},
    };
    for (const FitCase& c : cases) {
        // The fields are compared one by one so that a failure names the dimension that is off.
        const ThumbFit f = fitThumbnail(c.picture, c.maxW, c.maxH);
        EXPECT_EQ(f.srcWidth, c.expect.srcWidth);
        EXPECT_EQ(f.srcHeight, c.expect.srcHeight);
        EXPECT_EQ(f.drawWidth, c.expect.drawWidth);
        EXPECT_EQ(f.drawHeight, c.expect.drawHeight);
    }
}

TEST(DocumentLibraryThumbs, LongNameIsCutAndExtensionNeverShows)
{
    // A 9-point font at 15 twips per pixel is 12 pixels a character: a 100-pixel
    // cell holds 100 / 12 - 1 = 7.33 -> 7 characters.
    const int n = nameCharsInCell(100, 9, 15);
    EXPECT_EQ(n, 7);
    // Thirty characters before the extension, far more than the seven that fit.
    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234.zed");
    // The leading space comes on top of the seven characters, so the caption is eight long.
    EXPECT_EQ(cellCaption(thirty, n), QStringLiteral(" abcdefg"));
    // "ab.zed" is six characters and would fit into seven, so this shows that the extension is
    // removed before the cut and not merely lost by it. A short name is not padded.
    EXPECT_EQ(cellCaption(QStringLiteral("ab.zed"), n), QStringLiteral(" ab"));
}

// ---- loading the dialog ----

TEST_F(LibraryFixture, FirstUseMakesUnsortedSilentlyAndClosesCancelled)
{
    // The document folder is still empty here. Loading makes "未分類" and closes the dialog at once
    // with state 0, although nothing went wrong.
    auto lib = openDialog(false);
    EXPECT_TRUE(lib->closed());
    EXPECT_EQ(shared.DialogState, 0);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_TRUE(QFileInfo(docs + QStringLiteral("/未分類")).isDir());
    // The second opening finds the folder made by the first, so the dialog stays open and lists
    // it.
    auto again = openDialog(false);
    EXPECT_FALSE(again->closed());
    EXPECT_EQ(again->categories(), QStringList{QStringLiteral("未分類")});
}

TEST_F(LibraryFixture, TheFirstSaveBesideTheShippedTemplatesGoesToUnsorted)
{
    category(QStringLiteral("名札定型"));
    // The user's stock sits beside them, as installed: it is no category, to
    // save into or to delete with its stock.
    category(QStringLiteral("用紙定義"));
    // 用紙定義 exists on disk but must be missing from the list, because whatever is listed can be
    // selected and then deleted with its content.
    EXPECT_EQ(listCategories(docs), QStringList{QStringLiteral("名札定型")});
    struct Case {
        bool saveMode;
        QString chosen;
    };
    // In both modes "未分類" is made beside the templates and the dialog stays open. Save mode lands
    // on the new folder, open mode on the templates, where there is something to open.
    for (const Case& c : {Case{true, QStringLiteral("未分類")}, Case{false, QStringLiteral("名札定型")}}) {
        // Both rounds must start without "未分類", or the second would find the folder left by the
        // first. In the first round there is nothing to remove yet.
        QDir(docs + QStringLiteral("/未分類")).removeRecursively();
        shared.LastCategoryIndex = 0;
        auto lib = openDialog(c.saveMode);
        EXPECT_FALSE(lib->closed()) << c.saveMode;
        EXPECT_TRUE(prompter.shown.isEmpty()) << c.saveMode;
        QStringList listed = lib->categories();
        // The list follows the folder's enumeration order, so it is sorted before it is compared
        // with a fixed list.
        listed.sort();
        EXPECT_EQ(listed, (QStringList{QStringLiteral("名札定型"), QStringLiteral("未分類")})) << c.saveMode;
        // This must be fatal: an index of -1 would make the at() below read out of range.
        ASSERT_GE(lib->selectedCategory(), 0) << c.saveMode;
        EXPECT_EQ(lib->categories().at(lib->selectedCategory()), c.chosen) << c.saveMode;
    }
    // The save goes through at once into "未分類".
    QDir(docs + QStringLiteral("/未分類")).removeRecursively();
    // No category is selected by hand here, so the save works only because opening in save mode
    // has already made and chosen one.
    auto lib = openDialog(true);
    lib->save(QStringLiteral("first"));
    EXPECT_TRUE(lib->confirmed());
    EXPECT_EQ(shared.ChosenPath, docs + QStringLiteral("/未分類/first.zed"));
    // Once the user has categories of their own, the remembered one is chosen.
    shared.LastCategoryIndex = int16_t(lib->categories().indexOf(QStringLiteral("名札定型")));
    // "未分類" exists by now, so the remembered index decides, even in save mode. In the loop above
    // save mode passed over it.
    auto later = openDialog(true);
    EXPECT_EQ(later->categories().at(later->selectedCategory()), QStringLiteral("名札定型"));
}

TEST_F(LibraryFixture, FirstCategoryThatCannotBeMadeRefusesTheSave)
{
    // A plain file holds the name, so the folder cannot be made; an earlier save's
    // path must not be handed back.
    touch(docs + QStringLiteral("/未分類"));
    shared.ChosenPath = docs + QStringLiteral("/一般/old.zed");
    auto lib = openDialog(true);
    EXPECT_TRUE(lib->closed());
    EXPECT_EQ(shared.DialogState, 0);
    ASSERT_EQ(prompter.shown.size(), 1);
    // Only the first sentence is compared; whatever text follows it is left open.
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("分類「未分類」を作成できません。")))
        << prompter.lastMessage().toStdString();
}

TEST_F(LibraryFixture, RemembersTheCategoryAndForgetsOneOutOfRange)
{
    // With a single category, 0 is the only index in range. Both 3 and -1 must give -1, no
    // selection, and not the nearest category. Other tests set -1 to start with nothing selected.
    category(QStringLiteral("一般"));
    shared.LastCategoryIndex = 0;
    EXPECT_EQ(openDialog(true)->selectedCategory(), 0);
    shared.LastCategoryIndex = 3;
    EXPECT_EQ(openDialog(true)->selectedCategory(), -1);
    shared.LastCategoryIndex = -1;
    EXPECT_EQ(openDialog(true)->selectedCategory(), -1);
}

// ---- open mode ----

TEST_F(LibraryFixture, PagesOfTwentyFour)
{
    const QString c = category(QStringLiteral("名札"));
    // 25 documents are one more than a page holds, so the second page has exactly one and both
    // ends of the paging can be checked.
    for (int i = 0; i < 25; ++i)
        touch(c + QStringLiteral("/d%1.zed").arg(i));
    auto lib = openDialog(false);
    ASSERT_FALSE(lib->closed());
    EXPECT_EQ(lib->DocumentCount(), 25);
    EXPECT_EQ(lib->documentsOnPage(), 24);
    EXPECT_TRUE(lib->nextVisible());
    EXPECT_FALSE(lib->backVisible());
    lib->nextPage();
    // PageStart is the zero-based index of the first document on the page, so page two starts at
    // 24.
    EXPECT_EQ(lib->PageStart(), 24);
    EXPECT_EQ(lib->documentsOnPage(), 1);
    EXPECT_FALSE(lib->nextVisible());
    EXPECT_TRUE(lib->backVisible());
    lib->backPage();
    EXPECT_EQ(lib->PageStart(), 0);
    // Going back from the first page must stay at 0 and not run to -24.
    lib->backPage();
    EXPECT_EQ(lib->PageStart(), 0);
}

TEST_F(LibraryFixture, ClickSelectsByCellAndPage)
{
    const QString c = category(QStringLiteral("名札"));
    // 40 documents leave 16 for the second page, so its first two rows are full, the third has
    // four and the fourth is empty.
    for (int i = 0; i < 40; ++i)
        touch(c + QStringLiteral("/d%1.zed").arg(i, 2, 10, QChar(u'0')));
    auto lib = openDialog(false);
    lib->nextPage();
    // 5th cell of the second row on the second page, cells 100 x 80.
    EXPECT_EQ(lib->clickPane(450, 90, 100, 80), 11);
    // The selection counts from 1 across all pages, so cell 11 on the second page is document 24 +
    // 11 = 35.
    EXPECT_EQ(lib->SelectedDocument(), 24 + 6 + 5);
    // an empty cell clears the selection
    EXPECT_EQ(lib->clickPane(50, 250, 100, 80), 0);
    EXPECT_EQ(lib->SelectedDocument(), 0);
    // outside the grid
    lib->clickPane(50, 10, 100, 80);
    EXPECT_EQ(lib->clickPane(650, 10, 100, 80), 0);
    EXPECT_EQ(lib->SelectedDocument(), 0);
}

TEST_F(LibraryFixture, OpenRefusalsThenTheClickedDocument)
{
    const QString a = category(QStringLiteral("一般"));
    category(QStringLiteral("空"));
    touch(a + QStringLiteral("/山田.zed"));
    shared.LastCategoryIndex = -1;
    auto lib = openDialog(false);
    // Categories are looked up by name throughout, since their order in the list depends on the
    // file system.
    const QStringList cats = lib->categories();
    // The three calls meet the refusals in the order the dialog checks them: no category, a
    // category without documents, then documents but none clicked. None of them may close the
    // dialog.
    lib->open();
    lib->selectCategory(cats.indexOf(QStringLiteral("空")));
    lib->open();
    lib->selectCategory(cats.indexOf(QStringLiteral("一般")));
    lib->open();
    EXPECT_EQ(prompter.shown, (QList<Shown>{msg(QStringLiteral("分類名が選択されていません。")),
                                            msg(QStringLiteral("保存されたレイアウトはありません。")),
                                            msg(QStringLiteral("読み出すレイアウトをクリックして下さい。"))}));
    EXPECT_FALSE(lib->closed());
    // The category holds one document, so the first cell is the only one that selects anything.
    lib->clickPane(1, 1, 100, 80);
    lib->open();
    EXPECT_TRUE(lib->closed());
    EXPECT_EQ(shared.DialogState, 1);
    EXPECT_EQ(shared.ChosenPath, docs + QStringLiteral("/一般/山田.zed"));
    // A successful open also stores the category, so the next dialog starts on it.
    EXPECT_EQ(shared.LastCategoryIndex, cats.indexOf(QStringLiteral("一般")));
}

TEST_F(LibraryFixture, DeleteDocumentWithItsThumbnail)
{
    const QString c = category(QStringLiteral("一般"));
    touch(c + QStringLiteral("/山田.zed"));
    touch(c + QStringLiteral("/山田.zedb"));
    touch(c + QStringLiteral("/鈴木.zed"));
    auto lib = openDialog(false);
    // Nothing is selected yet, so this gives the message and asks no question.
    lib->deleteDocument();
    const int yamada = lib->DocumentNames().indexOf(QStringLiteral("山田.zed"));
    ASSERT_GE(yamada, 0);
    const int cell = yamada + 1;
    // Cells count from 1 and are 100 wide, so cell * 100 - 50 is the middle of the cell: 50 for
    // the first, 150 for the second.
    lib->clickPane(cell * 100 - 50, 10, 100, 80);
    // 0 stands for the second button, 中止. One answer is used up per question, and a question
    // without a scripted answer is accepted, which is why the second attempt below goes through.
    prompter.confirmAnswers = {0};
    lib->deleteDocument();
    EXPECT_TRUE(QFileInfo::exists(c + QStringLiteral("/山田.zed")));
    // Calling off the deletion also drops the selection, so the document has to be clicked again
    // before the next attempt.
    EXPECT_EQ(lib->SelectedDocument(), 0);
    lib->clickPane(cell * 100 - 50, 10, 100, 80);
    lib->deleteDocument();
    EXPECT_EQ(prompter.shown, (QList<Shown>{msg(QStringLiteral("削除するレイアウトを選択して下さい。")),
                                            question(QStringLiteral("山田 を削除します。"), kOk, kCancel),
                                            question(QStringLiteral("山田 を削除します。"), kOk, kCancel)}));
    EXPECT_FALSE(QFileInfo::exists(c + QStringLiteral("/山田.zed")));
    EXPECT_FALSE(QFileInfo::exists(c + QStringLiteral("/山田.zedb")));
    // The list is read again after the deletion while the dialog stays open, so no entry may be
    // left for the removed file.
    EXPECT_EQ(lib->DocumentNames(), QStringList{QStringLiteral("鈴木.zed")});
    EXPECT_FALSE(lib->closed());
}

TEST_F(LibraryFixture, CancelClosesCancelled)
{
    category(QStringLiteral("一般"));
    auto lib = openDialog(true);
    lib->cancel();
    EXPECT_TRUE(lib->closed());
    EXPECT_EQ(shared.DialogState, 0);
    // openDialog set this to 1 for save mode; closing has to reset it, whichever way the dialog
    // ends.
    EXPECT_EQ(shared.LibrarySaveMode, 0);
}

// ---- save mode ----

TEST_F(LibraryFixture, SaveRefusalsKeepTheDialogThenHandBackThePath)
{
    category(QStringLiteral("一般"));
    shared.LastCategoryIndex = -1;
    // A recognisable value, so that a refused save that wrote a path would show.
    shared.ChosenPath = QStringLiteral("before");
    auto lib = openDialog(true);
    // Both the name and the category are missing here, and the message is about the name: that
    // check comes first.
    lib->save(QString());
    lib->save(QStringLiteral("山田"));
    lib->selectCategory(0);
    lib->save(QStringLiteral("山*田"));
    // This name would lead out of the category folder, so it is refused like a wildcard.
    lib->save(QStringLiteral("../山田"));
    EXPECT_FALSE(lib->closed());
    EXPECT_EQ(shared.ChosenPath, QStringLiteral("before"));
    lib->save(QStringLiteral("山田"));
    EXPECT_EQ(prompter.shown,
              (QList<Shown>{msg(QStringLiteral("保存名を入力して下さい。")),
                            msg(QStringLiteral("保存する分類名を選択して下さい。")),
                            msg(QStringLiteral("保存名が不適当です。")), msg(QStringLiteral("保存名が不適当です。"))}));
    EXPECT_TRUE(lib->closed());
    EXPECT_EQ(shared.DialogState, 1);
    EXPECT_EQ(shared.LibrarySaveMode, 0);
    EXPECT_EQ(shared.ChosenPath, docs + QStringLiteral("/一般/山田.zed"));
    EXPECT_EQ(shared.LastCategoryIndex, 0);
}

TEST_F(LibraryFixture, SaveOverAnExistingName)
{
    const QString c = category(QStringLiteral("一般"));
    touch(c + QStringLiteral("/山田.zed"), "old");
    auto lib = openDialog(true);
    // Declining the overwrite keeps the dialog open, so the user can type another name. The second
    // save has no scripted answer and is accepted.
    prompter.confirmAnswers = {0};
    lib->save(QStringLiteral("山田"));
    EXPECT_FALSE(lib->closed());
    EXPECT_TRUE(QFileInfo::exists(c + QStringLiteral("/山田.zed")));
    lib->save(QStringLiteral("山田"));
    // The first button has its own wording here instead of the usual ＯＫ.
    const Shown q = question(QStringLiteral("同名のデータがあります。上書きしますか？"),
                             QStringLiteral("上書き保存する"), kCancel);
    EXPECT_EQ(prompter.shown, (QList<Shown>{q, q}));
    EXPECT_TRUE(lib->closed());
    EXPECT_EQ(shared.ChosenPath, c + QStringLiteral("/山田.zed"));
    // The old document stays until the save has written the new one.
    EXPECT_TRUE(QFileInfo::exists(c + QStringLiteral("/山田.zed")));
}

// One typed category name with its outcome. A null expectMessage means that nothing may be shown,
// and created means that the folder exists afterwards and the dialog has closed.
struct CategoryCase {
    const char* label;
    const char* typed;
    const char* expectMessage;
    bool created;
};

TEST_F(LibraryFixture, AddCategory)
{
    category(QStringLiteral("一般"));
    // All cases run on the same document folder, so what one creates is still there for the next.
    // "未分類" is the one name that is added without a message, as it is when the dialog makes it
    // itself.
    const CategoryCase cases[] = {
        {"empty", "", "新しい分類名を入力して下さい。", false},
        {"existing", "一般", "既に同名の分類名があります。", false},
        {"slash", "a/b", "分類名が不適当です。", false},
        {"dotdot", "..", "分類名が不適当です。", false},
        {"new", "表札", "新しい分類名を追加しました。", true},
        {"unsorted", "未分類", nullptr, true},
    };
    for (const CategoryCase& c : cases) {
        // The prompter is shared by the cases, so earlier messages must go before the exact
        // comparison.
        prompter.shown.clear();
        auto lib = openDialog(true);
        lib->addCategory(QString::fromUtf8(c.typed));
        if (c.expectMessage)
            EXPECT_EQ(prompter.shown, QList<Shown>{msg(QString::fromUtf8(c.expectMessage))}) << c.label;
        else
            EXPECT_TRUE(prompter.shown.isEmpty()) << c.label;
        EXPECT_EQ(lib->closed(), c.created) << c.label;
        if (c.created) {
            // Adding a category ends the dialog as cancelled, since no document was chosen; the
            // user opens it again to go on.
            EXPECT_EQ(shared.DialogState, 0) << c.label;
            EXPECT_TRUE(QFileInfo(docs + u'/' + QString::fromUtf8(c.typed)).isDir()) << c.label;
            // Opened again, the dialog is on the category just added.
            auto again = openDialog(true);
            ASSERT_GE(again->selectedCategory(), 0) << c.label;
            EXPECT_EQ(again->categories().at(again->selectedCategory()), QString::fromUtf8(c.typed)) << c.label;
        }
    }
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("a"))));
}

TEST_F(LibraryFixture, ACategoryTheFileSystemRefusesIsReported)
{
    category(QStringLiteral("一般"));
    const QString tooLong(300, QChar(u'あ')); // 900 bytes: longer than a file name may be
    auto lib = openDialog(true);
    // The name has no forbidden character and gets past the dialog's own check, so the failure
    // comes from creating the folder and has its own message, not "分類名が不適当です。".
    lib->addCategory(tooLong);
    lib->selectCategory(0);
    // 1 stands for the first button. The rename is tried only after the question, so the list
    // below has the question before the failure.
    prompter.confirmAnswers = {1};
    lib->renameCategory(tooLong);
    EXPECT_EQ(prompter.shown,
              (QList<Shown>{msg(QStringLiteral("分類名 「") + tooLong + QStringLiteral("」 を追加できませんでした。")),
                            question(QStringLiteral("「一般」 を「") + tooLong + QStringLiteral("」 に変更します。"),
                                     kOk, kCancel),
                            msg(QStringLiteral("分類名 「一般」 を変更できませんでした。"))}));
    EXPECT_FALSE(lib->closed());
    EXPECT_TRUE(QFileInfo(docs + QStringLiteral("/一般")).isDir());
}

TEST_F(LibraryFixture, ACategoryThatIsALinkIsNeverEmptied)
{
    category(QStringLiteral("一般"));
    // Someone's own folder, linked into the document folder as a category.
    const QString elsewhere = tmp.filePath(QStringLiteral("大事なもの"));
    QDir().mkpath(elsewhere);
    touch(elsewhere + QStringLiteral("/手紙.txt"));
    ASSERT_TRUE(QFile::link(elsewhere, docs + QStringLiteral("/リンク")));
    auto lib = openDialog(true);
    // A link to a folder is listed like any category, so the user can select it and the refusal
    // has to come from the deletion.
    const int link = lib->categories().indexOf(QStringLiteral("リンク"));
    ASSERT_GE(link, 0);
    lib->selectCategory(link);
    // With a yes ready, it is the dialog that refuses and not the user.
    prompter.confirmAnswers = {1};
    lib->deleteCategory();
    EXPECT_EQ(prompter.shown.last(), msg(QStringLiteral("分類名 「リンク」 は削除できません。")));
    EXPECT_FALSE(lib->closed());
    // The file lies outside the document folder and is reachable through the link; a deletion that
    // followed the link would have removed it.
    EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/手紙.txt")));
}

TEST_F(LibraryFixture, RenameCategory)
{
    category(QStringLiteral("一般"));
    category(QStringLiteral("表札"));
    shared.LastCategoryIndex = -1;
    auto lib = openDialog(true);
    // The name is fine but nothing is selected, so the missing selection is reported.
    lib->renameCategory(QStringLiteral("名刺"));
    const int general = lib->categories().indexOf(QStringLiteral("一般"));
    lib->selectCategory(general);
    // With a category selected, the next three names fail in turn as empty, already taken and
    // improper. None of them may reach the question.
    lib->renameCategory(QString());
    lib->renameCategory(QStringLiteral("表札"));
    lib->renameCategory(QStringLiteral("x\\y"));
    prompter.confirmAnswers = {0};
    lib->renameCategory(QStringLiteral("名刺"));
    EXPECT_FALSE(lib->closed());
    // The same rename again, now accepted because no answer is scripted. This second question
    // explains why q is expected twice.
    lib->renameCategory(QStringLiteral("名刺"));
    const Shown q = question(QStringLiteral("「一般」 を「名刺」 に変更します。"), kOk, kCancel);
    EXPECT_EQ(prompter.shown, (QList<Shown>{msg(QStringLiteral("変更する分類名を選択して下さい。")),
                                            msg(QStringLiteral("変更後の分類名を入力して下さい。")),
                                            msg(QStringLiteral("既に同名の分類名があります。")),
                                            msg(QStringLiteral("分類名が不適当です。")), q, q}));
    EXPECT_TRUE(lib->closed());
    EXPECT_EQ(shared.DialogState, 0);
    EXPECT_TRUE(QFileInfo(docs + QStringLiteral("/名刺")).isDir());
    EXPECT_FALSE(QFileInfo::exists(docs + QStringLiteral("/一般")));
}

TEST_F(LibraryFixture, DeletingTheOnlyCategoryIsRefused)
{
    category(QStringLiteral("一般"));
    auto lib = openDialog(true);
    lib->deleteCategory();
    // Exactly one message is expected, so the refusal comes without asking for confirmation first.
    EXPECT_EQ(prompter.shown, QList<Shown>{msg(QStringLiteral("分類名は最少１つは必要です。"))});
    EXPECT_FALSE(lib->closed());
    EXPECT_TRUE(QFileInfo(docs + QStringLiteral("/一般")).isDir());
}

TEST_F(LibraryFixture, DeletingOneOfTwoRemovesItWithItsDocuments)
{
    const QString c = category(QStringLiteral("一般"));
    category(QStringLiteral("表札"));
    touch(c + QStringLiteral("/山田.zed"));
    touch(c + QStringLiteral("/山田.zedb"));
    shared.LastCategoryIndex = -1;
    auto lib = openDialog(true);
    // Two categories exist, so the rule of keeping at least one does not apply, and the missing
    // selection is what gets reported.
    lib->deleteCategory();
    lib->selectCategory(lib->categories().indexOf(QStringLiteral("一般")));
    prompter.confirmAnswers = {0};
    lib->deleteCategory();
    // After declining, the folder must still be there and the dialog still open, since the next
    // call uses the same dialog and selection.
    EXPECT_TRUE(QFileInfo(c).isDir());
    lib->deleteCategory();
    const Shown q = question(QStringLiteral("「一般」 に分類された文書は全て削除されます。"), kOk, kCancel);
    EXPECT_EQ(prompter.shown, (QList<Shown>{msg(QStringLiteral("削除する分類名を選択して下さい。")), q, q,
                                            msg(QStringLiteral("分類名 「一般」 とその内容を削除しました。"))}));
    EXPECT_TRUE(lib->closed());
    EXPECT_EQ(shared.DialogState, 0);
    EXPECT_FALSE(QFileInfo::exists(c));
}

TEST_F(LibraryFixture, OpenModeWithNoCategoriesLeft)
{
    // A document folder that cannot take a category (a file in its place).
    docs = tmp.filePath(QStringLiteral("notafolder"));
    touch(docs);
    auto lib = openDialog(false);
    EXPECT_TRUE(lib->closed());
    EXPECT_EQ(shared.DialogState, 0);
    // The first category cannot be made there, and the user is told.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("分類「未分類」を作成できません。")));
}

// ---- the commands through the library ----

struct ScriptedLibrary : DocumentLibraryDialog {
    QList<std::pair<bool, QString>> calls;
    // An empty optional stands for a dialog the user cancelled; otherwise it is the path handed to
    // the command.
    std::optional<QString> answer;
    // Each call is recorded before the answer is given, so a cancelled one is counted too.
    std::optional<QString> choose(bool saveMode, const QString& caption) override
    {
        calls.append({saveMode, caption});
        return answer;
    }
};

TEST(DocumentLibraryCommands, SaveAndLoadAskTheInstalledLibrary)
{
    QTemporaryDir tmp;
    FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s{prompter, pane, host};
    s.folders.documentFolder = tmp.filePath(QStringLiteral("LayoutData"));
    s.folders.pictureCopyFolder = tmp.filePath(QStringLiteral("EnGazou"));
    QDir().mkpath(s.folders.documentFolder + QStringLiteral("/一般"));
    auto lib = std::make_unique<ScriptedLibrary>();
    // The session takes ownership below. This raw pointer stays usable because the session keeps
    // the dialog until the end of the test.
    ScriptedLibrary* seen = lib.get();
    s.libraryDialog = std::move(lib);

    const QString path = s.folders.documentFolder + QStringLiteral("/一般/山田.zed");
    pane.setText(QStringLiteral("山田"));
    seen->answer = path;
    EXPECT_TRUE(SaveLayout(s, SaveMode::New));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(s.CurrentDocPath, path);

    // The pane is emptied so that the text checked after loading can only come from the file.
    pane.setText(QString());
    EXPECT_TRUE(LoadLayout(s, LoadMode::Whole));
    EXPECT_EQ(pane.text(), QStringLiteral("山田"));

    // Without a path from the library the load must report failure.
    seen->answer.reset();
    EXPECT_FALSE(LoadLayout(s, LoadMode::Whole));
    // The flag is true for saving and false for loading. The third entry is the cancelled load.
    EXPECT_EQ(seen->calls, (QList<std::pair<bool, QString>>{{true, QStringLiteral("文書新規保存")},
                                                            {false, QStringLiteral("文書の読み出し")},
                                                            {false, QStringLiteral("文書の読み出し")}}));
    // No file caption was recorded, so the paths came from the installed library alone.
    EXPECT_TRUE(prompter.fileCaptions.isEmpty());
}

} // namespace

namespace {

// Saving over a document through the library: whatever stops the save, the old
// document and its thumbnail are still there, and "保存しました。" is said only
// after the new file is written.
struct SaveOverCase {
    const char* label;
    QString wording;
    int unencodableAnswer; // answer to the code page question
    // True when the save itself is to run while the disk is full.
    bool fullDisk;
    // Decides which set of checks applies: the new document in place, or everything as it was.
    bool written;
};

TEST(DocumentLibraryCommands, SavingOverADocumentNeverLeavesLessThanTheOldOne)
{
    const QString lacking = QStringLiteral("𠮷");
    // The first three rows stop the save for different reasons, and the last is the same wording
    // as the disk-full row with room to write, so only the disk makes the difference between them.
    const QList<SaveOverCase> cases = {
        {"question called off", lacking, 0, false, false},
        {"wording too long", QString(40000, QChar(u'あ')), 1, false, false},
        {"disk full", QStringLiteral("新しい文章"), 1, true, false},
        {"written", QStringLiteral("新しい文章"), 1, false, true},
    };
    for (const SaveOverCase& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir tmp;
        FakePrompter prompter;
        MemoryTextPane pane;
        PageHost host;
        DocumentSession s{prompter, pane, host};
        s.folders.documentFolder = tmp.filePath(QStringLiteral("LayoutData"));
        const QString category = s.folders.documentFolder + QStringLiteral("/一般");
        QDir().mkpath(category);
        const QString path = category + QStringLiteral("/山田.zed");
        const QString previous = category + QStringLiteral("/前.zed");
        // The current path names a different document, so it shows whether a failed save has
        // changed it. The file itself is not created.
        s.CurrentDocPath = previous;
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // A fixed block of one letter, so that any partial overwrite shows in the byte
            // comparison. The enclosing block closes both files before the save begins.
            f.write(QByteArray(4096, 'o'));
            // Adding "b" to the document path gives the thumbnail's name, 山田.zedb.
            QFile t(path + u'b');
            ASSERT_TRUE(t.open(QIODevice::WriteOnly));
            t.write("old thumbnail");
        }
        // The library dialog itself, answering "上書き保存する".
        struct Library : DocumentLibraryDialog {
            Prompter& p;
            QString folder;
            LibraryShared shared;
            explicit Library(Prompter& prompter, QString f) : p(prompter), folder(std::move(f)) {}
            // Runs the real dialog in save mode without a user. 一般 is the only category, so index
            // 0 selects it. The overwrite question goes to the same prompter the session uses, and
            // therefore takes the first scripted answer.
            std::optional<QString> choose(bool, const QString&) override
            {
                DocumentLibrary lib(p, folder, shared, true);
                lib.load();
                lib.activate();
                lib.selectCategory(0);
                lib.save(QStringLiteral("山田"));
                // A refused or declined save gives no path, which SaveLayout sees as a cancelled
                // dialog.
                if (!lib.confirmed())
                    return std::nullopt;
                return shared.ChosenPath;
            }
        };
        s.libraryDialog = std::make_unique<Library>(prompter, s.folders.documentFolder);
        // Another program's spare string leaves 𠮷 no room beside its 〓: the
        // save asks.
        s.doc.DocSpare[5] = QStringLiteral("theirs");
        pane.setText(c.wording);
        // The order matters: the first answer accepts the overwrite in the library, the second is
        // for the code page question during the save.
        prompter.confirmAnswers = {1, c.unencodableAnswer};
        bool saved = false;
        {
            // The full disk exists only in this block, so it has ended before the files are read
            // back.
            std::optional<FullDisk> full;
            if (c.fullDisk)
                full.emplace(64);
            saved = SaveLayout(s, SaveMode::New);
        }
        EXPECT_EQ(saved, c.written);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        // QDir lists names in sorted order by default, so the list can be compared as it is. An
        // extra entry would mean that a failed save left a working file behind.
        QStringList leftovers = QDir(category).entryList(QDir::Files);
        if (c.written) {
            // The document is parsed again, so this proves a readable file with the new wording
            // and not merely changed bytes.
            EXPECT_EQ(readDocumentFile(path).Wording, c.wording);
            EXPECT_EQ(prompter.lastMessage(), QStringLiteral("保存しました。"));
            EXPECT_EQ(s.CurrentDocPath, path);
        } else {
            EXPECT_EQ(now, QByteArray(4096, 'o'));
            // The success message must be missing from everything shown, not just from the end.
            for (const Shown& m : prompter.shown)
                EXPECT_NE(m.message, QStringLiteral("保存しました。"));
            EXPECT_EQ(s.CurrentDocPath, previous);
            EXPECT_EQ(leftovers, (QStringList{QStringLiteral("山田.zed"), QStringLiteral("山田.zedb")}));
        }
    }
}

} // namespace

TEST_F(LibraryFixture, ADocumentNamedBeyondTheCodePageSavesListsAndOpens)
{
    for (const QString& name :
         {QStringLiteral("𠮷田様"), kuzuKanji() + QStringLiteral("城様"), QStringLiteral("森鷗外")}) {
        SCOPED_TRACE(name.toStdString());
        const QString c = category(QStringLiteral("名札"));
        EXPECT_TRUE(isProperSaveName(name));
        auto saving = openDialog(true);
        saving->selectCategory(int(saving->categories().indexOf(QStringLiteral("名札"))));
        saving->save(name);
        ASSERT_TRUE(saving->closed());
        EXPECT_EQ(shared.ChosenPath, c + u'/' + name + QStringLiteral(".zed"));
        // The dialog only hands back a path and writes nothing, so the file is made here for the
        // second dialog to find.
        touch(shared.ChosenPath);
        // Listed under its name, and opened from its cell.
        auto opening = openDialog(false);
        opening->selectCategory(int(opening->categories().indexOf(QStringLiteral("名札"))));
        const QString file = name + QStringLiteral(".zed");
        ASSERT_TRUE(opening->DocumentNames().contains(file)) << opening->DocumentNames().join(u',').toStdString();
        // Each round leaves its document in the same category, so by the third there are three and
        // the cell has to be looked up.
        const int cell = int(opening->DocumentNames().indexOf(file));
        // The zero-based index is split into column and row, and the click lands one pixel inside
        // that cell: index 2 gives x = 201, y = 1.
        opening->clickPane(1 + 100 * (cell % DocumentLibrary::kColumns), 1 + 80 * (cell / DocumentLibrary::kColumns),
                           100, 80);
        opening->open();
        ASSERT_TRUE(opening->closed());
        EXPECT_EQ(shared.ChosenPath, c + u'/' + name + QStringLiteral(".zed"));
    }
}
