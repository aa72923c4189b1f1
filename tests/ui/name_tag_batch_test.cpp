// The batch name-tag job on the real main window: the command file read at
// start-up, one tag left on the page in mode "M", the batch list dialog shown,
// and the automatic print run through the print form's print command.
#include "charcode/cp932.h"
#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/name_tag_samples.h"
#include "batch/batch_list.h"
#include "print/fake_printer_system.h"
#include "ui/dialogs/frm_ikkatu_read.h"
#include "ui/dialogs/frm_insatu_settei.h"
#include "ui/dialogs/frm_meibo.h"
#include "ui/main_window/name_tag_batch.h"
#include "ui/main_window/text_in_pane.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QProcess>
#include <QRegularExpression>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QPushButton>
#include <QTemporaryFile>
#include <QSet>
#include <QTimer>

namespace ramidoku::testing {
namespace {

class NameTagBatchTest : public WindowFixture {
protected:
    FakePrinterSystem printers;

    void SetUp() override
    {
        WindowFixture::SetUp();
        const QString tags = folders.documentFolder() + QStringLiteral("/名札定型");
        QDir().mkpath(tags);
        for (const NameTagSample& t : nameTagSamples())
            ASSERT_TRUE(writeDocumentFile(tags + u'/' + t.name + QStringLiteral(".zed"), encodeDocument(t.doc).bytes));
        printers.add(QStringLiteral("Office"), a4Queue());
        InitialSettings s = InitialSettings::shipped();
        QFile ref(folders.path(kInitRefFile));
        ASSERT_TRUE(ref.open(QIODevice::WriteOnly));
        ref.write(encodeInitialSettings(s));
    }

