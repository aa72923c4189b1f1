/*
 * Pages through a batch of stored documents, marks, deletes and prints them, with a BatchListForm
 * doing the work behind the controls. Paging, deleting, printing and three of the check boxes go
 * through act(): takeChoices() copies the print settings into the form, the action runs, and
 * refresh() writes the form's state back to the controls. While refresh() works, showing_ is set
 * so that the check box handlers ignore its changes. Stopping, editing and ending call the form
 * directly. The sheet-printing group stands apart from this cycle and is read through
 * sheetChoice() and sheetPlan().
 */
#include "ui/dialogs/frm_ikkatu_read.h"

#include "ui/widgets/control_names.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScreen>
#include <QVBoxLayout>

namespace ramidoku {
namespace {

// Auto-default is off because Enter in one of the sheet fields would otherwise click a button of
// the dialog, and some of them delete or print.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QCheckBox* check(QWidget* parent, const QString& name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QLabel* sunkenLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

} // namespace

FrmIkkatuRead::FrmIkkatuRead(BatchListForm& form, QWidget* parent) : QDialog(parent), form_(form)
{
    setObjectName(QStringLiteral("frmIkkatuRead"));
    setWindowTitle(QStringLiteral("一括登録の読み出し、印刷"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("No"), this), 0, 0);
    txtIkkatuNumb = new QLineEdit(this);
    txtIkkatuNumb->setObjectName(QStringLiteral("txtIkkatuNumb"));
    txtIkkatuNumb->setReadOnly(true);
    txtIkkatuNumb->setMaximumWidth(80);
    top->addWidget(txtIkkatuNumb, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("登録総数"), this), 0, 2);
    lblTotal = sunkenLabel(this, QStringLiteral("lblTotal"));
    lblTotal->setMinimumWidth(60);
    top->addWidget(lblTotal, 0, 3);
    cmdIkkatuNext[0] = button(this, controlName(QStringLiteral("cmdIkkatuNext"), 0), QStringLiteral("次を読出す"));
    cmdIkkatuNext[1] = button(this, controlName(QStringLiteral("cmdIkkatuNext"), 1), QStringLiteral("前を読出す"));
    top->addWidget(cmdIkkatuNext[0], 1, 0, 1, 2);
    top->addWidget(cmdIkkatuNext[1], 1, 2, 1, 2);
    chkPrinted = check(this, QStringLiteral("chkPrinted"), QStringLiteral("印刷済"));
    chkMark = check(this, QStringLiteral("chkMark"), QStringLiteral("マーク"));
    top->addWidget(chkPrinted, 2, 0, 1, 2);
    top->addWidget(chkMark, 2, 2, 1, 2);
    layout->addLayout(top);

    auto* edits = new QGridLayout;
    cmdikkatuDelete = button(this, QStringLiteral("cmdikkatuDelete"), QStringLiteral("表示中の文書を削除"));
    cmdIkkatuEdit = button(this, QStringLiteral("cmdIkkatuEdit"), QStringLiteral("表示中の文書を編集"));
    cmdPrintedDel = button(this, QStringLiteral("cmdPrintedDel"), QStringLiteral("印刷済の文書を削除"));
    cmdDeleteAll = button(this, QStringLiteral("cmdDeleteAll"), QStringLiteral("一括文書を全て削除"));
    edits->addWidget(cmdikkatuDelete, 0, 0);
    edits->addWidget(cmdIkkatuEdit, 0, 1);
    edits->addWidget(cmdPrintedDel, 1, 0);
    edits->addWidget(cmdDeleteAll, 1, 1);
    layout->addLayout(edits);

