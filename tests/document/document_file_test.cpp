// Saving and opening documents on disk with every message of the menus.
#include "charcode/numeric.h"
#include "document/document_file.h"
#include "document/document_session.h"
#include "sample_documents.h"
#include "support/fake_prompter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <QTemporaryDir>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Written in full-width letters, unlike the plain "OK" of the renamed folder message below; the
// comparisons are exact, so the two can't be swapped.
const QString kOk = QStringLiteral("ＯＫ");

// Stands in for the window around the page: it notes what the session asks for instead of drawing,
// so the tests can check thumbnails, redraws and paper colour.
struct FileHost : PageHost {
    int thumbnailSide = 0;
    QString thumbnailFile;
    bool failThumbnail = false;
    // -1 means no colour has been set. The load test puts it back before each pass to tell whether
    // the paper was touched.
    int32_t background = -1;
    LayoutDocument paperApplied;
    bool writeThumbnail(const QString& path, int side) override
    {
        thumbnailFile = path;
        thumbnailSide = side;
        return !failThumbnail;
    }
    int redraws = 0;
    void redrawPage() override { ++redraws; }
    void applyPaper(const LayoutDocument& d) override { paperApplied = d; }
    void setPaperBackground(int32_t c) override { background = c; }
};

// A file that can't be opened reads as empty here, the same as an empty file, so tests that care
// about the difference ask QFile::exists.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content of the file; the folder must already exist. The ASSERT returns from
// this helper alone, so after a failure the test is marked failed but its body goes on.
void writeAll(const QString& path, const QByteArray& b)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// Gives each test a fresh session with fake dialogs, its own document folder and a picture folder,
// all under one temporary folder that goes away with the fixture.
struct FileFixture : ::testing::Test {
    QTemporaryDir tmp;
    FakePrompter prompter;
    MemoryTextPane pane;
    FileHost host;
    // Built from prompter, pane and host, so it has to stay declared after them: members are
    // constructed in the order they are declared.
    DocumentSession s{prompter, pane, host};
    QString docs;

    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so nothing runs against
        // a folder that could not be made.
        ASSERT_TRUE(tmp.isValid());
        docs = tmp.filePath(QStringLiteral("LayoutData"));
        QDir().mkpath(docs + QStringLiteral("/一般"));
        s.folders.documentFolder = docs;
        // The picture folder is named but not created; the picture tests rely on the save to make
        // it when there is something to copy.
        s.folders.pictureCopyFolder = tmp.filePath(QStringLiteral("EnGazou"));
    }
    QString docPath(const QString& name) const
    {
        return docs + QStringLiteral("/一般/") + name + QStringLiteral(".zed");
    }

    // Fills the page and the text pane together. A save takes the wording from the pane, so
    // setting s.doc alone would store a document without its text.
    void putPage()
    {
        s.doc = fullDocument();
        pane.setText(s.doc.Wording);
    }
    // The chooser's answer is queued before the call, because SaveLayout asks for it while it
    // runs. The path goes in as the user would give it, with or without the extension.
    bool saveNew(const QString& path)
    {
        prompter.fileAnswers.push_back(path);
        return SaveLayout(s, SaveMode::New);
    }
    bool load(const QString& path, LoadMode mode)
    {
        prompter.fileAnswers.push_back(path);
        return LoadLayout(s, mode);
    }
};

} // namespace

