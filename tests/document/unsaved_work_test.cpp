// The recovery copy kept after every step, offered after an abnormal end, and
// whether the page changed since it was last saved or opened.
#include "document/document_file.h"
#include "document/unsaved_work.h"
#include "support/session_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// dataDir is declared before copy because copy is built from its path, and members are built in
// the order they stand. Each test gets a fixture of its own, so a recovery file left by one test
// is not met by the next.
struct RecoveryFixture : SessionFixture {
    QTemporaryDir dataDir;
    RecoveryCopy copy{dataDir.path()};
    SavedPage saved;

    // A command that takes a step, and the window's look at the history after it.
    void addStep(const QString& ch, int x)
    {
        // The backup comes before the page is touched and SaveOp after the item and its character
        // are both in, so one undo takes the item back. noteStep is last, so the copy holds the
        // finished step.
        s.takeBackup();
        s.doc.Items.append(charItem(ch, x, 100));
        pane.setText(pane.text() + ch);
        s.SaveOp();
        copy.noteStep(s);
    }
};

// The program started again on a fresh page.
struct NextRun {
    // The prompter, the pane and the host stand before s, which is built from them and must be
    // destroyed before them.
    FakePrompter ask;
    MemoryTextPane pane;
    PageHost host;
    DocumentSession s{ask, pane, host};
};

} // namespace

TEST_F(RecoveryFixture, EveryStepAndUndoIsWrittenInTheDocumentFormat)
{
    addStep(QStringLiteral("山"), 100);
    addStep(QStringLiteral("田"), 400);
    ASSERT_TRUE(copy.exists());
    LayoutDocument kept = readDocumentFile(copy.path());
    EXPECT_EQ(kept.ItemCount(), 2);
    EXPECT_EQ(kept.Wording, QStringLiteral("山田"));

    // The look at the history is repeated after the undo and after the redo, so the item count
    // read back from the file goes 2, 1, 2.
    s.undoStep();
    copy.noteStep(s);
    kept = readDocumentFile(copy.path());
    EXPECT_EQ(kept.ItemCount(), 1);
    s.redoStep();
    copy.noteStep(s);
    EXPECT_EQ(readDocumentFile(copy.path()).ItemCount(), 2);
    // Written whole in one step: no work file is left beside it.
    EXPECT_EQ(QDir(dataDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("recovery.zed")});
}

TEST_F(RecoveryFixture, ACopyLeftBehindIsRestoredOnRequest)
{
    addStep(QStringLiteral("山"), 100);
    addStep(QStringLiteral("田"), 400);

    NextRun next;
    // Nothing is handed over from the first session: the second RecoveryCopy finds the file by the
    // directory alone, as a new start of the program has to.
    RecoveryCopy left(dataDir.path());
    // Answer 1 takes the first button of the question, 復元する, and 0 the second.
    next.ask.confirmAnswers = {1};
    SavedPage fresh;
    // The fresh page is marked before the offer, so the check at the end compares the restored
    // page with an empty one.
    fresh.mark(next.s);
    const int depth = next.s.undo.depth();
    EXPECT_TRUE(offerRecovery(next.s, left));
    ASSERT_EQ(next.ask.shown.size(), 1);
    EXPECT_EQ(next.ask.shown.first(), (Shown{QStringLiteral("confirm"), kRecoveryQuestion, QStringLiteral("復元する"),
                                             QStringLiteral("復元しない")}));
    EXPECT_EQ(next.s.doc.ItemCount(), 2);
    EXPECT_EQ(next.pane.text(), QStringLiteral("山田"));
    EXPECT_EQ(next.s.undo.depth(), depth + 1); // the restore is a step of its own
    // The restored page has not been saved.
    EXPECT_TRUE(fresh.changed(next.s));
}