    auto* print = new QGroupBox(QStringLiteral("一括印刷"), this);
    print->setObjectName(QStringLiteral("fraIkkatuInsatu"));
    auto* p = new QGridLayout(print);
    chkAutoPrinterSet = check(print, QStringLiteral("chkAutoPrinterSet"), QStringLiteral("プリンタを自動的に設定"));
    chkIkkatuKakunin = check(print, QStringLiteral("chkIkkatuKakunin"), QStringLiteral("印刷毎に確認して実行"));
    p->addWidget(chkAutoPrinterSet, 0, 0, 1, 2);
    p->addWidget(chkIkkatuKakunin, 1, 0, 1, 2);
    // The order must follow the values of BatchSelection: takeChoices() casts the index of the
    // checked button to that type, and refresh() uses the value as an index. Swapping two captions
    // would print a different set than the one named.
    const QString choices[4] = {QStringLiteral("全部"), QStringLiteral("印刷済以外"), QStringLiteral("マークのみ"),
                                QStringLiteral("マーク以外")};
    for (int i = 0; i < 4; ++i) {
        optInsatu[i] = new QRadioButton(choices[i], print);
        optInsatu[i]->setObjectName(controlName(QStringLiteral("optInsatu"), i));
        p->addWidget(optInsatu[i], 2 + i / 2, i % 2);
    }
    cmdIkkatuInsatu = button(print, QStringLiteral("cmdIkkatuInsatu"), QStringLiteral("印刷実行"));
    cmdIkkatuInsatuStop = button(print, QStringLiteral("cmdIkkatuInsatuStop"), QStringLiteral("印刷中止"));
    p->addWidget(cmdIkkatuInsatu, 4, 0);
    p->addWidget(cmdIkkatuInsatuStop, 4, 1);
    p->addWidget(new QLabel(QStringLiteral("プリンタ"), print), 5, 0);
    lblIkkatuInsatuPrinterName = sunkenLabel(print, QStringLiteral("lblIkkatuInsatuPrinterName"));
    p->addWidget(lblIkkatuInsatuPrinterName, 5, 1);
    layout->addWidget(print);

    auto* sheet = new QGroupBox(this);
    sheet->setObjectName(QStringLiteral("fraSheetPrint"));
    auto* sh = new QGridLayout(sheet);
    chkSheetPrint = check(sheet, QStringLiteral("chkSheetPrint"), QStringLiteral("シートに並べて印刷"));
    cboSheetStock = new QComboBox(sheet);
    cboSheetStock->setObjectName(QStringLiteral("cboSheetStock"));
    cboSheetStock->setEditable(true); // typed text finds a stock
    // Typed text must not become an entry of its own. Such an entry would have no data, toInt()
    // would read that as 0, and sheetPlan() would take it for the first stock.
    cboSheetStock->setInsertPolicy(QComboBox::NoInsert);
    // The -1 marks the entry for typed margins and gaps; stock entries carry their index in
    // stock_, from 0 up. It has to stay first, as setSheetChoice() falls back to row 0.
    cboSheetStock->addItem(QStringLiteral("Ａ４ 余白とスペースを指定"), -1);
    txtSheetMargins = new QLineEdit(QStringLiteral("10,10,10,10"), sheet);
    txtSheetMargins->setObjectName(QStringLiteral("txtSheetMargins"));
    txtSheetGaps = new QLineEdit(QStringLiteral("0,0"), sheet);
    txtSheetGaps->setObjectName(QStringLiteral("txtSheetGaps"));
    spnSheetSkip = new QSpinBox(sheet);
    spnSheetSkip->setObjectName(QStringLiteral("spnSheetSkip"));
    spnSheetSkip->setRange(0, 999);
    sh->addWidget(chkSheetPrint, 0, 0, 1, 2);
    sh->addWidget(cboSheetStock, 1, 0, 1, 2);
    sh->addWidget(new QLabel(QStringLiteral("余白 左,上,右,下 (mm)"), sheet), 2, 0);
    sh->addWidget(txtSheetMargins, 2, 1);
    sh->addWidget(new QLabel(QStringLiteral("スペース 横,縦 (mm)"), sheet), 3, 0);
    sh->addWidget(txtSheetGaps, 3, 1);
    sh->addWidget(new QLabel(QStringLiteral("使用済みの面"), sheet), 4, 0);
    sh->addWidget(spnSheetSkip, 4, 1);
    // Margins and gaps are open for typing with the -1 entry, since sheetPlan() ignores both
    // fields for a stock. Choosing a stock leaves them disabled even while sheet printing is on.
    const auto enableSheet = [this] {
        const bool on = chkSheetPrint->isChecked();
        const bool typed = cboSheetStock->currentData().toInt() < 0;
        cboSheetStock->setEnabled(on);
        spnSheetSkip->setEnabled(on);
        txtSheetMargins->setEnabled(on && typed);
        txtSheetGaps->setEnabled(on && typed);
    };
    enableSheet();
    connect(chkSheetPrint, &QCheckBox::toggled, this, enableSheet);
    connect(cboSheetStock, &QComboBox::currentIndexChanged, this, enableSheet);
    layout->addWidget(sheet);