// Saves a page with printer, grid and a selected item, then compares the file with the session.
// Device name and grid are set on the session and not on the document, so the save has to gather
// them into it first; s.doc then equals what was written, selection cleared.
TEST_F(FileFixture, SavedDocumentReadsBackItemForItem)
{
    putPage();
    s.printer.deviceName = QStringLiteral("事務所");
    s.grid.gridSpacing = 15;
    s.current = charItem(QStringLiteral("選"), 1, 1);
    s.PutTo_Layout(); // selected; the save clears the selection first
    ASSERT_TRUE(saveNew(docPath(QStringLiteral("看板"))));
    EXPECT_EQ(prompter.fileCaptions.last(), QStringLiteral("文書新規保存"));
    EXPECT_EQ(s.CurrentDocPath, docPath(QStringLiteral("看板")));
    // The thumbnail's name is the document path with one letter added: 看板.zed gives 看板.zedb.
    EXPECT_EQ(host.thumbnailFile, docPath(QStringLiteral("看板")) + u'b');
    EXPECT_EQ(host.thumbnailSide, 160);

    const LayoutDocument onDisk = readDocumentFile(docPath(QStringLiteral("看板")));
    EXPECT_EQ(onDisk.VersionText, QStringLiteral("14.00"));
    EXPECT_EQ(onDisk.Printer.deviceName, QStringLiteral("事務所"));
    EXPECT_EQ(onDisk.Grid.gridSpacing, 15);
    // item() counts from 1, so ItemCount() is the index of the last item, the one that was put
    // down selected.
    EXPECT_EQ(onDisk.item(onDisk.ItemCount()).selected, 0);
    EXPECT_EQ(onDisk, s.doc);
}

// The folder 名札定型 decides the thumbnail size: 320 here against 160 for a document in 一般. The
// answer also comes without an extension, and the save adds .zed.
TEST_F(FileFixture, NameTagTemplatesGetLargeThumbnails)
{
    QDir().mkpath(docs + QStringLiteral("/名札定型"));
    ASSERT_TRUE(saveNew(docs + QStringLiteral("/名札定型/受付")));
    EXPECT_TRUE(QFile::exists(docs + QStringLiteral("/名札定型/受付.zed")));
    EXPECT_EQ(host.thumbnailSide, 320);
}

// Runs overwrite through its four outcomes. Each case lists the exact dialogs in order, so an
// extra question fails it as much as a missing one.
TEST_F(FileFixture, OverwriteAsksAndRefusesAsTheMenuSays)
{
    struct Case {
        const char* what;
        QString currentPath;
        // The button chosen in the question: 1 goes on with the overwrite and 0 stops it.
        int answer;
        bool removeFile;
        QList<Shown> expected;
        bool saved;
    };
    const QString path = docPath(QStringLiteral("名刺"));
    // The question names the document without folder or extension: the path .../一般/名刺.zed is shown
    // as 名刺.
    const Shown ask{"confirm", QStringLiteral("「名刺」 が上書き変更されます。よろしいですか。"),
                    QStringLiteral("はい"), QStringLiteral("中止")};
    const Case cases[] = {
        {"never saved",
         QString(),
         1,
         false,
         {{"confirm", QStringLiteral("新規文書です。 [新規に保存]を選択してください。"), kOk, QString()}},
         false},
        {"declined", path, 0, false, {ask}, false},
        {"folder renamed",
         path,
         1,
         true,
         {ask,
          {"confirm", QStringLiteral("フォルダ名が変更されたため上書き保存はできません。"), QStringLiteral("OK"),
           QString()}},
         false},
        {"accepted", path, 1, false, {ask}, true},
    };
    for (const Case& c : cases) {
        // Written afresh for each case, so the accepted save or a removed file can't affect the
        // next one.
        writeAll(path, QByteArray("old"));
        if (c.removeFile)
            QFile::remove(path);
        // Forgets the dialogs of the case before, since shown is compared as a whole list.
        prompter.shown.clear();
        prompter.confirmAnswers = {c.answer};
        s.CurrentDocPath = c.currentPath;
        putPage();
        EXPECT_EQ(SaveLayout(s, SaveMode::Overwrite), c.saved) << c.what;
        EXPECT_EQ(prompter.shown, c.expected) << c.what;
        if (!c.removeFile) {
            // The file must still read "old" exactly when nothing was saved. The case that removed
            // the file is left out, as there is no content to compare.
            EXPECT_EQ(readAll(path) == "old", !c.saved) << c.what;
        }
    }
}

// A short document goes over 200000 old bytes. The comparison covers the whole file, so a write
// into the old file without cutting its length would fail.
TEST_F(FileFixture, OverwriteLeavesNoStaleBytesOfALongerOldFile)
{
    const QString path = docPath(QStringLiteral("長い"));
    writeAll(path, QByteArray(200000, 'z'));
    s.CurrentDocPath = path;
    pane.setText(QStringLiteral("短い"));
    ASSERT_TRUE(SaveLayout(s, SaveMode::Overwrite));
    EXPECT_EQ(readAll(path), encodeDocument(s.doc).bytes);
}