TEST_F(RecoveryFixture, ARestoredPageIsTheDocumentItWas)
{
    QTemporaryDir docs;
    const QString file = docs.filePath(QStringLiteral("名札.zed"));
    // An empty document is enough here, as the file has to exist and its content is not looked at.
    // gone.zed is not written, which is what sets the third case apart from the first.
    writeDocumentFile(file, LayoutDocument());
    struct Case {
        const char* what;
        QString docPath;
        QString restoredPath;
    };
    // In the third case the copy still records gone.zed and documentPath() gives it back, but the
    // restored session gets an empty path because no such file exists. A later save then can't
    // take a vanished file for the page's own.
    const Case cases[] = {
        {"saved document", file, file},
        {"never saved", QString(), QString()},
        {"document since removed", docs.filePath(QStringLiteral("gone.zed")), QString()},
    };
    for (const Case& c : cases) {
        RecoveryCopy mine(dataDir.path());
        // The path is set before the step, because noteStep reads it from the session together
        // with the page.
        s.CurrentDocPath = c.docPath;
        addStep(QStringLiteral("山"), 100);
        mine.noteStep(s);
        // The copy itself stays a plain document file; the path lies beside it.
        EXPECT_NO_THROW(readDocumentFile(mine.path())) << c.what;
        // A page without a path leaves no path file at all, rather than an empty one.
        EXPECT_EQ(QFileInfo::exists(mine.documentPathFile()), !c.docPath.isEmpty()) << c.what;
        EXPECT_EQ(mine.documentPath(), c.docPath) << c.what;

        NextRun next;
        RecoveryCopy left(dataDir.path());
        next.ask.confirmAnswers = {1};
        ASSERT_TRUE(offerRecovery(next.s, left)) << c.what;
        EXPECT_EQ(next.s.CurrentDocPath, c.restoredPath) << c.what;
        // Removing the copy takes the path file with it, so a path from this case can't turn up in
        // the next, which may have none.
        left.remove();
        EXPECT_FALSE(QFileInfo::exists(left.documentPathFile())) << c.what;
    }
    // A save between steps gives the page its path at the next look.
    RecoveryCopy mine(dataDir.path());
    s.CurrentDocPath.clear();
    addStep(QStringLiteral("田"), 400);
    mine.noteStep(s);
    EXPECT_TRUE(mine.documentPath().isEmpty());
    s.CurrentDocPath = file;
    // No step is taken between the two looks. The path alone has changed, and noteStep must still
    // write it down.
    mine.noteStep(s);
    EXPECT_EQ(mine.documentPath(), file);
}

TEST_F(RecoveryFixture, ACopyDeclinedIsRemovedAndTheFreshPageStays)
{
    addStep(QStringLiteral("山"), 100);
    NextRun next;
    RecoveryCopy left(dataDir.path());
    next.ask.confirmAnswers = {0};
    EXPECT_FALSE(offerRecovery(next.s, left));
    EXPECT_EQ(next.s.doc.ItemCount(), 0);
    EXPECT_FALSE(left.exists());
    // Nothing left: nothing is asked.
    EXPECT_FALSE(offerRecovery(next.s, left));
    // The count is still the one question of the first call, so the second returned without
    // asking.
    EXPECT_EQ(next.ask.shown.size(), 1);
}

TEST_F(RecoveryFixture, ADamagedCopyIsSaidAndRemoved)
{
    // The bytes go straight to the copy's path, past noteStep, so the copy exists but can't be
    // read as a document.
    QFile f(copy.path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a document");
    // Closing flushes the bytes to disk, where the offer has to find them.
    f.close();
    EXPECT_FALSE(offerRecovery(s, copy));
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("作業中だった文書の控えが壊れているため、復元できません。"));
    EXPECT_FALSE(copy.exists());
}

TEST_F(RecoveryFixture, ChangesCountFromTheLastSaveOrOpen)
{
    QTemporaryDir docs;
    s.folders.documentFolder = docs.path();
    // The first mark sets the empty page as the state later calls of changed compare with.
    saved.mark(s);
    EXPECT_FALSE(saved.changed(s));
    addStep(QStringLiteral("山"), 100);
    EXPECT_TRUE(saved.changed(s));

    // This is the name the file dialog of the save gives back.
    prompter.fileAnswers = {docs.filePath(QStringLiteral("a.zed"))};
    ASSERT_TRUE(SaveLayout(s, SaveMode::New));
    saved.mark(s); // as the window does after a save or an open
    EXPECT_FALSE(saved.changed(s));
    // Selecting is no change.
    s.doc.Items[0].selected = 1;
    EXPECT_FALSE(saved.changed(s));
    // The wording alone is.
    pane.setText(QStringLiteral("山川"));
    EXPECT_TRUE(saved.changed(s));
    // Putting the old wording back makes the page unchanged again, so the answer comes from
    // comparing content, not from a flag raised at the first edit.
    pane.setText(QStringLiteral("山"));
    EXPECT_FALSE(saved.changed(s));
    // The save before printing keeps only a work copy: still unsaved.
    addStep(QStringLiteral("田"), 400);
    // The save succeeds, yet mark is not called after it, so the page is still compared with the
    // one that held 山 alone.
    ASSERT_TRUE(SaveLayout(s, SaveMode::LastFile));
    EXPECT_TRUE(saved.changed(s));
}

