/*
 * Fills the card menu and runs its commands. The two master commands share one helper, while
 * arranging cards hands imposeCardSheet a WindowCardSheet, which answers its callbacks with a
 * message box, the window's paper dialog and a settings dialog kept between calls. The outcome of
 * both dialogs is left in the window's DialogState, reset to 0 before each is shown: 1 is
 * cancelled, 2 is run and 3 is confirm. From the settings dialog a test sheet for label stock can
 * also be printed, built in a session separate from the window's.
 */
#include "ui/menus/card_sheet_menu.h"

#include "app/install_layout.h"
#include "document/document_session.h"
#include "sheets/card_imposition.h"
#include "ui/dialogs/frm_tensya_zenmen.h"
#include "ui/dialogs/frm_yousi_settei.h"
#include "ui/main_window/frm_zel.h"
#include "ui/menus/menu_entries.h"
#include "ui/menus/print_menu.h"
#include "canvas/pane_geometry.h"
#include "ui/main_window/name_tag_batch.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

namespace ramidoku {
namespace {

// "原稿を配列" as the window asks it: the question box, the paper dialog shown
// modally, and frmTensyaZenmen for as long as the command runs.
class WindowCardSheet : public CardSheetUi {
public:
    WindowCardSheet(FrmZel& w, PrinterSystem& printers) : w_(w), printers_(printers) {}
    // Removes the settings dialog on every way out of the command. The dialog's alignment callback
    // captures this object, so it must not outlive it.
    ~WindowCardSheet() override { unloadSettings(); }