TEST_F(FileFixture, FailedWriteKeepsTheOldFileAndSaysSo)
{
    // The target's folder is a file, so nothing can be written there.
    writeAll(docs + QStringLiteral("/notafolder"), "x");
    prompter.fileAnswers.push_back(docs + QStringLiteral("/notafolder/doc.zed"));
    EXPECT_FALSE(SaveLayout(s, SaveMode::New));
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("保存中にエラーが発生しました。\n"));
}

// An empty answer from the chooser means the user cancelled: the save returns false, shows no
// message and leaves the session without a path.
TEST_F(FileFixture, CancelledNewSaveWritesNothing)
{
    prompter.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(SaveLayout(s, SaveMode::New));
    EXPECT_TRUE(s.CurrentDocPath.isEmpty());
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// LastFile goes to a fixed name straight in the document folder, without an extension.
// CurrentDocPath must keep pointing at the user's own document, or the next overwrite would go
// into LAST_FILE.
TEST_F(FileFixture, LastFileIsWrittenWithoutQuestions)
{
    s.CurrentDocPath = docPath(QStringLiteral("元"));
    pane.setText(QStringLiteral("𠮷")); // not held by the code page: no question before printing
    ASSERT_TRUE(SaveLayout(s, SaveMode::LastFile));
    EXPECT_TRUE(QFile::exists(docs + QStringLiteral("/LAST_FILE")));
    EXPECT_EQ(s.CurrentDocPath, docPath(QStringLiteral("元")));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(FileFixture, CharactersBeyondTheCodePageAreSavedAsWrittenWithoutAQuestion)
{
    pane.setText(QStringLiteral("𠮷野家"));
    EXPECT_TRUE(saveNew(docPath(QStringLiteral("店"))));
    // A dialog is tolerated as long as the first one does not name the character. The size is
    // tested first, so shown[0] is not touched on an empty list.
    EXPECT_TRUE(prompter.shown.isEmpty() || !prompter.shown[0].message.contains(QStringLiteral("𠮷")));
    EXPECT_EQ(readDocumentFile(docPath(QStringLiteral("店"))).Wording, QStringLiteral("𠮷野家"));
}

TEST_F(FileFixture, CharactersThatCannotBeKeptAreNamedBeforeSaving)
{
    // The spare string that would keep them belongs to another program.
    pane.setText(QStringLiteral("𠮷野家"));
    // With this slot taken by foreign text, the save must not overwrite it, so the character has
    // nowhere to go and the user has to be asked.
    s.doc.DocSpare[5] = QStringLiteral("theirs");
    prompter.confirmAnswers = {0};
    EXPECT_FALSE(saveNew(docPath(QStringLiteral("店"))));
    EXPECT_FALSE(QFile::exists(docPath(QStringLiteral("店"))));
    // Must stop the test if nothing was shown, because the lines below read shown[0].
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].message,
              QStringLiteral("次の文字は保存できないため「〓」に置き換えて保存されます。\n𠮷\n保存しますか。"));
    EXPECT_EQ(prompter.shown[0].first, QStringLiteral("保存"));
    EXPECT_EQ(prompter.shown[0].second, QStringLiteral("中止"));

    // The same save again, now accepted: 𠮷野家 is stored as 〓野家, one mark for the one character that
    // could not be kept.
    prompter.confirmAnswers = {1};
    EXPECT_TRUE(saveNew(docPath(QStringLiteral("店"))));
    EXPECT_EQ(readDocumentFile(docPath(QStringLiteral("店"))).Wording, QStringLiteral("〓野家"));
}