TEST_F(RecoveryFixture, EndingAsksAndOffersToSaveUnsavedWork)
{
    QTemporaryDir docs;
    s.folders.documentFolder = docs.path();
    const Shown end{QStringLiteral("confirm"), kEndQuestion, QStringLiteral("はい"), QStringLiteral("いいえ")};
    const Shown unsaved{QStringLiteral("confirm"), kUnsavedQuestion, QStringLiteral("保存して終了"),
                        QStringLiteral("保存しない")};
    struct Case {
        const char* what;
        bool changed;
        // Answers are used in the order the questions come: {0, 1} declines the save and then
        // agrees to end, {0, 0} declines both and the program stays open.
        std::deque<int> answers;
        // No value stands for a file dialog called off. In the cases that reach no file dialog it
        // simply goes unused.
        std::optional<QString> file;
        bool ends;
        QList<Shown> asked;
    };
    const QString target = docs.filePath(QStringLiteral("end.zed"));
    const Case cases[] = {
        {"unchanged, yes", false, {1}, std::nullopt, true, {end}},
        {"unchanged, no", false, {0}, std::nullopt, false, {end}},
        {"saved first", true, {1}, target, true, {unsaved}},
        {"save called off", true, {1}, std::nullopt, false, {unsaved}},
        {"not saved, yes", true, {0, 1}, std::nullopt, true, {unsaved, end}},
        {"not saved, no", true, {0, 0}, std::nullopt, false, {unsaved, end}},
    };
    for (const Case& c : cases) {
        // Each case starts from an emptied and marked page without a path, so what an earlier case
        // added or saved doesn't count as a change here.
        s.doc = LayoutDocument();
        pane.setText(QString());
        s.CurrentDocPath.clear();
        saved.mark(s);
        if (c.changed)
            addStep(QStringLiteral("山"), 100);
        // Cleared after the step, so the list compared below holds just the questions of
        // confirmProgramEnd.
        prompter.shown.clear();
        prompter.confirmAnswers = c.answers;
        prompter.fileAnswers = {c.file};
        EXPECT_EQ(confirmProgramEnd(s, saved), c.ends) << c.what;
        EXPECT_EQ(prompter.shown, c.asked) << c.what;
        if (c.file) {
            EXPECT_EQ(readDocumentFile(*c.file).ItemCount(), 1) << c.what;
            // The test doesn't mark the page after the save, so it is confirmProgramEnd that has
            // to do it through the SavedPage it is given.
            EXPECT_FALSE(saved.changed(s)) << c.what;
        }
    }
}

TEST_F(RecoveryFixture, ANewPageAsksAsEndingDoes)
{
    QTemporaryDir docs;
    s.folders.documentFolder = docs.path();
    const Shown again{QStringLiteral("confirm"), kNewPageQuestion, QStringLiteral("はい"), QStringLiteral("いいえ")};
    const Shown unsaved{QStringLiteral("confirm"), kUnsavedNewPageQuestion, QStringLiteral("保存して新規作成"),
                        QStringLiteral("保存しない")};
    // The text is spelled out once because the cases below have the constant on both sides of the
    // comparison and would pass with any wording.
    EXPECT_EQ(kUnsavedNewPageQuestion,
              QStringLiteral(
                  "レイアウトまたはテキストが変更されていて、保存されていません。\r\n保存してから新規作成しますか？"));
    struct Case {
        const char* what;
        bool changed;
        std::deque<int> answers;
        std::optional<QString> file;
        bool goesOn;
        QList<Shown> asked;
    };
    const QString target = docs.filePath(QStringLiteral("new.zed"));
    // The first row is where this differs from ending: an unchanged page goes on without a
    // question, while ending asks even then. The other rows follow the same order, the save first
    // and the plain question after it is declined.
    const Case cases[] = {
        {"unchanged: no question", false, {}, std::nullopt, true, {}},
        {"saved first", true, {1}, target, true, {unsaved}},
        {"save called off", true, {1}, std::nullopt, false, {unsaved}},
        {"not saved, yes", true, {0, 1}, std::nullopt, true, {unsaved, again}},
        {"not saved, no", true, {0, 0}, std::nullopt, false, {unsaved, again}},
    };
    for (const Case& c : cases) {
        s.doc = LayoutDocument();
        pane.setText(QString());
        s.CurrentDocPath.clear();
        saved.mark(s);
        if (c.changed)
            addStep(QStringLiteral("山"), 100);
        prompter.shown.clear();
        prompter.confirmAnswers = c.answers;
        prompter.fileAnswers = {c.file};
        // The result tells whether a new page may be started. A save called off gives false, so
        // the page that could not be saved is kept.
        EXPECT_EQ(confirmNewPage(s, saved), c.goesOn) << c.what;
        EXPECT_EQ(prompter.shown, c.asked) << c.what;
        if (c.file) {
            // One item in the file shows that the page was written before anything could empty it.
            EXPECT_EQ(readDocumentFile(*c.file).ItemCount(), 1) << c.what;
        }
    }
}