    SheetAnswer askSheet() override;
    bool choosePaper(DocumentSession& s) override;
    Answer showSettings(bool resultShown) override;
    void unloadSettings() override;
    int32_t paneWidth(DocumentSession& s) override;

private:
    FrmZel& w_;
    PrinterSystem& printers_;
    // Turns null by itself when the dialog is deleted, which is how showSettings knows to build a
    // new one.
    QPointer<FrmTensyaZenmen> dialog_;
};

// 「位置合わせ用紙を印刷」: the stock's alignment page on a page of its own (the
// sheet in the window stays as it is), printed through the print form, so the
// chosen printer's offset moves it as it moves the cards.
void printAlignmentPage(FrmZel& w, PrinterSystem& printers, const LabelStock& stock)
{
    // The pane and the host are declared before the session that is given them, so they are
    // destroyed after it.
    MemoryTextPane pane;
    PageHost host;
    DocumentSession page(w.prompter(), pane, host);
    page.printer = w.session().printer;
    // Set before anything is measured, since both pane size calculations below start from this
    // height and the paper size.
    page.doc.LayoutAreaHeight = 640;
    // Reads the session when called, not now, so the width fits whatever paper the session has by
    // then.
    const auto paneWidth = [](DocumentSession& s) {
        return headlessPaneSize(s.doc.LayoutAreaHeight, s.doc.PaperWidthMm, s.doc.PaperHeightMm).width();
    };
    if (!makeStockAlignmentPage(page, w.paperTable(), stock, paneWidth))
        return;
    // Measured only once the page is built, so that the view matches the paper the page ended up
    // with.
    const QSize size = headlessPaneSize(page.doc.LayoutAreaHeight, page.doc.PaperWidthMm, page.doc.PaperHeightMm);
    ViewState view;
    view.PaneWidthPx = static_cast<int16_t>(size.width());
    view.PaneHeightPx = static_cast<int16_t>(size.height());
    view.PaneAvailHeight = view.PaneHeightPx;
    // No relief hook is passed for this page. The page and the view are locals, and the modal exec
    // keeps them alive until the form closes.
    FrmInsatuSettei form(printFormSetupFor(w, page, view, printers, nullptr), &w);
    form.exec();
}

void newMaster(FrmZel& w, bool portrait)
{
    newCardMaster(w.session(), w.paperTable(), portrait);
    // The hint text has its CR LF pairs reduced to plain LF before the window shows it.
    w.showHint(cardMasterHint().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

} // namespace

// The entries keep references to the window and the printers, so both must live as long as the
// menu. Only the two master entries go through replacePage; the others start their command
// directly.
void addCardSheetMenu(FrmZel& w, QMenuBar* bar, PrinterSystem& printers)
{
    QMenu* cards = addTopMenu(bar, QStringLiteral("mnuMeishiSakusei"), QStringLiteral("　名刺作成"));
    addEntry(w, cards, QStringLiteral("mnuYokoMeishiLayout"), QStringLiteral("横長名刺の原稿を作成"),
             [&w] { w.replacePage([&w] { mnuYokoMeishiLayout_Click(w); }); });
    addEntry(w, cards, QStringLiteral("mnuTateMeishiLayout"), QStringLiteral("縦長名刺の原稿を作成"),
             [&w] { w.replacePage([&w] { mnuTateMeishiLayout_Click(w); }); });
    addEntry(w, cards, QStringLiteral("mnuMeishiAutoHairetu"), QStringLiteral("原稿を配列"),
             [&w, &printers] { mnuMeishiAutoHairetu_Click(w, printers); });
    addEntry(w, cards, QStringLiteral("mnuMeiboRead"), QStringLiteral("名簿から名札を作成…"),
             [&w, &printers] { mnuMeiboRead_Click(w, printers); });
    addEntry(w, cards, QStringLiteral("mnuIkkatuRead"), QStringLiteral("一括登録の読み出し、印刷"),
             [&w, &printers] { reopenBatchList(w, printers); });
}

// Makes the master at once; the replacePage step belongs to the menu entry, so a direct caller
// goes without it.
void mnuYokoMeishiLayout_Click(FrmZel& w) { newMaster(w, false); }

void mnuTateMeishiLayout_Click(FrmZel& w) { newMaster(w, true); }

void mnuMeishiAutoHairetu_Click(FrmZel& w, PrinterSystem& printers)
{
    // A local, so the settings dialog lasts across all the callbacks of one run and is gone when
    // the command returns.
    WindowCardSheet ui(w, printers);
    ramidoku::imposeCardSheet(w.session(), ui, w.paperTable());
}

CardSheetUi::SheetAnswer WindowCardSheet::askSheet()
{
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("名刺配列"),
        QStringLiteral("名刺原稿をＡ４用紙に配列します。\n他の用紙サイズに出力する場合は「いいえ」を選択。"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &w_);
    box.setObjectName(QStringLiteral("msgMeishiHairetu"));
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SheetAnswer::A4;
    case QMessageBox::No:
        return SheetAnswer::Ask;
    // Cancel and closing the box with Escape both end here.
    default:
        return SheetAnswer::Cancel;
    }
}

// Runs the window's own paper dialog modally, the same one the layout menu shows modeless, which
// is why it is hidden first. Gives true only when the dialog was confirmed and DialogState is not
// 1 at the end.
bool WindowCardSheet::choosePaper(DocumentSession& s)
{
    FrmYousiSettei* paper = w_.frmYousiSettei();
    // Loaded afresh: the dialog starts from the initial paper, which the
    // document takes, and changes the paper without redrawing the window.
    paper->hide();
    paper->SetInitValue(w_.initialSettings(), s.doc);
    bool confirmed = false;
    const auto watch = QObject::connect(paper, &FrmYousiSettei::confirmed, paper, [&confirmed] { confirmed = true; });
    w_.DialogState = 0;
    w_.paperSuppress = true;
    paper->exec();
    // The dialog lives on after this call, while the slot refers to a local flag, so the
    // connection must be cut before returning.
    QObject::disconnect(watch);
    w_.paperSuppress = false;
    // A close by the window frame counts as "中止".
    if (!confirmed)
        w_.DialogState = 1;
    return w_.DialogState != 1;
}

// Builds the dialog on the first call and reuses it on later ones, so the stock list is loaded
// once per dialog. Cancel deletes it at once, and a further call would then start with a new one.
CardSheetUi::Answer WindowCardSheet::showSettings(bool resultShown)
{
    if (!dialog_) {
        dialog_ = new FrmTensyaZenmen(&w_, w_.initialSettings().showToolTips == 1);
        // The master waits in the backup while the sheet is on the page.
        const LayoutDocument& master = w_.session().backup.doc;
        // The catalogue is loaded from two places: the user's document folder and the one shipped
        // with the program.
        const QString shipped = ProgramFolders(shippedDataFolder()).documentFolder();
        dialog_->setStockChoices(StockCatalogue::loadFor(w_.folders().documentFolder(), shipped).all(),
                                 master.PaperWidthMm, master.PaperHeightMm);
        dialog_->setUserStockFolder(w_.folders().documentFolder() + u'/' + userStockFolderName());
        dialog_->setAlignmentPrinter([this](const LabelStock& stock) { printAlignmentPage(w_, printers_, stock); });
    }
    w_.DialogState = 0;
    // Drawing is held off while the dialog asks and is set to DrawAll afterwards, whatever the
    // earlier value was.
    w_.view().DrawSuppress = DrawNothing;
    const Answer a = dialog_->ask(resultShown);
    w_.view().DrawSuppress = DrawAll;
    switch (a.action) {
    case Action::Run:
        w_.DialogState = 2;
        break;
    case Action::Confirm:
        w_.DialogState = 3;
        break;
    case Action::Cancel:
        w_.DialogState = 1;
        unloadSettings();
        break;
    }
    return a;
}

// May be called twice, as on Cancel and again from the destructor: the first delete clears the
// pointer, so the second call does nothing.
void WindowCardSheet::unloadSettings()
{
    if (dialog_)
        delete dialog_.data();
}

// The sheet is laid out on the window's own page, so the width is that of its pane and the session
// is not consulted.
int32_t WindowCardSheet::paneWidth(DocumentSession&) { return w_.view().PaneWidthPx; }

} // namespace ramidoku
