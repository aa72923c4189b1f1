// The "　名刺作成" menu on the real window: the card masters, the "名刺配列"
// question, the paper dialog shown modally, and frmTensyaZenmen.
#include "ui/window_fixture.h"
#include "ui/dialogs/frm_tensya_zenmen.h"
#include "ui/dialogs/frm_yousi_settei.h"
#include "ui/dialogs/frm_insatu_settei.h"
#include "ui/dialogs/stock_sheet_dialog.h"
#include "sheets/label_stock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <cmath>
#include <QTimer>
#include <functional>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Answers the modal windows as they come up, one step for each, in order. A
// dialog that is hidden and shown again counts as coming up again.
class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget* modal)>;
    // Polling starts at construction, so a script has to exist before the command that opens its
    // dialogs is triggered. The dialogs run modally and the trigger call comes back only once they
    // are closed. The script must also outlive that call.
    explicit ModalScript(QList<Step> steps) : steps_(std::move(steps))
    {
        timer_.setInterval(10);
        // Each tick answers at most one dialog. It does nothing while no modal window is up, while
        // the one on top was already answered, or once the steps are used up, so a dialog beyond
        // the last step stays open.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last_ || next_ >= steps_.size())
                return;
            // Marked before the step runs, because the step usually closes the dialog, and the
            // Hide event that this causes must find last_ already set in order to clear it.
            last_ = modal;
            // A dialog that comes up twice is given the filter twice. Qt keeps a single entry for
            // the same filter object and only moves it to the front, so eventFilter still runs
            // once per event.
            modal->installEventFilter(this);
            // The count moves on before the step is called, so done() includes a step that stopped
            // early at a failed ASSERT. It tells how many dialogs came up, not how many were
            // answered as intended.
            const Step step = steps_.at(next_++);
            step(modal);
        });
        timer_.start();
    }
    int done() const { return next_; }

protected:
    // Forgetting the dialog when it hides is what lets the same object be answered again on its
    // next showing, as happens with frmTensyaZenmen between 実行 and 確定.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == last_ && (e->type() == QEvent::Hide || e->type() == QEvent::Destroy))
            last_ = nullptr;
        // False passes the event on, so the dialog still handles its own hiding.
        return false;
    }

private:
    QList<Step> steps_;
    QTimer timer_;
    // Holds only the dialog answered latest and is compared, not dereferenced. When a nested
    // dialog closes, the one beneath it therefore counts as new although it was never hidden, and
    // takes the next step.
    QObject* last_ = nullptr;
    int next_ = 0;
};

// Finds the button by object name among all descendants. A failed ASSERT_NE leaves only this
// helper, not its caller, so a wrong name shows up as a failure while the dialog stays open.
void click(QWidget* parent, const QString& name)
{
    auto* b = parent->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    b->click();
}

class CardSheetWindowTest : public WindowFixture {
protected:
    // Transcript of the dialogs in the order they came up: a message box adds its title and its
    // text, the settings dialog adds one entry on 確定, and a test's own step may add more. Tests
    // compare it whole, from an offset, or by its last entry.
    QStringList seen;

    void SetUp() override
    {
        WindowFixture::SetUp();
        makeWindow();
    }
    void trigger(const QString& name)
    {
        QAction* a = w->findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        a->trigger();
    }
    // A landscape card master holding two characters.
    void landscapeMaster()
    {
        trigger(QStringLiteral("mnuYokoMeishiLayout"));
        DocumentSession& s = w->session();
        for (int i = 0; i < 2; ++i) {
            LayoutItem it;
            it.kind = int16_t(ItemKind::Char);
            it.text = QStringLiteral("名");
            it.fontName = QStringLiteral("ＭＳ 明朝");
            // The two characters stand side by side from the card's top left corner, at x = 0 and
            // x = 300. With the first at the origin, the position of item 1 after arranging is
            // also the position of the first copy.
            it.x = 300 * i;
            it.y = 0;
            it.w = it.h = 300;
            it.ownerTable = -1;
            s.current = it;
            s.PutTo_Layout();
        }
        s.SaveOp();
    }
    ModalScript::Step answer(QMessageBox::StandardButton button)
    {
        // Only builds the step; the body runs later from the script's timer, which is why the
        // button is captured by value.
        return [this, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            seen << box->windowTitle() << box->text();
            box->button(button)->click();
        };
    }
    // Builds a step for one showing of frmTensyaZenmen: note whether 確定 is offered, let the test
    // change or read the fields, then press the named button.
    ModalScript::Step settings(const QString& button, const std::function<void(FrmTensyaZenmen*)>& set = {})
    {
        return [this, button, set](QWidget* modal) {
            auto* d = qobject_cast<FrmTensyaZenmen*>(modal);
            ASSERT_NE(d, nullptr) << modal->objectName().toStdString();
            // Written before set runs, so entries that set adds to seen come after this one.
            // isVisibleTo asks about the button relative to the dialog, whatever the state of the
            // dialog itself.
            seen << (d->cmdOK[2]->isVisibleTo(d) ? QStringLiteral("確定 shown") : QStringLiteral("確定 hidden"));
            if (set)
                set(d);
            click(d, button);
        };
    }
};

} // namespace