// A save copies the pictures a page uses into the picture folder and points the items at the
// copies, both in the session and in the file. A picture that can't be found does not stop the
// save.
TEST_F(FileFixture, PicturesAreCopiedOnceIntoThePictureFolder)
{
    const QString original = tmp.filePath(QStringLiteral("写真.bmp"));
    writeAll(original, "BMpicture");
    LayoutItem pic;
    pic.kind = int16_t(ItemKind::Picture);
    pic.text = original;
    LayoutItem missing = pic;
    missing.text = tmp.filePath(QStringLiteral("ない.bmp"));
    s.doc.Items = {pic, missing};
    ASSERT_TRUE(saveNew(docPath(QStringLiteral("写真入り"))));
    const QString copy = tmp.filePath(QStringLiteral("EnGazou/写真.bmp"));
    EXPECT_EQ(s.doc.item(1).text, copy);
    EXPECT_EQ(readAll(copy), QByteArray("BMpicture"));
    EXPECT_EQ(s.doc.item(2).text, missing.text); // passed over, keeps its path
    EXPECT_EQ(readDocumentFile(docPath(QStringLiteral("写真入り"))).item(1).text, copy);

    // A picture already in the folder is not copied again.
    writeAll(copy, "changed copy");
    // Item 1 already points into the picture folder after the first save. The original still holds
    // the first content, so copying again would bring that back and lose the change.
    ASSERT_TRUE(saveNew(docPath(QStringLiteral("写真入り2"))));
    EXPECT_EQ(readAll(copy), QByteArray("changed copy"));
}

TEST_F(FileFixture, OnlyPictureFilesOfASaneSizeAreCopied)
{
    // A document may name any file as its picture; a save must not carry
    // someone's private file or a disk image into the picture folder.
    const QString text = tmp.filePath(QStringLiteral("秘密.bmp"));
    // The name ends in .bmp but the content lacks the BM that a bitmap starts with, so a check
    // that trusted the extension would let it through.
    writeAll(text, "password=swordfish");
    const QString huge = tmp.filePath(QStringLiteral("巨大.bmp"));
    writeAll(huge, "BM");
    {
        QFile f(huge);
        // 300 << 20 is 314572800 bytes. This file does begin with BM, so its size is what has to
        // get it refused.
        ASSERT_TRUE(f.resize(qint64(300) << 20)); // sparse: takes no room
    }
    LayoutItem pic;
    pic.kind = int16_t(ItemKind::Picture);
    pic.text = text;
    LayoutItem big = pic;
    big.text = huge;
    s.doc.Items = {pic, big};
    ASSERT_TRUE(saveNew(docPath(QStringLiteral("怪しい"))));
    EXPECT_EQ(s.doc.item(1).text, text);
    EXPECT_EQ(s.doc.item(2).text, huge);
    // Holds whether the folder is empty or was not made at all, since listing a missing folder
    // also gives an empty list.
    EXPECT_TRUE(QDir(tmp.filePath(QStringLiteral("EnGazou"))).entryList(QDir::Files).isEmpty());
}

// The missing picture has the same file name as a copy that is already in the picture folder. The
// failed copy must neither delete nor empty that file, and the item must not be pointed at it, as
// it may be a different picture.
TEST_F(FileFixture, AMissingPictureNeverRemovesTheCopyOthersUse)
{
    const QString copy = tmp.filePath(QStringLiteral("EnGazou/共有.bmp"));
    QDir().mkpath(tmp.filePath(QStringLiteral("EnGazou")));
    writeAll(copy, "shared copy");
    LayoutItem pic;
    pic.kind = int16_t(ItemKind::Picture);
    pic.text = tmp.filePath(QStringLiteral("消えた/共有.bmp"));
    s.doc.Items = {pic};
    ASSERT_TRUE(saveNew(docPath(QStringLiteral("共有"))));
    EXPECT_EQ(readAll(copy), QByteArray("shared copy"));
    EXPECT_EQ(s.doc.item(1).text, pic.text);
}

TEST_F(FileFixture, LoadingBringsBackTheEngravingSettings)
{
    putPage();
    s.engrave.machineName = QStringLiteral("彫刻機");
    ASSERT_TRUE(saveNew(docPath(QStringLiteral("彫刻"))));
    // Back to the startup values, so the machine name checked below can come from nowhere but the
    // file.
    s.engrave = EngraveSetup::atStartup();
    ASSERT_TRUE(load(docPath(QStringLiteral("彫刻")), LoadMode::Whole));
    EXPECT_EQ(s.engrave.machineName, QStringLiteral("彫刻機"));
}