    cmdEndIkkatuRead = button(this, QStringLiteral("cmdEndIkkatuRead"), QStringLiteral("終了"));
    auto* end = new QHBoxLayout;
    end->addStretch(1);
    end->addWidget(cmdEndIkkatuRead);
    layout->addLayout(end);

    connect(cmdIkkatuNext[0], &QPushButton::clicked, this, [this] { act([this] { form_.page(+1); }); });
    connect(cmdIkkatuNext[1], &QPushButton::clicked, this, [this] { act([this] { form_.page(-1); }); });
    // setChecked() in refresh() emits toggled() as a click does; without the showing_ test, paging
    // to another document would send its flag back to the form as a change by the user.
    connect(chkPrinted, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_)
            act([this, on] { form_.setPrinted(on); });
    });
    connect(chkMark, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_)
            act([this, on] { form_.setMarked(on); });
    });
    connect(chkAutoPrinterSet, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_)
            act([this, on] { form_.setAutoPrinterSet(on); });
    });
    connect(cmdikkatuDelete, &QPushButton::clicked, this, [this] { act([this] { form_.deleteShown(); }); });
    connect(cmdPrintedDel, &QPushButton::clicked, this, [this] { act([this] { form_.deletePrinted(); }); });
    connect(cmdDeleteAll, &QPushButton::clicked, this, [this] { act([this] { form_.deleteAll(); }); });
    connect(cmdIkkatuInsatu, &QPushButton::clicked, this, [this] {
        // Off during the run so that a second click cannot start another one inside it, as clicks
        // may arrive whenever printRun() lets events through.
        cmdIkkatuInsatu->setEnabled(false);
        act([this] { form_.printRun(); });
        cmdIkkatuInsatu->setEnabled(true);
    });
    // Bypasses act(), whose refresh() would enable the print button again while the run is still
    // on.
    connect(cmdIkkatuInsatuStop, &QPushButton::clicked, this, [this] { form_.stopRun(); });
    connect(cmdIkkatuEdit, &QPushButton::clicked, this, [this] {
        form_.edit();
        hide();
        // Closing the window also ends in Rejected, so that result alone does not tell that a
        // document was taken for editing.
        done(QDialog::Rejected);
    });
    connect(cmdEndIkkatuRead, &QPushButton::clicked, this, [this] {
        form_.end();
        accept();
    });
    // Needed before the first act(): takeChoices() reads the controls, and without this the
    // unticked boxes would overwrite the settings the form came with.
    refresh();
}

void FrmIkkatuRead::takeChoices()
{
    form_.autoPrinterSet = chkAutoPrinterSet->isChecked();
    form_.confirmEach = chkIkkatuKakunin->isChecked();
    for (int i = 0; i < 4; ++i)
        if (optInsatu[i]->isChecked())
            form_.selection = static_cast<BatchSelection>(i);
}

// The order matters: the action must see the current print choices, and the controls must be
// refreshed after it because it may have changed the list or the document shown.
template <typename F> void FrmIkkatuRead::act(F&& f)
{
    takeChoices();
    f();
    refresh();
}

void FrmIkkatuRead::refresh()
{
    // Has to be cleared on any way out of this method; left set, it would silence the three check
    // box handlers until the next refresh().
    showing_ = true;
    const BatchListScreen& s = form_.screen;
    txtIkkatuNumb->setText(s.numberText);
    lblTotal->setText(s.totalText);
    chkPrinted->setChecked(s.printedChecked);
    chkMark->setChecked(s.markChecked);
    chkAutoPrinterSet->setChecked(form_.autoPrinterSet);
    chkIkkatuKakunin->setChecked(form_.confirmEach);
    optInsatu[static_cast<int>(form_.selection)]->setChecked(true);
    lblIkkatuInsatuPrinterName->setText(s.printerName);
    // An empty list leaves nothing to page, mark, edit, delete or print; the end and stop buttons
    // stay usable.
    const bool any = form_.list().count() > 0;
    for (QWidget* w :
         {static_cast<QWidget*>(cmdIkkatuNext[0]), static_cast<QWidget*>(cmdIkkatuNext[1]),
          static_cast<QWidget*>(chkPrinted), static_cast<QWidget*>(chkMark), static_cast<QWidget*>(cmdikkatuDelete),
          static_cast<QWidget*>(cmdIkkatuEdit), static_cast<QWidget*>(cmdPrintedDel),
          static_cast<QWidget*>(cmdDeleteAll), static_cast<QWidget*>(cmdIkkatuInsatu)})
        w->setEnabled(any);
    showing_ = false;
}