TEST_F(CardSheetWindowTest, SettingsDialogOpensOnItsDefaults)
{
    // The dialog is built but not shown, so the checks below use isVisibleTo(&d); isVisible()
    // would be false for every child here.
    FrmTensyaZenmen d(w.get(), true);
    EXPECT_EQ(d.objectName(), QStringLiteral("frmTensyaZenmen"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("名刺配列の設定"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.cboTensyaMirgin[i]->objectName(), QStringLiteral("cboTensyaMirgin_%1").arg(i));
        EXPECT_EQ(d.cboTensyaMirgin[i]->currentText(), QStringLiteral("10"));
        EXPECT_EQ(d.cboTensyaMirgin[i]->count(), 101);
    }
    EXPECT_EQ(d.cboYokoSpace->currentText(), QStringLiteral("0"));
    EXPECT_EQ(d.cboTateSpace->currentText(), QStringLiteral("0"));
    // The entry at index 100 reads "100", so at this end of the list the index equals the value.
    EXPECT_EQ(d.cboTateSpace->itemText(100), QStringLiteral("100"));
    EXPECT_EQ(d.chkTensyaSikiriSen->text(), QStringLiteral("コピー間に仕切り線を入れる"));
    EXPECT_TRUE(d.chkTensyaSikiriSen->isChecked());
    EXPECT_TRUE(d.optTensenSikiri->isChecked());
    EXPECT_EQ(d.optJissenSikiri->text(), QStringLiteral("実線"));
    EXPECT_EQ(d.optTensenSikiri->text(), QStringLiteral("点線"));
    EXPECT_EQ(d.cmdOK[1]->text(), QStringLiteral("実行"));
    EXPECT_EQ(d.cmdOK[2]->text(), QStringLiteral("確定"));
    EXPECT_EQ(d.cmdTensyaCancel->text(), QStringLiteral("中止"));
    EXPECT_FALSE(d.cmdOK[2]->isVisibleTo(&d));
    // A caption may be a label or the title of a group box, so both kinds are searched and a match
    // in either is enough.
    for (const char* caption : {"用紙余白", "左", "上", "右", "下", "原稿間スペース", "横", "縦", "仕切り線", "mm"}) {
        bool found = false;
        for (const QLabel* l : d.findChildren<QLabel*>())
            found = found || l->text() == QString::fromUtf8(caption);
        for (const QGroupBox* g : d.findChildren<QGroupBox*>())
            found = found || g->title() == QString::fromUtf8(caption);
        EXPECT_TRUE(found) << caption;
    }
    // The style frame is there only while lines are wanted.
    EXPECT_TRUE(d.fraSikiri->isVisibleTo(&d));
    d.chkTensyaSikiriSen->setChecked(false);
    EXPECT_FALSE(d.fraSikiri->isVisibleTo(&d));
    d.chkTensyaSikiriSen->setChecked(true);
    EXPECT_TRUE(d.fraSikiri->isVisibleTo(&d));

    // 12.5 shows that a typed fraction reaches settings() unrounded, and that index 2 lands in the
    // third margin. The emptied space box below must read as 0.
    d.cboTensyaMirgin[2]->setCurrentText(QStringLiteral("12.5"));
    d.cboYokoSpace->setCurrentText(QStringLiteral("5"));
    d.cboTateSpace->setCurrentText(QString());
    d.optJissenSikiri->setChecked(true);
    const CardSheetSettings st = d.settings();
    EXPECT_EQ(st.margins, (std::array<double, 4>{10, 10, 12.5, 10}));
    EXPECT_EQ(st.gapX, 5);
    EXPECT_EQ(st.gapY, 0);
    EXPECT_TRUE(st.cutLines);
    EXPECT_EQ(st.lineStyle, CutLineStyle::Solid);
}

TEST_F(CardSheetWindowTest, ToolTipsOnlyWhenTheSettingsAskForThem)
{
    // The constructor's second argument decides whether the tips are set. Indexes 0 and 3 of the
    // margin boxes carry the tips for left and bottom.
    FrmTensyaZenmen with(w.get(), true);
    EXPECT_EQ(with.cboTensyaMirgin[0]->toolTip(), QStringLiteral("用紙余白（左）"));
    EXPECT_EQ(with.cboTensyaMirgin[3]->toolTip(), QStringLiteral("用紙余白（下）"));
    EXPECT_EQ(with.cboYokoSpace->toolTip(), QStringLiteral("コピー間スペース（横方向）"));
    EXPECT_EQ(with.cboTateSpace->toolTip(), QStringLiteral("コピー間スペース（縦方向）"));
    EXPECT_EQ(with.chkTensyaSikiriSen->toolTip(), QStringLiteral("切り取り用の線を印刷"));
    EXPECT_EQ(with.optJissenSikiri->toolTip(), QStringLiteral("実線で印刷"));
    EXPECT_EQ(with.optTensenSikiri->toolTip(), QStringLiteral("点線で印刷"));
    EXPECT_EQ(with.cmdTensyaCancel->toolTip(), QStringLiteral("配置を中止し名刺原稿レイアウトに戻る"));
    EXPECT_EQ(with.cmdOK[1]->toolTip(), QStringLiteral("上記の設定で名刺原稿を配置する"));
    EXPECT_EQ(with.cmdOK[2]->toolTip(), QStringLiteral("配置を確定する"));
    FrmTensyaZenmen without(w.get(), false);
    EXPECT_TRUE(without.cboTensyaMirgin[0]->toolTip().isEmpty());
    EXPECT_TRUE(without.cmdOK[1]->toolTip().isEmpty());
}

TEST_F(CardSheetWindowTest, CardMastersStartAnEmptyCardPageWithTheHint)
{
    // One item put straight into the document makes the page count as unsaved work, which is what
    // brings up the two questions answered below.
    w->session().doc.Items = {LayoutItem{}};
    // The page was never saved: "保存しない", then "はい".
    ask.confirmAnswers = {0, 1};
    trigger(QStringLiteral("mnuYokoMeishiLayout"));
    DocumentSession& s = w->session();
    EXPECT_EQ(ask.shown.size(), 2);
    EXPECT_EQ(s.doc.ItemCount(), 0);
    EXPECT_EQ(s.doc.PaperIndex, 0);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblCurYousiSize"))->text(),
              QStringLiteral("用紙サイズ　　名刺（横） 91mm X 55mm"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblHintMsg"))->text(),
              QStringLiteral("① 名刺の原稿を作成して下さい。\n文章、画像、図形 を描画できます。\n"
                             "作成後に「名刺作成」メニューの「原稿を配列」をクリックして下さい。"));
    // The portrait card is paper index 1, the landscape one index 0. Later tests rely on index 0
    // to recognise that the master is back.
    trigger(QStringLiteral("mnuTateMeishiLayout"));
    EXPECT_EQ(s.doc.PaperIndex, 1);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblCurYousiSize"))->text(),
              QStringLiteral("用紙サイズ　　名刺（縦） 55mm X 91mm"));
    // The pane takes the card's proportions.
    EXPECT_LT(w->view().PaneWidthPx, w->view().PaneHeightPx);
}