    void start(const QString& commandLine, const QStringList& guests)
    {
        QByteArray file;
        for (const QString& g : guests)
            file += (QStringLiteral("V-") + g + QStringLiteral("#1$名札横\r\n|1|社") + g + QStringLiteral("\r\n|2|") + g
                     + QStringLiteral("\r\n|E|\r\n"))
                        .toUtf8();
        QFile f(folders.settingsFolder() + QStringLiteral("/Vevizu.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        // The job is run by the test, not by the window's first activation.
        StartupState state = StartupState::fromCommandLine(commandLine);
        state.BatchPending = false;
        w = std::make_unique<FrmZel>(folders, state, &ask);
        w->show();
        settle();
        w->session().printer.deviceName = QStringLiteral("Office");
        ask.shown.clear();
    }

    QString pageText() const
    {
        QString t;
        for (const LayoutItem& it : w->session().doc.Items)
            if (it.is(ItemKind::Char))
                t += it.text;
        return t;
    }
};

TEST_F(NameTagBatchTest, OneTagStaysOnThePageInModeM)
{
    start(QStringLiteral("Vevizu N M"), {QStringLiteral("山田")});
    EXPECT_EQ(runNameTagBatch(*w, printers), BatchJobOutcome::SingleTag);
    EXPECT_EQ(pageText(), QStringLiteral("社山田山田"));
    EXPECT_TRUE(w->txtIn()->text().startsWith(QStringLiteral("伝票番号＝V-山田,  数量＝1\r\n|1|社山田")));
    EXPECT_TRUE(ask.shown.isEmpty());
    EXPECT_TRUE(printers.jobs.isEmpty());
}

TEST_F(NameTagBatchTest, ModeAPrintsEveryTagWithoutTheDialog)
{
    start(QStringLiteral("Vevizu N A"), {QStringLiteral("甲"), QStringLiteral("乙")});
    EXPECT_EQ(runNameTagBatch(*w, printers), BatchJobOutcome::ListReady);
    ASSERT_EQ(printers.jobs.size(), 2);
    EXPECT_EQ(printers.jobs[0].queue, QStringLiteral("Office"));
    EXPECT_EQ(printers.purges, 1);
    const BatchList& list = windowBatchList(*w);
    EXPECT_TRUE(list.isPrinted(1));
    EXPECT_TRUE(list.isPrinted(2));
    EXPECT_EQ(list.current(), 1);
}

// Names beyond the code page print as written; a name with a character no
// installed face has is told before anything is printed, and its tag marked.
TEST_F(NameTagBatchTest, ATagWithACharacterNoFaceHasIsToldAndMarkedBeforePrinting)
{
    const QString none = QString::fromUcs4(U"\U0010FFFD", 1);
    start(QStringLiteral("Vevizu N A"),
          {QStringLiteral("𠮷田"), QStringLiteral("山") + none, QStringLiteral("森鷗外")});
    ask.confirmAnswers = {1, 0, 1}; // the message, then "中止" for that tag alone
    EXPECT_EQ(runNameTagBatch(*w, printers), BatchJobOutcome::ListReady);
    ASSERT_FALSE(ask.shown.isEmpty());
    EXPECT_EQ(ask.shown[0].message,
              QStringLiteral("次の名札にはどの書体にもない文字があるため、書かれたとおりには印刷されません。"
                             "これらの名札にはマークを付けました。\n2 番目：「")
                  + none + QStringLiteral("」（U+10FFFD）\n"));
    const BatchList& list = windowBatchList(*w);
    EXPECT_FALSE(list.isMarked(1));
    EXPECT_TRUE(list.isMarked(2));
    EXPECT_FALSE(list.isMarked(3));
    // The print of that tag asks again, and is left when told so.
    EXPECT_EQ(printers.jobs.size(), 2);
    EXPECT_TRUE(list.isPrinted(1));
    EXPECT_FALSE(list.isPrinted(2));
    EXPECT_TRUE(list.isPrinted(3));
}

// The printer stops half-way: the run ends with one message naming it, the
// tags sent before stay marked printed and the rest do not.
TEST_F(NameTagBatchTest, APrinterThatStopsEndsTheRunAndLeavesTheRestUnprinted)
{
    start(QStringLiteral("Vevizu N A"),
          {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")});
    printers.stopAfter = 2;
    EXPECT_EQ(runNameTagBatch(*w, printers), BatchJobOutcome::ListReady);
    EXPECT_EQ(printers.jobs.size(), 2);
    const BatchList& list = windowBatchList(*w);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(list.isPrinted(i), i <= 2) << i;
    int told = 0;
    for (const auto& m : ask.shown)
        told += m.message
                == QStringLiteral("プリンター「Office」は停止しています（Paused）。\r\n印刷は行われていません。");
    EXPECT_EQ(told, 1);
}

TEST_F(NameTagBatchTest, ModeMShowsTheListWithConfirmationPerTag)
{
    start(QStringLiteral("Vevizu N M"), {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    QStringList seen;
    // The dialog: the first entry shown; a print run whose first tag is closed
    // with "終了" at the print form and whose second stops the run; then "終了".
    std::function<void()> step;
    int round = 0;
    step = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(10, step);
            return;
        }
        auto* dialog = qobject_cast<FrmIkkatuRead*>(modal);
        // During the run the dialog waits under the print forms.
        if (dialog && !dialog->cmdIkkatuInsatu->isEnabled()) {
            QTimer::singleShot(10, step);
            return;
        }
        if (dialog) {
            seen << dialog->txtIkkatuNumb->text() + u'/' + dialog->lblTotal->text();
            EXPECT_TRUE(dialog->chkIkkatuKakunin->isChecked());
            EXPECT_FALSE(dialog->chkAutoPrinterSet->isChecked());
            if (round++ == 0) {
                QTimer::singleShot(10, step);
                dialog->cmdIkkatuInsatu->click();
            } else {
                dialog->cmdEndIkkatuRead->click();
            }
            return;
        }
        if (auto* form = qobject_cast<FrmInsatuSettei*>(modal)) {
            seen << form->lblPage()->text();
            QTimer::singleShot(10, step);
            if (form->lblPage()->text() == QStringLiteral("1/3"))
                form->cmdCancel()->click();
            else
                form->findChild<QPushButton*>(QStringLiteral("cmdIkkatuCyuusi"))->click();
        }
    };
    QTimer::singleShot(10, step);
    EXPECT_EQ(runNameTagBatch(*w, printers), BatchJobOutcome::ListReady);
    // The dialog, the form for tag 1, the form for tag 2, the dialog on tag 2.
    EXPECT_EQ(seen, QStringList(
                        {QStringLiteral("1/3"), QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("2/3")}));
    EXPECT_TRUE(printers.jobs.isEmpty());
    const BatchList& list = windowBatchList(*w);
    EXPECT_FALSE(list.isPrinted(1));
    EXPECT_FALSE(list.isPrinted(2));
}

// The text of each page of a PDF, spaces and line ends taken out.
QStringList pdfPageTexts(const QString& pdf)
{
    QStringList pages;
    for (int page = 1;; ++page) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                              QString::number(page), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            break;
        QString t = QString::fromUtf8(p.readAllStandardOutput());
        t.remove(QRegularExpression(QStringLiteral("[\\s\\f]")));
        pages << t;
    }
    return pages;
}

TEST_F(NameTagBatchTest, TheShippedSampleBatchPrintsWholeTagsFromTheWindow)
{
    // The window's pane is narrower than a 91 × 55 mm tag at the usable height
    // (the off-screen screen is 800 pixels wide), so the pane is shorter than the
    // usable height: the tags must still fill the page as the command line
    // prints them, quantities as repeated pages, into one file asked for once.
    QFile f(folders.settingsFolder() + QStringLiteral("/Vevizu.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sampleBatchCommandFile());
    f.close();
    StartupState state = StartupState::fromCommandLine(QStringLiteral("Vevizu N A"));
    state.BatchPending = false;
    w = std::make_unique<FrmZel>(folders, state, &ask);
    w->show();
    settle();
    w->session().printer.deviceName = builtInPdfPrinterName();
    ask.shown.clear();
    const QString pdf = home.filePath(QStringLiteral("tags.pdf"));
    ask.fileAnswers = {pdf};

    EXPECT_EQ(runNameTagBatch(*w, printers), BatchJobOutcome::ListReady);
    EXPECT_TRUE(ask.fileAnswers.empty());
    // Every character of each tag on its page (a vertical page's text comes
    // out in no set order).
    const auto sorted = [](QString t) {
        std::sort(t.begin(), t.end());
        return t;
    };
    QStringList pages;
    for (const QString& page : pdfPageTexts(pdf))
        pages << sorted(page);
    EXPECT_EQ(
        pages,
        QStringList({sorted(QStringLiteral("株式会社ラミドク山田太郎")), sorted(QStringLiteral("東西印刷工業佐藤花子")),
                     sorted(QStringLiteral("東西印刷工業佐藤花子")), sorted(QStringLiteral("北原商店鈴木一郎"))}));
    const BatchList& list = windowBatchList(*w);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(list.isPrinted(i)) << i;
}

TEST_F(NameTagBatchTest, TheListPrintsTagsSideBySideOnASheet)
{
    start(QStringLiteral("Vevizu N M"), {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    w->session().printer.deviceName = builtInPdfPrinterName();
    const QString pdf = home.filePath(QStringLiteral("sheet.pdf"));
    ask.fileAnswers = {pdf};
    int round = 0;
    std::function<void()> step = [&] {
        auto* dialog = qobject_cast<FrmIkkatuRead*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->cmdIkkatuInsatu->isEnabled()) {
            QTimer::singleShot(10, step);
            return;
        }
        if (round++ == 0) {
            dialog->chkIkkatuKakunin->setChecked(false);
            dialog->chkSheetPrint->setChecked(true);
            EXPECT_EQ(dialog->cboSheetStock->itemText(0), QStringLiteral("Ａ４ 余白とスペースを指定"));
            dialog->txtSheetMargins->setText(QStringLiteral("5,5,5,5"));
            dialog->txtSheetGaps->setText(QStringLiteral("2,2"));
            const std::optional<TagSheetPlan> plan = dialog->sheetPlan();
            ASSERT_TRUE(plan.has_value());
            EXPECT_EQ(plan->settings.margins[0], 5);
            EXPECT_EQ(plan->settings.gapY, 2);
            EXPECT_GT(dialog->cboSheetStock->count(), 1000);
            dialog->spnSheetSkip->setValue(1);
            QTimer::singleShot(10, step);
            dialog->cmdIkkatuInsatu->click();
        } else {
            // The PDF is there when the run ends, not only when the list is closed.
            EXPECT_EQ(pdfPageTexts(pdf).size(), 1);
            dialog->cmdEndIkkatuRead->click();
        }
    };
    QTimer::singleShot(10, step);
    EXPECT_EQ(runNameTagBatch(*w, printers), BatchJobOutcome::ListReady);
    // One A4 page with the three tags after the one label already used.
    EXPECT_TRUE(ask.fileAnswers.empty());
    const QStringList pages = pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const QString& g : {QStringLiteral("社甲"), QStringLiteral("社乙"), QStringLiteral("社丙")})
        EXPECT_TRUE(pages[0].contains(g)) << pages[0].toStdString();
    EXPECT_EQ(w->session().doc.PaperWidthMm, 91); // the tag is back on the page
    const BatchList& list = windowBatchList(*w);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(list.isPrinted(i)) << i;
}

// "シートに並べて印刷" with "印刷毎に確認して実行" ticked (the default): the
// tags go side by side on sheets, and the print form asks once for each sheet,
// not once for each tag on a page of its own. The list keeps the sheet choice.
TEST_F(NameTagBatchTest, ConfirmingEachPrintAsksOnceForEachSheet)
{
    start(QStringLiteral("Vevizu N M"), {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    QStringList forms;
    QSet<QWidget*> answered; // a form is answered once, however many steps find it open
    int round = 0;
    std::function<void()> step = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<FrmIkkatuRead*>(modal);
        if (auto* form = qobject_cast<FrmInsatuSettei*>(modal)) {
            if (answered.contains(form)) {
                QTimer::singleShot(10, step);
                return;
            }
            answered.insert(form);
            forms << form->lblPage()->text();
            QTimer::singleShot(10, step);
            form->cmdInsatuJikkou()->click();
            return;
        }
        if (!dialog || !dialog->cmdIkkatuInsatu->isEnabled()) {
            QTimer::singleShot(10, step);
            return;
        }
        if (round++ == 0) {
            EXPECT_TRUE(dialog->chkIkkatuKakunin->isChecked());
            dialog->chkSheetPrint->setChecked(true);
            dialog->txtSheetMargins->setText(QStringLiteral("5,5,5,5"));
            QTimer::singleShot(10, step);
            dialog->cmdIkkatuInsatu->click();
        } else {
            dialog->cmdEndIkkatuRead->click();
        }
    };
    QTimer::singleShot(10, step);
    EXPECT_EQ(runNameTagBatch(*w, printers), BatchJobOutcome::ListReady);
    EXPECT_EQ(forms, QStringList{QStringLiteral("シート 1")});
    ASSERT_EQ(printers.jobs.size(), 1);
    QTemporaryFile job;
    ASSERT_TRUE(job.open());
    job.write(printers.jobs.first().pdf);
    job.close();
    const QStringList pages = pdfPageTexts(job.fileName());
    ASSERT_EQ(pages.size(), 1);
    for (const QString& g : {QStringLiteral("社甲"), QStringLiteral("社乙"), QStringLiteral("社丙")})
        EXPECT_TRUE(pages[0].contains(g)) << pages[0].toStdString();
    const BatchList& list = windowBatchList(*w);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(list.isPrinted(i)) << i;

    // Opened again, the list has the sheet as it was left.
    bool checked = false;
    QString margins;
    std::function<void()> look = [&] {
        auto* dialog = qobject_cast<FrmIkkatuRead*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, look);
            return;
        }
        checked = dialog->chkSheetPrint->isChecked();
        margins = dialog->txtSheetMargins->text();
        dialog->cmdEndIkkatuRead->click();
    };
    QTimer::singleShot(10, look);
    reopenBatchList(*w, printers);
    EXPECT_TRUE(checked);
    EXPECT_EQ(margins, QStringLiteral("5,5,5,5"));
}

TEST_F(NameTagBatchTest, ATemplateOpenedFromTheLibraryFitsThePane)
{
    start(QStringLiteral(""), {});
    DocumentSession& s = w->session();
    // The file chosen as the library dialog would hand it over.
    s.libraryDialog.reset();
    ask.fileAnswers = {folders.documentFolder() + QStringLiteral("/名札定型/名札横.zed")};
    ASSERT_TRUE(LoadLayout(s, LoadMode::Whole));
    // The off-screen screen is too narrow for the tag at the usable height: the
    // pane is shorter, and the page is brought to it.
    const int32_t widthUnits = w->view().PaneWidthPx * 10;
    EXPECT_LT(w->view().PaneHeightPx, w->view().PaneAvailHeight);
    EXPECT_EQ(s.doc.LayoutAreaHeight, w->view().PaneHeightPx);
    for (const LayoutItem& it : s.doc.Items)
        EXPECT_LE(it.x + it.w, widthUnits) << it.x << '+' << it.w;
}

TEST_F(NameTagBatchTest, AfterEditingATagTheListIsReachedAgainFromTheMenu)
{
    start(QStringLiteral("Vevizu N M"), {QStringLiteral("甲"), QStringLiteral("乙")});
    QStringList seen;
    // First the run's dialog: page to tag 2 and leave it to edit; then the menu
    // entry brings the list back on the same tag, and "終了" closes it.
    std::function<void()> step = [&] {
        auto* dialog = qobject_cast<FrmIkkatuRead*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, step);
            return;
        }
        seen << dialog->txtIkkatuNumb->text() + u'/' + dialog->lblTotal->text();
        if (seen.size() == 1) {
            dialog->findChild<QPushButton*>(QStringLiteral("cmdIkkatuNext_0"))->click();
            dialog->cmdIkkatuEdit->click();
        } else {
            dialog->cmdEndIkkatuRead->click();
        }
    };
    QTimer::singleShot(10, step);
    EXPECT_EQ(runNameTagBatch(*w, printers), BatchJobOutcome::ListReady);
    EXPECT_EQ(pageText(), QStringLiteral("社乙乙"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblHintMsg"))->text(), batchListReturnHint());

    QTimer::singleShot(10, step);
    w->findChild<QAction*>(QStringLiteral("mnuIkkatuRead"))->trigger();
    EXPECT_EQ(seen, QStringList({QStringLiteral("1/2"), QStringLiteral("2/2")}));
}

TEST_F(NameTagBatchTest, ARefusalRunsTheExitCommand)
{
    start(QStringLiteral("Vevizu N M"), {});
    ask.confirmAnswers = {1, 0}; // "ＯＫ", then "いいえ" to the exit question
    EXPECT_EQ(runNameTagBatch(*w, printers), BatchJobOutcome::Ended);
    ASSERT_EQ(ask.shown.size(), 2);
    EXPECT_EQ(ask.shown[0].message, QStringLiteral("正しいデータではありません。（N=0）"));
    EXPECT_EQ(ask.shown[1].message, QStringLiteral("終了しますか？"));
}

TEST_F(NameTagBatchTest, AGuestListBecomesTagsThroughTheListDialog)
{
    start(QString(), {});
    // A list as a spreadsheet saves it, the name first and the company second.
    const QString csv = home.filePath(QStringLiteral("名簿.csv"));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cp932::encode(
                QStringLiteral("氏名,会社名,数量\r\n山田　太郎,\"株式会社\nラミドク\",2\r\n佐藤　花子,東西印刷,\r\n"))
                .bytes);
    f.close();

    QStringList seen;
    std::function<void()> step = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<FrmMeibo*>(modal)) {
            d->setTemplate(QStringLiteral("名札横"));
            d->setListFile(csv);
            seen << d->lblMeiboInfo->text();
            // Frame 1 takes the first column until the company is chosen for it.
            EXPECT_EQ(d->frameNumbers, (QList<int>{1, 2}));
            EXPECT_EQ(d->cboFrameColumn[0]->currentText(), QStringLiteral("氏名"));
            d->cboFrameColumn[0]->setCurrentIndex(d->cboFrameColumn[0]->findText(QStringLiteral("会社名")));
            d->cboFrameColumn[1]->setCurrentIndex(d->cboFrameColumn[1]->findText(QStringLiteral("氏名")));
            EXPECT_FALSE(d->picPreview->pixmap().isNull());
            QTimer::singleShot(10, step);
            d->cmdOK->click();
            return;
        }
        if (auto* list = qobject_cast<FrmIkkatuRead*>(modal)) {
            seen << list->txtIkkatuNumb->text() + u'/' + list->lblTotal->text();
            list->cmdEndIkkatuRead->click();
            return;
        }
        QTimer::singleShot(10, step);
    };
    QTimer::singleShot(10, step);
    w->findChild<QAction*>(QStringLiteral("mnuMeiboRead"))->trigger();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], QStringLiteral("2 名　列: 氏名、会社名、数量"));
    EXPECT_EQ(seen[1], QStringLiteral("1/2"));
    // The tags as the list gave them: the company in frame 1, the name in frame 2.
    const BatchList& list = windowBatchList(*w);
    ASSERT_EQ(list.count(), 2);
    EXPECT_TRUE(ask.shown.isEmpty());
}

// A list longer than the batch list holds is made and printed a list at a
// time, each list shown to be printed and the next made when asked for; no
// guest is left out.
TEST_F(NameTagBatchTest, AListLongerThanTheBatchListIsPrintedAListAtATime)
{
    start(QString(), {});
    const QString csv = home.filePath(QStringLiteral("名簿.csv"));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("会社名,氏名\n甲社,一\n乙社,二\n丙社,三\n丁社,四\n戊社,五\n").toUtf8());
    f.close();
    windowBatchList(*w).setCapacity(2);
    QStringList lists; // the entries each list dialog showed, as "count: companies"
    int printed = 0;
    std::function<void()> step = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<FrmMeibo*>(modal)) {
            d->setTemplate(QStringLiteral("名札横"));
            d->setListFile(csv);
            QTimer::singleShot(10, step);
            d->cmdOK->click();
            return;
        }
        if (auto* dialog = qobject_cast<FrmIkkatuRead*>(modal)) {
            BatchList& list = windowBatchList(*w);
            QString seen = QString::number(list.count()) + u':';
            for (int i = 1; i <= list.count(); ++i) {
                const LayoutDocument tag = *list.document(i);
                seen += tag.Items.isEmpty() ? QString() : tag.Items.toList().first().text;
            }
            lists << seen;
            // The first list is printed; the second is closed unprinted.
            if (lists.size() != 2)
                for (int i = 1; i <= list.count(); ++i, ++printed)
                    list.setFlag(i, BatchPrintedBit, true);
            QTimer::singleShot(10, step);
            dialog->cmdEndIkkatuRead->click();
            return;
        }
        QTimer::singleShot(10, step);
    };
    QTimer::singleShot(10, step);
    w->findChild<QAction*>(QStringLiteral("mnuMeiboRead"))->trigger();
    EXPECT_EQ(lists, (QStringList{QStringLiteral("2:甲乙"), QStringLiteral("2:丙丁"), QStringLiteral("1:戊")}));
    EXPECT_EQ(printed, 3);
    ASSERT_EQ(ask.shown.size(), 3);
    EXPECT_EQ(ask.shown[0].message,
              QStringLiteral("名簿の名札は 5 枚あります。一度に一括登録できるのは 2 枚までのため、"
                             "一覧に分けて登録します。一覧を印刷して閉じると、次の一覧を登録します。"));
    EXPECT_EQ(ask.shown[1].message, QStringLiteral("次の一覧に名札を登録しますか？"));
    EXPECT_EQ(ask.shown[1].first, QStringLiteral("はい"));
    EXPECT_EQ(ask.shown[2].message,
              QStringLiteral("この一覧には印刷されていない名札が 2 枚あります。次の一覧を登録すると、"
                             "この一覧は消えます。\r\n次の一覧に名札を登録しますか？"));
}

} // namespace
} // namespace ramidoku::testing