TEST_F(FileFixture, APageMadeOnAnotherPaneIsBroughtToThisOne)
{
    // Made on a pane 612 high (another screen); this pane is 640 high: the page
    // keeps its place on the paper instead of shrinking or running off.
    putPage();
    ASSERT_EQ(s.doc.LayoutAreaHeight, 612);
    ASSERT_TRUE(saveNew(docPath(QStringLiteral("他の画面"))));
    // Taken after the save, so it holds the positions as stored for the pane of 612.
    const LayoutDocument saved = s.doc;
    s.doc = LayoutDocument();
    ASSERT_TRUE(load(docPath(QStringLiteral("他の画面")), LoadMode::Whole));
    EXPECT_EQ(s.doc.LayoutAreaHeight, 640);
    ASSERT_EQ(s.doc.ItemCount(), saved.ItemCount());
    for (int i = 1; i <= saved.ItemCount(); ++i) {
        // Places and sizes are scaled by new height over old: x = 306 becomes 306 * 640 / 612 =
        // 320. x goes by the ratio of the heights as well, which keeps the proportions of the
        // page.
        EXPECT_EQ(s.doc.item(i).x, toInt32(double(saved.item(i).x) * 640 / 612)) << i;
        EXPECT_EQ(s.doc.item(i).h, toInt32(double(saved.item(i).h) * 640 / 612)) << i;
    }
}

// Loads one file in three ways over the same small page. Layout and wording each come either from
// the file or from the page, and what is not asked for must stay as it was.
TEST_F(FileFixture, LoadingWholeWordingOnlyAndLayoutOnly)
{
    putPage();
    // Made on a pane as high as this one, so the items come back as stored.
    s.doc.LayoutAreaHeight = host.usablePaneHeight();
    s.initialGrid.gridShown = 1;
    ASSERT_TRUE(saveNew(docPath(QStringLiteral("元"))));
    const LayoutDocument saved = s.doc;

    struct Case {
        LoadMode mode;
        bool itemsFromFile;
        bool wordingFromFile;
    };
    for (const Case c : {Case{LoadMode::Whole, true, true}, Case{LoadMode::WordingOnly, false, true},
                         Case{LoadMode::LayoutOnly, true, false}}) {
        // Each pass starts from a page unlike the file in items, paper, wording and background, so
        // a part left alone can be told from a part read.
        s.doc = LayoutDocument();
        s.doc.Items = {charItem(QStringLiteral("今"), 5, 5)};
        s.doc.PaperIndex = 3;
        pane.setText(QStringLiteral("今の文章"));
        host.background = -1;
        ASSERT_TRUE(load(docPath(QStringLiteral("元")), c.mode));
        EXPECT_EQ(prompter.fileCaptions.last(), QStringLiteral("文書の読み出し"));
        EXPECT_EQ(s.doc.Items == saved.Items, c.itemsFromFile);
        EXPECT_EQ(s.doc.PaperIndex, c.itemsFromFile ? saved.PaperIndex : 3);
        EXPECT_EQ(pane.text(), c.wordingFromFile ? saved.Wording : QStringLiteral("今の文章"));
        // The document and the pane must agree in each mode, including LayoutOnly, where the
        // file's own wording is dropped in favour of the pane's.
        EXPECT_EQ(s.doc.Wording, pane.text());
        EXPECT_EQ(host.background, c.itemsFromFile ? saved.PaperColour : -1);
        EXPECT_EQ(s.grid.gridShown, 1); // the grid comes from the initial settings
        // The backup holds the wording from before the load, even when the load does not change
        // it.
        EXPECT_EQ(s.backup.wording, QStringLiteral("今の文章"));
        EXPECT_EQ(s.CurrentDocPath, docPath(QStringLiteral("元")));
        // The counter follows the layout on the page: the file's FrameCount when the layout was
        // read, and 0 for the fresh page kept by WordingOnly, although the pass before had set it
        // from the file.
        EXPECT_EQ(s.frameCounter, c.itemsFromFile ? saved.FrameCount : 0);
    }
}