TEST_F(CardSheetWindowTest, ArrangedOnA4ThenConfirmed)
{
    showAndActivate();
    landscapeMaster();
    // Read after the master is built, so the comparison below counts only what the arranging adds.
    const int depth = w->session().undo.depth();
    // 実行 lays the cards out and the dialog comes back with 確定 now visible, so one command needs
    // two settings steps after the question.
    ModalScript script(
        {answer(QMessageBox::Yes), settings(QStringLiteral("cmdOK_1")), settings(QStringLiteral("cmdOK_2"))});
    trigger(QStringLiteral("mnuMeishiAutoHairetu"));
    EXPECT_EQ(script.done(), 3);
    EXPECT_EQ(seen,
              (QStringList{
                  QStringLiteral("名刺配列"),
                  QStringLiteral("名刺原稿をＡ４用紙に配列します。\n他の用紙サイズに出力する場合は「いいえ」を選択。"),
                  QStringLiteral("確定 hidden"), QStringLiteral("確定 shown")}));
    DocumentSession& s = w->session();
    EXPECT_EQ(s.doc.PaperIndex, 10);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblCurYousiSize"))->text(),
              QStringLiteral("用紙サイズ　　Ａ４(縦) 210mm X 297mm"));
    // With 10 mm margins A4 leaves 190 × 277 mm, room for 2 columns of 91 mm and 5 rows of 55 mm:
    // 10 copies of 2 items. The cut lines are one more than the columns and one more than the
    // rows, 3 and 6, which makes 29 items.
    EXPECT_EQ(s.doc.ItemCount(), 2 * 10 + 3 + 6);
    // Paper change, copies and cut lines together are a single undo step, although the user went
    // through two showings of the dialog.
    EXPECT_EQ(s.undo.depth(), depth + 1);
    // Nothing temporary may outlive the command: drawing is no longer suppressed, no override
    // cursor is left, and the settings dialog is no longer a child of the window.
    EXPECT_EQ(w->view().DrawSuppress, 0);
    EXPECT_EQ(w->DialogState, 3);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w->findChild<FrmTensyaZenmen*>(), nullptr);
    // The first copy sits 10 mm in from the sheet's left and top edges.
    const double mmPerUnit = 210.0 / (w->view().PaneWidthPx * 10.0);
    // Items are numbered from 1. Their coordinates are tenths of a pane pixel, so a pane 700
    // pixels wide would span 7000 units, or 0.03 mm for each unit.
    EXPECT_NEAR(s.doc.item(1).x * mmPerUnit, 10.0, 0.1);
    EXPECT_NEAR(s.doc.item(1).y * mmPerUnit, 10.0, 0.1);
    // Undo brings the master back.
    trigger(QStringLiteral("mnuUndo_0"));
    EXPECT_EQ(s.doc.PaperIndex, 0);
    EXPECT_EQ(s.doc.ItemCount(), 2);
}

