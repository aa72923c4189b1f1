// A document handed to the window from outside (`ramidoku FILE.zed`, a second
// start): read as 「読み出し」 reads it, after the unsaved-work question, and
// then the current document that 「上書保存」 writes back.
#include "document/document_file.h"
#include "document/document_session.h"
#include "document/layout_document.h"
#include "document/unsaved_work.h"
#include "ui/main_window/text_in_pane.h"
#include "window_fixture.h"

#include <QElapsedTimer>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Each test writes a document into the fixture's home folder, hands it over with open(), and then
// checks both the session and the prompts recorded in ask.shown.
class OpenDocument : public WindowFixture {
protected:
    QString document(const QString& name, const QString& wording)
    {
        LayoutDocument doc;
        doc.Wording = wording;
        doc.VersionText = QStringLiteral("14.00");
        const QString path = home.path() + u'/' + name;
        // EXPECT rather than ASSERT, because an ASSERT can't be used in a function that returns a
        // value. The path comes back even when the write failed.
        EXPECT_TRUE(writeDocumentFile(path, doc));
        return path;
    }
    void open(const QString& path)
    {
        w->openDocumentFromOutside(path);
        QElapsedTimer t;
        t.start();
        // Keeps calling settle() for at least 300 ms, so that work put off to the event loop is
        // done before a test looks at the window.
        while (t.elapsed() < 300)
            settle();
    }
    bool asked(const QString& message) const
    {
        // Looks for a part of the text in all prompts recorded so far. The tests here don't empty
        // the record, so a match may come from an earlier open().
        for (const Shown& s : ask.shown)
            if (s.message.contains(message))
                return true;
        return false;
    }
};

} // namespace

TEST_F(OpenDocument, BecomesTheCurrentDocumentThatOverwriteWritesBack)
{
    makeWindow();
    showAndActivate();
    const QString path = document(QStringLiteral("名札.zed"), QStringLiteral("山田太郎"));
    open(path);
    EXPECT_EQ(w->session().CurrentDocPath, path);
    EXPECT_EQ(w->txtIn()->text(), QStringLiteral("山田太郎"));
    // The title bar names the document.
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("名札 － ラミドク   Ver.")))
        << w->windowTitle().toStdString();
    EXPECT_FALSE(asked(kUnsavedOpenQuestion)) << "an unchanged page was asked about";

    w->txtIn()->setText(QStringLiteral("佐藤花子"));
    // Queued before the save, because the prompt takes its answer from this list while SaveLayout
    // runs.
    ask.confirmAnswers = {1}; // 「名札」 が上書き変更されます: はい
    ASSERT_TRUE(SaveLayout(w->session(), SaveMode::Overwrite));
    EXPECT_EQ(readDocumentFile(path).Wording, QStringLiteral("佐藤花子"));
}

TEST_F(OpenDocument, AsksAboutUnsavedWorkFirst)
{
    makeWindow();
    showAndActivate();
    const QString path = document(QStringLiteral("看板.zed"), QStringLiteral("営業中"));
    w->txtIn()->setText(QStringLiteral("書きかけ"));
    // The answers are used in order: the first for the unsaved work, the second for the question
    // that names the file.
    ask.confirmAnswers = {0, 0}; // 保存しない, then いいえ
    open(path);
    EXPECT_TRUE(asked(kUnsavedOpenQuestion));
    EXPECT_TRUE(asked(openDocumentQuestion(QStringLiteral("看板.zed"))));
    EXPECT_EQ(w->txtIn()->text(), QStringLiteral("書きかけ"));
    EXPECT_TRUE(w->session().CurrentDocPath.isEmpty());

    // The refused open left the page unsaved, so both questions come again and need two fresh
    // answers.
    ask.confirmAnswers = {0, 1}; // 保存しない, then はい
    open(path);
    EXPECT_EQ(w->txtIn()->text(), QStringLiteral("営業中"));
    EXPECT_EQ(w->session().CurrentDocPath, path);
}

TEST_F(OpenDocument, ADamagedFileLeavesThePage)
{
    makeWindow();
    showAndActivate();
    const QString good = document(QStringLiteral("良.zed"), QStringLiteral("山田太郎"));
    // A readable document comes first, so that the failed open has a path and a text it could
    // wrongly replace.
    open(good);
    const QString bad = home.path() + QStringLiteral("/壊.zed");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a document");
    f.close();
    open(bad);
    EXPECT_TRUE(asked(QStringLiteral("「壊.zed」は壊れているか文書ファイルではないため、読み出せません。")));
    EXPECT_EQ(w->session().CurrentDocPath, good);
    EXPECT_EQ(w->txtIn()->text(), QStringLiteral("山田太郎"));
}
