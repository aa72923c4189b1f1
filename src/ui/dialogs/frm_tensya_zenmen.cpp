/*
 * Collects how cards are laid out on a sheet: either margins and gaps typed by hand, or a label
 * stock picked from a searchable list. The list box is rebuilt from stock_ by showStock(), and the
 * data of each entry is an index into stock_, with -1 for entry by hand; settings() and
 * chosenStock() turn it back into a sheet. ask() runs the dialog, a button notes its action and
 * hides it, and the answer carries that action with the current settings. The caller supplies the
 * sheets, the folder for new ones and the alignment printer through the setters.
 */
#include "ui/dialogs/frm_tensya_zenmen.h"

#include "ui/dialogs/stock_sheet_dialog.h"

#include "platform/button_captions.h"
#include "ui/widgets/control_names.h"
#include "ui/widgets/form_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace ramidoku {
namespace {

constexpr double kTwipsPerInch = 1440.0;
// 800 / 1440 is about 0.56 inch, so at 96 dpi the dialog is placed 53 pixels from the left and the
// top.
constexpr int kPlacementTwips = 800;

QComboBox* spaceBox(QWidget* parent, const QString& name, double value)
{
    QComboBox* box = makeChoiceBox(parent, name, true, cardSheetSpaceChoices());
    box->setMaxVisibleItems(15);
    // Needs an editable box, since lineEdit() is null otherwise. The box owns the validator, which
    // accepts 0 to 100 with one decimal.
    box->lineEdit()->setValidator(new QDoubleValidator(0, 100, 1, box));
    showChoice(box, QString::number(value));
    return box;
}

// The value in a box; an emptied box counts as no space at all.
double spaceValue(const QComboBox* box)
{
    // A validator lets unfinished text stand in the box, so the number is checked again here:
    // "12.5" gives 12.5, and text that does not parse gives 0. The clamp holds the result to the
    // validator's range.
    bool ok = false;
    const double v = box->currentText().trimmed().toDouble(&ok);
    return ok ? std::clamp(v, 0.0, 100.0) : 0.0;
}

} // namespace