TEST_F(CardSheetWindowTest, OnBoughtStockChosenFromTheSearchableList)
{
    showAndActivate();
    landscapeMaster();
    QStringList offered;
    bool spacesOff = false, linesOff = false;
    ModalScript script({answer(QMessageBox::Yes),
                        settings(QStringLiteral("cmdOK_1"),
                                 [&](FrmTensyaZenmen* d) {
                                     // Hisago ELM004: 2 × 3 labels of 105 × 99 mm, edge to edge.
                                     d->txtStockSearch->setText(QStringLiteral("hisago elm004"));
                                     // Filtering leaves the manual entry at index 0, so the single
                                     // match is at index 1. The states are copied into locals here
                                     // because the dialog is gone by the time they are checked.
                                     for (int i = 0; i < d->cboStock->count(); ++i)
                                         offered << d->cboStock->itemText(i);
                                     d->cboStock->setCurrentIndex(1);
                                     spacesOff = !d->cboYokoSpace->isEnabled();
                                     linesOff = !d->chkTensyaSikiriSen->isChecked();
                                 }),
                        settings(QStringLiteral("cmdOK_2"))});
    trigger(QStringLiteral("mnuMeishiAutoHairetu"));
    EXPECT_EQ(script.done(), 3);
    // An ASSERT, since the next lines index into the list.
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0], QStringLiteral("手入力（余白とスペースを指定）"));
    EXPECT_TRUE(offered[1].startsWith(QStringLiteral("Hisago ELM004　105 × 99 mm　6面"))) << offered[1].toStdString();
    EXPECT_TRUE(spacesOff);
    EXPECT_TRUE(linesOff);
    DocumentSession& s = w->session();
    EXPECT_EQ(s.doc.PaperIndex, 10);
    // Six labels with two items each and no cut lines, because choosing the stock cleared their
    // check box. Any line drawn would raise the count above 12.
    ASSERT_EQ(s.doc.ItemCount(), 2 * 6);
    // Each 91 × 55 mm copy centred on its label: 7 mm in, 22 mm down.
    const double mmPerUnit = 210.0 / (w->view().PaneWidthPx * 10.0);
    // The offsets are half of what the card leaves free on its label: (105 - 91) / 2 = 7 and (99 -
    // 55) / 2 = 22.
    EXPECT_NEAR(s.doc.item(1).x * mmPerUnit, 7.0, 0.2);
    EXPECT_NEAR(s.doc.item(1).y * mmPerUnit, 22.0, 0.2);
    // Item 3 is the first character of the second copy, since each copy has two items. Finding it
    // one label width to the right, at 112 mm, shows that copies run across the row before going
    // down.
    EXPECT_NEAR(s.doc.item(3).x * mmPerUnit, 105 + 7.0, 0.2);
}