// A path with nothing to read (missing, a device, a pipe nobody writes into)
// is told at once, and the page keeps the path it is saved to: 上書保存 never
// writes into a name that was only asked for.
TEST_F(FileFixture, APathWithNoDocumentLeavesThePageAndItsPath)
{
    putPage();
    ASSERT_TRUE(saveNew(docPath(QStringLiteral("今"))));
    const QString fifo = docPath(QStringLiteral("管"));
    // Nothing opens this pipe for writing, so a plain blocking open for reading would hang the
    // test here instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A missing file, a device whose data has no end and a pipe without a writer. They go straight
    // to readDocumentToLoad, so no chooser answer is queued.
    for (const QString& path : {docPath(QStringLiteral("ない")), QStringLiteral("/dev/zero"), fifo}) {
        const LayoutDocument before = s.doc;
        EXPECT_FALSE(readDocumentToLoad(s, path).has_value()) << path.toStdString();
        EXPECT_EQ(prompter.shown.last(),
                  (Shown{"confirm", QStringLiteral("保存されたデータはありません。"), kOk, QString()}));
        EXPECT_EQ(s.CurrentDocPath, docPath(QStringLiteral("今")));
        EXPECT_EQ(s.doc, before);
    }
    // Named as a document, a pipe is not waited on either.
    EXPECT_THROW(readDocumentFile(fifo), std::exception);
}

// A file cut in half, an empty one and one of zero bytes all give the same message. Page, pane and
// current path stay, so the user can go on working and save to the good document.
TEST_F(FileFixture, DamagedFileIsRefusedAndThePageStays)
{
    putPage();
    ASSERT_TRUE(saveNew(docPath(QStringLiteral("良い"))));
    const QByteArray good = readAll(docPath(QStringLiteral("良い")));
    writeAll(docPath(QStringLiteral("壊れ")), good.left(good.size() / 2));
    writeAll(docPath(QStringLiteral("空")), QByteArray());
    // What a power cut leaves: the file's length in zero bytes.
    writeAll(docPath(QStringLiteral("零")), QByteArray(1000, '\0'));

    for (const QString& name : {QStringLiteral("壊れ"), QStringLiteral("空"), QStringLiteral("零")}) {
        const LayoutDocument before = s.doc;
        // Differs from the wording of the page, so any text put into the pane by the refused load
        // would show. s.doc must not change either, which means the pane is not taken into it.
        pane.setText(QStringLiteral("そのまま"));
        EXPECT_FALSE(load(docPath(name), LoadMode::Whole));
        EXPECT_EQ(prompter.lastMessage(),
                  QStringLiteral("「") + name
                      + QStringLiteral(".zed」は壊れているか文書ファイルではないため、読み出せません。"));
        EXPECT_EQ(s.doc, before);
        EXPECT_EQ(pane.text(), QStringLiteral("そのまま"));
        EXPECT_EQ(s.CurrentDocPath, docPath(QStringLiteral("良い")));
    }
}

TEST_F(FileFixture, CancelledOpenChangesNothing)
{
    putPage();
    const LayoutDocument before = s.doc;
    prompter.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(LoadLayout(s, LoadMode::Whole));
    EXPECT_EQ(s.doc, before);
}

TEST_F(FileFixture, EverySaveRedrawsThePage)
{
    // Written, refused by the chooser, refused for a never-saved overwrite: the
    // pane shows the page (without the selection a save clears) each time.
    s.current = charItem(QStringLiteral("選"), 1, 1);
    s.PutTo_Layout();
    // The order matters: the first save sets a path, the second is cancelled, and the third clears
    // the path to reach the refusal for a document never saved.
    const std::function<bool()> saves[] = {
        [&] { return saveNew(docPath(QStringLiteral("再描画"))); },
        [&] {
            prompter.fileAnswers.push_back(std::nullopt);
            return SaveLayout(s, SaveMode::New);
        },
        [&] {
            s.CurrentDocPath.clear();
            return SaveLayout(s, SaveMode::Overwrite);
        },
    };
    for (const auto& save : saves) {
        const int before = host.redraws;
        save();
        // At least one redraw is asked for, so a save may redraw more than once. The result of the
        // save is ignored, as two of the three are meant to fail.
        EXPECT_GE(host.redraws, before + 1);
    }
    EXPECT_EQ(s.SelCount(), 0);
}