FrmTensyaZenmen::FrmTensyaZenmen(QWidget* parent, bool toolTips) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTensyaZenmen"));
    setWindowTitle(QStringLiteral("名刺配列の設定"));
    setModal(true);
    // A default-made CardSheetSettings supplies the first values of the margins, gaps, cut lines
    // and line style.
    const CardSheetSettings opening;

    auto* layout = new QVBoxLayout(this);
    auto* paper = new QGroupBox(QStringLiteral("用紙"), this);
    auto* pbox = new QVBoxLayout(paper);
    txtStockSearch = new QLineEdit(paper);
    txtStockSearch->setObjectName(QStringLiteral("txtStockSearch"));
    txtStockSearch->setPlaceholderText(QStringLiteral("メーカー、品番で絞り込み"));
    cboStock = new QComboBox(paper);
    cboStock->setObjectName(QStringLiteral("cboStock"));
    cboStock->setMinimumContentsLength(36);
    pbox->addWidget(txtStockSearch);
    pbox->addWidget(cboStock);
    auto* stockButtons = new QHBoxLayout;
    cmdStockRegister = new QPushButton(QStringLiteral("用紙の登録…"), paper);
    cmdStockRegister->setObjectName(QStringLiteral("cmdStockRegister"));
    cmdStockRegister->setAutoDefault(false);
    // Stays hidden until setUserStockFolder() names a folder to write into.
    cmdStockRegister->hide();
    cmdAlignmentPage = new QPushButton(QStringLiteral("位置合わせ用紙を印刷"), paper);
    cmdAlignmentPage->setObjectName(QStringLiteral("cmdAlignmentPage"));
    cmdAlignmentPage->setAutoDefault(false);
    cmdAlignmentPage->hide();
    stockButtons->addWidget(cmdStockRegister);
    stockButtons->addWidget(cmdAlignmentPage);
    stockButtons->addStretch(1);
    pbox->addLayout(stockButtons);
    lblStockNote = new QLabel(paper);
    lblStockNote->setObjectName(QStringLiteral("lblStockNote"));
    lblStockNote->setWordWrap(true);
    lblStockNote->hide();
    pbox->addWidget(lblStockNote);
    layout->addWidget(paper);
    connect(cmdStockRegister, &QPushButton::clicked, this, [this] { registerStock(); });
    connect(cmdAlignmentPage, &QPushButton::clicked, this, [this] {
        // Prints only with a stock chosen and a print function set; with entry by hand
        // chosenStock() is empty and the click does nothing.
        if (const std::optional<LabelStock> s = chosenStock(); s && printAlignment_)
            printAlignment_(*s);
    });
    connect(txtStockSearch, &QLineEdit::textChanged, this, [this] { showStock(); });

    auto* margins = new QGroupBox(QStringLiteral("用紙余白"), this);
    margins_ = margins;
    auto* mgrid = new QGridLayout(margins);
    const QString sides[4] = {QStringLiteral("左"), QStringLiteral("上"), QStringLiteral("右"), QStringLiteral("下")};
    for (int i = 0; i < 4; ++i) {
        cboTensyaMirgin[i] = spaceBox(margins, controlName(QStringLiteral("cboTensyaMirgin"), i), opening.margins[i]);
        // Two sides to a row, each taking three columns for caption, box and unit: i = 2 (right)
        // goes to row 1, column 0, and i = 3 (bottom) to row 1, column 3.
        const int row = i / 2;
        const int col = (i % 2) * 3;
        mgrid->addWidget(new QLabel(sides[i], margins), row, col);
        mgrid->addWidget(cboTensyaMirgin[i], row, col + 1);
        mgrid->addWidget(new QLabel(QStringLiteral("mm"), margins), row, col + 2);
    }
    layout->addWidget(margins);

    auto* spaces = new QGroupBox(QStringLiteral("原稿間スペース"), this);
    spaces_ = spaces;
    auto* sgrid = new QGridLayout(spaces);
    cboYokoSpace = spaceBox(spaces, QStringLiteral("cboYokoSpace"), opening.gapX);
    cboTateSpace = spaceBox(spaces, QStringLiteral("cboTateSpace"), opening.gapY);
    sgrid->addWidget(new QLabel(QStringLiteral("横"), spaces), 0, 0);
    sgrid->addWidget(cboYokoSpace, 0, 1);
    sgrid->addWidget(new QLabel(QStringLiteral("mm"), spaces), 0, 2);
    sgrid->addWidget(new QLabel(QStringLiteral("縦"), spaces), 0, 3);
    sgrid->addWidget(cboTateSpace, 0, 4);
    sgrid->addWidget(new QLabel(QStringLiteral("mm"), spaces), 0, 5);
    layout->addWidget(spaces);

    auto* lines = new QGroupBox(QStringLiteral("仕切り線"), this);
    auto* lbox = new QVBoxLayout(lines);
    chkTensyaSikiriSen = new QCheckBox(QStringLiteral("コピー間に仕切り線を入れる"), lines);
    chkTensyaSikiriSen->setObjectName(QStringLiteral("chkTensyaSikiriSen"));
    chkTensyaSikiriSen->setChecked(opening.cutLines);
    lbox->addWidget(chkTensyaSikiriSen);
    fraSikiri = new QGroupBox(lines);
    fraSikiri->setObjectName(QStringLiteral("fraSikiri"));
    auto* opts = new QHBoxLayout(fraSikiri);
    optJissenSikiri = new QRadioButton(QStringLiteral("実線"), fraSikiri);
    optJissenSikiri->setObjectName(QStringLiteral("optJissenSikiri"));
    optTensenSikiri = new QRadioButton(QStringLiteral("点線"), fraSikiri);
    optTensenSikiri->setObjectName(QStringLiteral("optTensenSikiri"));
    (opening.lineStyle == CutLineStyle::Solid ? optJissenSikiri : optTensenSikiri)->setChecked(true);
    opts->addWidget(optJissenSikiri);
    opts->addWidget(optTensenSikiri);
    // Set by hand because the toggled signal is connected only below, after the box got its first
    // state.
    fraSikiri->setVisible(opening.cutLines);
    lbox->addWidget(fraSikiri);
    layout->addWidget(lines);
    connect(chkTensyaSikiriSen, &QCheckBox::toggled, fraSikiri, &QWidget::setVisible);
    // Bought stock brings its own margins and gaps, and comes cut.
    connect(cboStock, &QComboBox::currentIndexChanged, this, [this] {
        const bool stock = cboStock->currentData().toInt() >= 0;
        margins_->setEnabled(!stock);
        spaces_->setEnabled(!stock);
        cmdAlignmentPage->setEnabled(stock);
        // Unticking also hides the line style through the toggled connection. The box itself stays
        // enabled, so the user can tick it again.
        if (stock)
            chkTensyaSikiriSen->setChecked(false);
    });
    // Puts in the entry for typing by hand while stock_ is still empty. It must come after
    // margins_, spaces_ and cmdAlignmentPage are made, because showStock() enables or disables
    // them.
    showStock();

    auto* buttons = new QHBoxLayout;
    // Slot 0 of cmdOK stays null; code that walks the array must start at 1.
    cmdOK[1] = new QPushButton(QStringLiteral("実行"), this);
    cmdOK[1]->setObjectName(controlName(QStringLiteral("cmdOK"), 1));
    cmdOK[1]->setDefault(true);
    cmdOK[2] = new QPushButton(QStringLiteral("確定"), this);
    cmdOK[2]->setObjectName(controlName(QStringLiteral("cmdOK"), 2));
    cmdOK[2]->setVisible(false);
    cmdTensyaCancel = new QPushButton(kCaptionCancel, this);
    cmdTensyaCancel->setObjectName(QStringLiteral("cmdTensyaCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdOK[1]);
    buttons->addWidget(cmdOK[2]);
    buttons->addWidget(cmdTensyaCancel);
    layout->addLayout(buttons);

    // Hiding a QDialog ends its exec() loop, so the action has to be stored first for ask() to
    // return it.
    auto leaveWith = [this](CardSheetUi::Action a) {
        action_ = a;
        hide();
    };
    connect(cmdOK[1], &QPushButton::clicked, this, [leaveWith] { leaveWith(CardSheetUi::Action::Run); });
    connect(cmdOK[2], &QPushButton::clicked, this, [leaveWith] { leaveWith(CardSheetUi::Action::Confirm); });
    connect(cmdTensyaCancel, &QPushButton::clicked, this, [leaveWith] { leaveWith(CardSheetUi::Action::Cancel); });

    if (toolTips) {
        const QString marginTips[4] = {QStringLiteral("用紙余白（左）"), QStringLiteral("用紙余白（上）"),
                                       QStringLiteral("用紙余白（右）"), QStringLiteral("用紙余白（下）")};
        for (int i = 0; i < 4; ++i)
            cboTensyaMirgin[i]->setToolTip(marginTips[i]);
        cboYokoSpace->setToolTip(QStringLiteral("コピー間スペース（横方向）"));
        cboTateSpace->setToolTip(QStringLiteral("コピー間スペース（縦方向）"));
        chkTensyaSikiriSen->setToolTip(QStringLiteral("切り取り用の線を印刷"));
        optJissenSikiri->setToolTip(QStringLiteral("実線で印刷"));
        optTensenSikiri->setToolTip(QStringLiteral("点線で印刷"));
        cmdTensyaCancel->setToolTip(QStringLiteral("配置を中止し名刺原稿レイアウトに戻る"));
        cmdOK[1]->setToolTip(QStringLiteral("上記の設定で名刺原稿を配置する"));
        cmdOK[2]->setToolTip(QStringLiteral("配置を確定する"));
    }

    move(int(kPlacementTwips * logicalDpiX() / kTwipsPerInch), int(kPlacementTwips * logicalDpiY() / kTwipsPerInch));
}

CardSheetSettings FrmTensyaZenmen::settings() const
{
    CardSheetSettings st;
    // The margins and gaps are read even when a stock is chosen and their boxes are disabled;
    // st.stock is what marks the choice of a stock.
    for (int i = 0; i < 4; ++i)
        st.margins[i] = spaceValue(cboTensyaMirgin[i]);
    st.gapX = spaceValue(cboYokoSpace);
    st.gapY = spaceValue(cboTateSpace);
    st.cutLines = chkTensyaSikiriSen->isChecked();
    st.lineStyle = optJissenSikiri->isChecked() ? CutLineStyle::Solid : CutLineStyle::Dotted;
    const int chosen = cboStock->currentData().toInt();
    // Entry by hand carries -1 and fails this test, which leaves st.stock as it was made.
    if (chosen >= 0 && chosen < stock_.size())
        st.stock = stock_[chosen];
    return st;
}

std::optional<LabelStock> FrmTensyaZenmen::chosenStock() const
{
    const int chosen = cboStock->currentData().toInt();
    if (chosen >= 0 && chosen < stock_.size())
        return stock_[chosen];
    return std::nullopt;
}

void FrmTensyaZenmen::setUserStockFolder(const QString& folder)
{
    userStockFolder_ = folder;
    cmdStockRegister->setVisible(!folder.isEmpty());
}

void FrmTensyaZenmen::setAlignmentPrinter(std::function<void(const LabelStock&)> print)
{
    printAlignment_ = std::move(print);
    cmdAlignmentPage->setVisible(bool(printAlignment_));
}

void FrmTensyaZenmen::registerStock()
{
    StockSheetDialog dialog(userStockFolder_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const LabelStock s = dialog.registered();
    // The new sheet is offered and chosen when the card goes on its labels;
    // one of the same maker and part it replaces.
    for (qsizetype i = 0; i < stock_.size(); ++i)
        if (stockKey(stock_[i].name()) == stockKey(s.name()))
            stock_.removeAt(i--);
    lblStockNote->show();
    // A sheet too small for the card is reported as registered but not put into stock_, so it
    // cannot be chosen for this card.
    if (!cardFitsStock(s, cardWidthMm_, cardHeightMm_)) {
        showStock();
        lblStockNote->setText(
            QStringLiteral("「%1」を登録しました。ラベルが原稿より小さいため、この原稿には使えません。").arg(s.name()));
        return;
    }
    lblStockNote->setText(QStringLiteral("「%1」を登録しました。").arg(s.name()));
    // At the front, the new sheet has index 0 in stock_, which findData(0) looks for below. That
    // is not row 0 of the box, which is entry by hand.
    stock_.prepend(s);
    // A search text left standing could filter the new sheet out, and findData would not find it.
    txtStockSearch->clear();
    showStock();
    cboStock->setCurrentIndex(cboStock->findData(0));
}

void FrmTensyaZenmen::setStockChoices(const QList<LabelStock>& stock, double cardWidthMm, double cardHeightMm)
{
    // Kept for registerStock(), which must judge a new sheet against the same card.
    cardWidthMm_ = cardWidthMm;
    cardHeightMm_ = cardHeightMm;
    stock_.clear();
    // Two passes set the order: sheets whose own fits() accepts the card come first, then those
    // only cardFitsStock() accepts. A sheet failing both is left out.
    for (const LabelStock& s : stock)
        if (s.fits(cardWidthMm, cardHeightMm))
            stock_.append(s);
    for (const LabelStock& s : stock)
        if (!s.fits(cardWidthMm, cardHeightMm) && cardFitsStock(s, cardWidthMm, cardHeightMm))
            stock_.append(s);
    showStock();
}

void FrmTensyaZenmen::showStock()
{
    // Read before the box is cleared. A box with no entries yet has no valid data and counts as
    // entry by hand.
    const int before = cboStock->currentData().isValid() ? cboStock->currentData().toInt() : -1;
    const QString search = txtStockSearch->text();
    // Clearing and refilling would otherwise fire currentIndexChanged and could untick the cut
    // lines on each letter typed in the search. With the signal held back, the enabling at the end
    // has to be done here as well.
    const QSignalBlocker quiet(cboStock);
    cboStock->clear();
    cboStock->addItem(QStringLiteral("手入力（余白とスペースを指定）"), -1);
    for (int i = 0; i < stock_.size(); ++i) {
        const LabelStock& s = stock_[i];
        if (!stockMatches(s, search))
            continue;
        // The entry carries i, not its row: if the search leaves only sheets 1 and 4, rows 1 and 2
        // of the box hold 1 and 4.
        cboStock->addItem(
            QStringLiteral("%1　%2　%3面　%4").arg(s.name(), s.labelSizeText()).arg(s.count()).arg(s.paperName), i);
    }
    const int at = cboStock->findData(before);
    // A choice that the search filters out falls back to entry by hand.
    cboStock->setCurrentIndex(at < 0 ? 0 : at);
    const bool stock = cboStock->currentData().toInt() >= 0;
    margins_->setEnabled(!stock);
    spaces_->setEnabled(!stock);
    cmdAlignmentPage->setEnabled(stock);
}

CardSheetUi::Answer FrmTensyaZenmen::ask(bool resultShown)
{
    // Nothing hides the button again, so it stays for later showings of the same dialog.
    if (resultShown)
        cmdOK[2]->setVisible(true);
    // Reset on each showing, because closing by the frame or Esc sets no action and must not
    // return the one from last time.
    action_ = CardSheetUi::Action::Cancel;
    exec();
    return {action_, settings()};
}

} // namespace ramidoku