TEST_F(CardSheetWindowTest, OtherPaperThroughTheModalPaperDialogThenCancelled)
{
    showAndActivate();
    landscapeMaster();
    bool suppressed = false;
    bool modal = false;
    // Answering いいえ puts the paper dialog between the question and the settings, hence four steps.
    // The last one cancels after the layout has already been made on the chosen paper.
    ModalScript script({answer(QMessageBox::No),
                        [&](QWidget* m) {
                            auto* paper = qobject_cast<FrmYousiSettei*>(m);
                            ASSERT_NE(paper, nullptr);
                            modal = paper->isModal() || paper->windowModality() != Qt::NonModal;
                            // Sampled while the paper dialog is open; the flag must be set then
                            // and cleared again by the end of the command.
                            suppressed = w->paperSuppress;
                            paper->cboPSize()->setCurrentIndex(17);
                            paper->cmdOk()->click();
                        },
                        settings(QStringLiteral("cmdOK_1"),
                                 [](FrmTensyaZenmen* d) { d->cboYokoSpace->setCurrentText(QStringLiteral("3")); }),
                        settings(QStringLiteral("cmdTensyaCancel"), [&](FrmTensyaZenmen* d) {
                            // The values chosen before stay while the command runs.
                            seen << d->cboYokoSpace->currentText();
                            // The document itself is already on paper 17 while 確定 is still
                            // pending, so cancelling has to restore it and not merely close the
                            // dialog.
                            seen << QString::number(w->session().doc.PaperIndex);
                        })});
    trigger(QStringLiteral("mnuMeishiAutoHairetu"));
    EXPECT_EQ(script.done(), 4);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(suppressed);
    EXPECT_FALSE(w->paperSuppress);
    // mid(2) skips the title and text of the question, which this test does not check.
    EXPECT_EQ(seen.mid(2), (QStringList{QStringLiteral("確定 hidden"), QStringLiteral("確定 shown"),
                                        QStringLiteral("3"), QStringLiteral("17")}));
    DocumentSession& s = w->session();
    EXPECT_EQ(s.doc.PaperIndex, 0);
    EXPECT_EQ(s.doc.ItemCount(), 2);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblCurYousiSize"))->text(),
              QStringLiteral("用紙サイズ　　名刺（横） 91mm X 55mm"));
    EXPECT_EQ(w->DialogState, 1);
    EXPECT_EQ(w->findChild<FrmTensyaZenmen*>(), nullptr);
}

TEST_F(CardSheetWindowTest, SettingsStartFromTheDefaultsOnTheNextCommand)
{
    showAndActivate();
    landscapeMaster();
    // Changes a margin to 20 and cancels, which ends the command. The next command must offer 10
    // again: values last from one showing to the next within a command, not from one command to
    // another.
    ModalScript first({answer(QMessageBox::Yes), settings(QStringLiteral("cmdTensyaCancel"), [](FrmTensyaZenmen* d) {
                           d->cboTensyaMirgin[0]->setCurrentText(QStringLiteral("20"));
                       })});
    trigger(QStringLiteral("mnuMeishiAutoHairetu"));
    // The first script still exists and its timer still ticks, but its two steps are used up, so
    // it leaves these dialogs to the second one.
    ModalScript second({answer(QMessageBox::Yes),
                        settings(QStringLiteral("cmdTensyaCancel"),
                                 [this](FrmTensyaZenmen* d) { seen << d->cboTensyaMirgin[0]->currentText(); })});
    trigger(QStringLiteral("mnuMeishiAutoHairetu"));
    EXPECT_EQ(second.done(), 2);
    EXPECT_EQ(seen.last(), QStringLiteral("10"));
}