// Runs at each showing, so a window the user has moved returns to the corner when it is shown
// again.
void FrmIkkatuRead::showEvent(QShowEvent* e)
{
    // At the top left of the screen, out of the way of the page.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
    QDialog::showEvent(e);
}

// The two flags keep end() from running on a form that has already ended or was left for editing.
void FrmIkkatuRead::closeEvent(QCloseEvent* e)
{
    // Closing the window is "終了".
    if (!form_.closed && !form_.leftForEditing)
        form_.end();
    QDialog::closeEvent(e);
}

// Call this before setSheetChoice(), which looks a stock up by its text. Entries are appended
// after the typed-margins one, so stock_[0] is row 1 of the box but carries the data 0.
void FrmIkkatuRead::setStockChoices(const QList<LabelStock>& stock)
{
    stock_ = stock;
    for (int i = 0; i < stock_.size(); ++i)
        cboSheetStock->addItem(
            QStringLiteral("%1　%2　%3面").arg(stock_[i].name(), stock_[i].labelSizeText()).arg(stock_[i].count()), i);
}

FrmIkkatuRead::SheetChoice FrmIkkatuRead::sheetChoice() const
{
    return {chkSheetPrint->isChecked(), cboSheetStock->currentText(), txtSheetMargins->text(), txtSheetGaps->text(),
            spnSheetSkip->value()};
}

void FrmIkkatuRead::setSheetChoice(const SheetChoice& choice)
{
    // Matched by the full entry text and not by position, so a stock that is gone falls back to
    // typed margins.
    const int index = cboSheetStock->findText(choice.stock);
    cboSheetStock->setCurrentIndex(index >= 0 ? index : 0);
    txtSheetMargins->setText(choice.margins);
    txtSheetGaps->setText(choice.gaps);
    spnSheetSkip->setValue(choice.skip);
    chkSheetPrint->setChecked(choice.on);
}

std::optional<TagSheetPlan> FrmIkkatuRead::sheetPlan() const
{
    if (!chkSheetPrint->isChecked())
        return std::nullopt;
    TagSheetPlan plan;
    plan.skip = spnSheetSkip->value();
    const int chosen = cboSheetStock->currentData().toInt();
    // The -1 entry fails this test and goes on to the typed values; for a stock, the margin and
    // gap fields are not read.
    if (chosen >= 0 && chosen < stock_.size()) {
        plan.settings.stock = stock_[chosen];
        plan.settings.cutLines = false; // stock comes cut
        return plan;
    }
    // Millimetres from 0 to 100 as the card-sheet dialog offers; a value that is
    // not one keeps its default.
    const auto take = [](const QLineEdit* edit, int count, auto&& set) {
        // For the margins, "12,x,150" sets the first to 12; x is no number, 150 is over the limit
        // and the fourth part is missing, so the other three keep their defaults.
        const QStringList parts = edit->text().split(u',');
        for (int k = 0; k < count && k < parts.size(); ++k) {
            bool ok = false;
            const double v = parts[k].trimmed().toDouble(&ok);
            if (ok && v >= 0 && v <= 100)
                set(k, v);
        }
    };
    take(txtSheetMargins, 4, [&](int k, double v) { plan.settings.margins[k] = v; });
    // Horizontal gap first: "3,2" gives gapX 3 and gapY 2.
    take(txtSheetGaps, 2, [&](int k, double v) { (k == 0 ? plan.settings.gapX : plan.settings.gapY) = v; });
    return plan;
}

} // namespace ramidoku