TEST_F(CardSheetWindowTest, CancelledQuestionChangesNothing)
{
    showAndActivate();
    landscapeMaster();
    const int depth = w->session().undo.depth();
    ModalScript script({answer(QMessageBox::Cancel)});
    trigger(QStringLiteral("mnuMeishiAutoHairetu"));
    EXPECT_EQ(script.done(), 1);
    EXPECT_EQ(w->session().doc.PaperIndex, 0);
    EXPECT_EQ(w->session().doc.ItemCount(), 2);
    // An unchanged depth shows that cancelling adds no empty undo step.
    EXPECT_EQ(w->session().undo.depth(), depth);
}

namespace {

// The page of a PDF as pixels, at `dpi`.
QImage renderPdf(const QString& pdf, int dpi)
{
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                           QStringLiteral("-singlefile"), pdf, pdf});
    // EXPECT rather than ASSERT, because a googletest ASSERT returns without a value and cannot be
    // used in a function that returns an image.
    EXPECT_TRUE(ppm.waitForFinished(60000));
    return QImage(pdf + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// Whether there is ink within a pixel of (x, y) mm.
bool inkNear(const QImage& page, double pxPerMm, double xMm, double yMm)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // Clamping keeps points at the paper's edge inside the image. It needs an image with
            // at least one pixel, as the upper bound is the width less one.
            const int x = qBound(0, int(std::lround(xMm * pxPerMm)) + dx, page.width() - 1);
            const int y = qBound(0, int(std::lround(yMm * pxPerMm)) + dy, page.height() - 1);
            if (qGray(page.pixel(x, y)) < 128)
                return true;
        }
    return false;
}

} // namespace

// 「用紙の登録…」: a sheet typed in from its packet, refused while its labels
// overlap, registered into the user's stock folder and offered at once; then
// 「位置合わせ用紙を印刷」 prints its outlines through the print form, on the
// "PDF" printer here, where the sheet says they are.
TEST_F(CardSheetWindowTest, AUsersOwnSheetIsRegisteredAndItsAlignmentPagePrinted)
{
    showAndActivate();
    landscapeMaster();
    const QString pdf = home.filePath(QStringLiteral("位置合わせ.pdf"));
    // Queued in advance as the answer to the file question that printing to PDF asks.
    ask.fileAnswers.push_back(pdf);
    QString overlapping, chosen, note;
    bool registerOffered = false, alignmentOffered = false;
    ModalScript script({answer(QMessageBox::Yes),
                        // A button that opens a dialog of its own is pressed once this step is
                        // done, so that the dialog is the next step's.
                        [&](QWidget* modal) {
                            auto* d = qobject_cast<FrmTensyaZenmen*>(modal);
                            ASSERT_NE(d, nullptr);
                            registerOffered = d->cmdStockRegister->isVisibleTo(d);
                            QTimer::singleShot(0, d->cmdStockRegister, &QPushButton::click);
                        },
                        [&](QWidget* modal) {
                            auto* d = qobject_cast<StockSheetDialog*>(modal);
                            ASSERT_NE(d, nullptr) << modal->objectName().toStdString();
                            EXPECT_EQ(d->windowTitle(), QStringLiteral("用紙の登録"));
                            d->txtMaker->setText(QStringLiteral("自社"));
                            d->txtPart->setText(QStringLiteral("名刺 8面"));
                            // No label size is entered, so the 91 × 55 mm already in the dialog
                            // applies. Two columns from 14 mm end at 196 mm and touch each other;
                            // four rows from 20 mm at a pitch of 65 mm end at 270 mm, so the sheet
                            // fits A4.
                            d->spnColumns->setValue(2);
                            d->spnRows->setValue(4);
                            d->spnLeft->setValue(14);
                            d->spnTop->setValue(20);
                            d->spnPitchX->setValue(91);
                            d->spnPitchY->setValue(50); // less than the 55 mm labels
                            overlapping = d->lblProblem->text();
                            EXPECT_FALSE(d->cmdRegister->isEnabled());
                            // 65 mm leaves a gap of 10 mm between rows, so the message has to
                            // disappear and the button to come alive at once, without reopening
                            // the dialog.
                            d->spnPitchY->setValue(65);
                            EXPECT_TRUE(d->cmdRegister->isEnabled());
                            EXPECT_EQ(d->lblProblem->text(), QString());
                            click(d, QStringLiteral("cmdRegister"));
                        },
                        [&](QWidget* modal) {
                            auto* d = qobject_cast<FrmTensyaZenmen*>(modal);
                            ASSERT_NE(d, nullptr);
                            // Back in the settings dialog after registering: the new sheet must
                            // already be the selected one, not just an entry in the list.
                            chosen = d->cboStock->currentText();
                            note = d->lblStockNote->text();
                            alignmentOffered = d->cmdAlignmentPage->isEnabled();
                            QTimer::singleShot(0, d->cmdAlignmentPage, &QPushButton::click);
                        },
                        [&](QWidget* modal) {
                            auto* form = qobject_cast<FrmInsatuSettei*>(modal);
                            ASSERT_NE(form, nullptr) << modal->objectName().toStdString();
                            // Relies on the PDF entry being the last in the printer list.
                            form->lstPrinterName()->setCurrentRow(form->lstPrinterName()->count() - 1); // PDF
                            click(form, QStringLiteral("cmdInsatuJikkou"));
                        },
                        settings(QStringLiteral("cmdOK_1")), settings(QStringLiteral("cmdOK_2"))});
    trigger(QStringLiteral("mnuMeishiAutoHairetu"));
    // Seven showings: the question, settings, the registration, settings again, the print form,
    // then settings for 実行 and for 確定.
    EXPECT_EQ(script.done(), 7);
    EXPECT_TRUE(registerOffered);
    EXPECT_EQ(overlapping,
              QStringLiteral("縦のピッチ (50 mm) がラベルの高さ (55 mm) より小さく、ラベルが重なります。"));
    EXPECT_EQ(note, QStringLiteral("「自社 名刺 8面」を登録しました。"));
    EXPECT_TRUE(chosen.startsWith(QStringLiteral("自社 名刺 8面　91 × 55 mm　8面"))) << chosen.toStdString();
    EXPECT_TRUE(alignmentOffered);

    // Written in the template format, read back by the catalogue.
    const StockCatalogue c = StockCatalogue::load({folders.documentFolder() + QStringLiteral("/用紙定義")});
    ASSERT_EQ(c.all().size(), 1);
    EXPECT_EQ(c.all().first().name(), QStringLiteral("自社 名刺 8面"));
    // The last origin is the bottom right label: 14 + 91 = 105 mm across and 20 + 3 × 65 = 215 mm
    // down.
    EXPECT_EQ(c.all().first().labelOrigins().last(), QPointF(105, 20 + 3 * 65));

    // The sheet in the window is the cards on the new sheet.
    DocumentSession& s = w->session();
    EXPECT_EQ(s.doc.ItemCount(), 2 * 8);

    // The alignment page: each label's edges inked, their insides not.
    const QImage page = renderPdf(pdf, 100);
    ASSERT_FALSE(page.isNull());
    // Taken from the rendered width, so the rounding of the page size to whole pixels is allowed
    // for.
    const double px = page.width() / 210.0;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col) {
            // Top left corner of the label. The probes lie on its left, right, top and bottom
            // edges away from the corners, then at its centre (45.5, 27.5), and last at a point
            // clear of both outline and cross.
            const double x = 14 + col * 91, y = 20 + row * 65;
            EXPECT_TRUE(inkNear(page, px, x, y + 20)) << row << ' ' << col;
            EXPECT_TRUE(inkNear(page, px, x + 91, y + 20)) << row << ' ' << col;
            EXPECT_TRUE(inkNear(page, px, x + 30, y)) << row << ' ' << col;
            EXPECT_TRUE(inkNear(page, px, x + 30, y + 55)) << row << ' ' << col;
            EXPECT_TRUE(inkNear(page, px, x + 45.5, y + 27.5)) << row << ' ' << col; // the cross
            EXPECT_FALSE(inkNear(page, px, x + 20, y + 10)) << row << ' ' << col;
        }
    // Between the rows, where the sheet has no label, nothing.
    EXPECT_FALSE(inkNear(page, px, 14 + 30, 20 + 55 + 5));
}
