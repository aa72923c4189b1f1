/*
 * Shows the print settings and starts the print, with PrintForm doing the deciding. form_->screen
 * is the state both sides share: showScreen() copies it into the widgets, and takeChoices() copies
 * the widgets back before an operation that needs all of them. While widgets are being filled,
 * showing_ is set so that their signals are not taken for user input. The position correction goes
 * another way, straight between its spin boxes and a file with one entry per printer queue. How
 * the dialog ended is kept in printed_ and batchStop_, from which batchAnswer() tells a batch run
 * whether to go on.
 */
#include "ui/dialogs/frm_insatu_settei.h"

#include "document/document_session.h"
#include "ui/widgets/form_controls.h"
#include "ui/dialogs/frm_show_printer_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace ramidoku {
namespace {

// Fixes the height to fit the given number of rows. With a font height of 14 and a frame of 1, a
// row counts as 20, and two rows give 20 * 2 + 2 * 1 + 2 = 44 pixels.
QListWidget* smallList(QWidget* parent, const QString& name, int rows)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    const int row = list->fontMetrics().height() + 6;
    list->setFixedHeight(row * rows + 2 * list->frameWidth() + 2);
    list->setMinimumWidth(110);
    return list;
}

// A caption of two lines, as the form writes its headings.
QLabel* heading(QWidget* parent, const QString& first, const QString& second = QString())
{
    return new QLabel(second.isEmpty() ? first : first + u'\n' + second, parent);
}

// A negative row means no choice. The current item and the selection are separate things in Qt, so
// the highlight is cleared as well.
void selectRow(QListWidget* list, int row)
{
    list->setCurrentRow(row);
    if (row < 0)
        list->clearSelection();
}

} // namespace

// setup is moved from in the initialiser list, so the body must use setup_. form_ is created
// first, as the handlers connected in buildControls() call it, and open() comes before
// showScreen(), which reads form_->screen.
FrmInsatuSettei::FrmInsatuSettei(PrintFormSetup setup, QWidget* parent) : QDialog(parent), setup_(std::move(setup))
{
    setObjectName(QStringLiteral("frmInsatuSettei"));
    setWindowTitle(QStringLiteral("印刷設定実行"));
    form_ = std::make_unique<PrintForm>(setup_.session.printer, setup_.printers, setup_.prompter, setup_.context);
    buildControls();
    form_->open();
    showScreen();
}

// Defined here, where PrintForm is a complete type, as deleting form_ requires.
FrmInsatuSettei::~FrmInsatuSettei() = default;

// Creates the widgets without entries, since showScreen() fills the lists from the screen. The
// signals are connected after the start values they would report have been set.
void FrmInsatuSettei::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;

    grid->addWidget(heading(this, QStringLiteral("プリンター")), 0, 0, Qt::AlignTop);
    lstPrinterName_ = new QListWidget(this);
    lstPrinterName_->setObjectName(QStringLiteral("lstPrinterName"));
    lstPrinterName_->setMinimumWidth(280);
    lstPrinterName_->setMaximumHeight(120);
    grid->addWidget(lstPrinterName_, 0, 1, 1, 3);

    grid->addWidget(heading(this, QStringLiteral("印刷する色")), 1, 0, Qt::AlignTop);
    lstPrintColor_ = smallList(this, QStringLiteral("lstPrintColor"), 2);
    grid->addWidget(lstPrintColor_, 1, 1);
    grid->addWidget(heading(this, QStringLiteral("印字品質")), 1, 2, Qt::AlignTop);
    lblPrintQuality_ = new QLabel(this);
    lblPrintQuality_->setObjectName(QStringLiteral("lblPrintQuality"));
    lblPrintQuality_->setFrameShape(QFrame::Panel);
    lblPrintQuality_->setFrameShadow(QFrame::Sunken);
    grid->addWidget(lblPrintQuality_, 1, 3, Qt::AlignTop);

    grid->addWidget(heading(this, QStringLiteral("印刷方向"), QStringLiteral("　（縦横）")), 2, 0, Qt::AlignTop);
    lstTateYoko_ = smallList(this, QStringLiteral("lstTateYoko"), 2);
    grid->addWidget(lstTateYoko_, 2, 1);
    grid->addWidget(heading(this, QStringLiteral("印刷方向"), QStringLiteral("　（上下）")), 2, 2, Qt::AlignTop);
    lstJyouge_ = smallList(this, QStringLiteral("lstJyouge"), 2);
    grid->addWidget(lstJyouge_, 2, 3);

    grid->addWidget(heading(this, QStringLiteral("部数")), 3, 0);
    cboPrintCopies_ = makeChoiceBox(this, QStringLiteral("cboPrintCopies"));
    grid->addWidget(cboPrintCopies_, 3, 1);
    grid->addWidget(heading(this, QStringLiteral("拡大縮小")), 3, 2);
    auto* zoomRow = new QHBoxLayout;
    cboZoom_ = makeChoiceBox(this, QStringLiteral("cboZoom"));
    zoomRow->addWidget(cboZoom_);
    zoomRow->addWidget(new QLabel(QStringLiteral("％"), this));
    grid->addLayout(zoomRow, 3, 3);

    chkMirror_ = new QCheckBox(QStringLiteral("鏡像 (裏返し)"), this);
    chkMirror_->setObjectName(QStringLiteral("chkMirror"));
    grid->addWidget(chkMirror_, 4, 1, 1, 3);
    // Hidden and in no layout, yet still in use: it carries paperSizeCorrection from showScreen()
    // to takeChoices().
    chkPaperSizeHosei_ = new QCheckBox(QStringLiteral("プリンターの用紙サイズが小さい時レイアウトに合わせる"), this);
    chkPaperSizeHosei_->setObjectName(QStringLiteral("chkPaperSizeHosei"));
    chkPaperSizeHosei_->hide();

    lblPrinterPaperSizeTitle_ = heading(this, QStringLiteral("用紙サイズ"), QStringLiteral("（プリンター）"));
    grid->addWidget(lblPrinterPaperSizeTitle_, 5, 0, Qt::AlignTop);
    lblPrinterPaperSize_ = new QLabel(this);
    lblPrinterPaperSize_->setObjectName(QStringLiteral("lblPrinterPaperSize"));
    lblPrinterPaperSize_->setFrameShape(QFrame::Panel);
    lblPrinterPaperSize_->setFrameShadow(QFrame::Sunken);
    grid->addWidget(lblPrinterPaperSize_, 5, 1, 1, 3);
    grid->addWidget(heading(this, QStringLiteral("用紙サイズ"), QStringLiteral("（レイアウト）")), 6, 0, Qt::AlignTop);
    lblLayoutPaperSize_ = new QLabel(this);
    lblLayoutPaperSize_->setObjectName(QStringLiteral("lblLayoutPaperSize"));
    lblLayoutPaperSize_->setFrameShape(QFrame::Panel);
    lblLayoutPaperSize_->setFrameShadow(QFrame::Sunken);
    grid->addWidget(lblLayoutPaperSize_, 6, 1, 1, 3);
    lblPrintDirection_ = new QLabel(this);
    lblPrintDirection_->setObjectName(QStringLiteral("lblPrintDirection"));
    grid->addWidget(lblPrintDirection_, 7, 1, 1, 3);
    lblPrintData_ = new QLabel(this);
    lblPrintData_->setObjectName(QStringLiteral("lblPrintData"));
    lblPrintData_->setWordWrap(true);
    grid->addWidget(lblPrintData_, 8, 1, 1, 3);
    layout->addLayout(grid);

    // Where this printer really puts the page, kept for the queue and applied to
    // every print on it (a PDF file is not moved).
    fraOffset_ = new QGroupBox(QStringLiteral("印刷位置の補正"), this);
    fraOffset_->setObjectName(QStringLiteral("fraOffset"));
    auto* offsetRow = new QHBoxLayout(fraOffset_);
    // The limits are held in tenths of a millimetre and divided by 10.0, not 10, to keep the
    // fraction: a limit of 125 would give 12.5 mm, where whole-number division gives 12.
    auto mmBox = [this](const char* name) {
        auto* b = new QDoubleSpinBox(fraOffset_);
        b->setObjectName(QLatin1String(name));
        b->setDecimals(1);
        b->setSingleStep(0.1);
        b->setRange(-kMostOffsetTenthMm / 10.0, kMostOffsetTenthMm / 10.0);
        b->setSuffix(QStringLiteral(" mm"));
        return b;
    };
    spnOffsetX_ = mmBox("spnOffsetX");
    spnOffsetY_ = mmBox("spnOffsetY");
    spnOffsetScale_ = new QSpinBox(fraOffset_);
    spnOffsetScale_->setObjectName(QStringLiteral("spnOffsetScale"));
    spnOffsetScale_->setRange(kLeastOffsetScale, kMostOffsetScale);
    // Set before the connection further down, so this start value does not reach keepOffset() as a
    // user's change.
    spnOffsetScale_->setValue(100);
    spnOffsetScale_->setSuffix(QStringLiteral(" ％"));
    offsetRow->addWidget(new QLabel(QStringLiteral("右へ"), fraOffset_));
    offsetRow->addWidget(spnOffsetX_);
    offsetRow->addWidget(new QLabel(QStringLiteral("下へ"), fraOffset_));
    offsetRow->addWidget(spnOffsetY_);
    offsetRow->addWidget(new QLabel(QStringLiteral("倍率"), fraOffset_));
    offsetRow->addWidget(spnOffsetScale_);
    // Without a file to keep them in, corrections are not offered at all; showOffset() and
    // keepOffset() return early on the same condition.
    fraOffset_->setVisible(!setup_.offsetsFile.isEmpty());
    layout->addWidget(fraOffset_);
    // Fires on each change of value, so a correction is stored as it is made and needs no
    // confirming button.
    for (QDoubleSpinBox* b : {spnOffsetX_, spnOffsetY_})
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { keepOffset(); });
    connect(spnOffsetScale_, &QSpinBox::valueChanged, this, [this] { keepOffset(); });

    lblMissingPrinter_ = new QLabel(this);
    lblMissingPrinter_->setObjectName(QStringLiteral("lblMissingPrinter"));
    lblMissingPrinter_->setWordWrap(true);
    lblMissingPrinter_->hide();
    layout->addWidget(lblMissingPrinter_);
    lblWarning_ = new QLabel(this);
    lblWarning_->setObjectName(QStringLiteral("lblWarning"));
    lblWarning_->setStyleSheet(QStringLiteral("color: red;"));
    lblWarning_->hide();
    layout->addWidget(lblWarning_);

    fraIkkatu_ = new QGroupBox(QStringLiteral("一括印刷中"), this);
    fraIkkatu_->setObjectName(QStringLiteral("fraIkkatu"));
    auto* batch = new QHBoxLayout(fraIkkatu_);
    lblPage_ = new QLabel(fraIkkatu_);
    lblPage_->setObjectName(QStringLiteral("lblPage"));
    auto* stop = new QPushButton(QStringLiteral("一括中止"), fraIkkatu_);
    stop->setObjectName(QStringLiteral("cmdIkkatuCyuusi"));
    batch->addWidget(lblPage_, 1);
    batch->addWidget(stop);
    fraIkkatu_->hide();
    layout->addWidget(fraIkkatu_);

    auto* buttons = new QHBoxLayout;
    cmdInsatuJikkou_ = new QPushButton(QStringLiteral("印刷実行"), this);
    cmdInsatuJikkou_->setObjectName(QStringLiteral("cmdInsatuJikkou"));
    cmdPrinterProperty_ = new QPushButton(QStringLiteral("プリンタ設定"), this);
    cmdPrinterProperty_->setObjectName(QStringLiteral("cmdPrinterProperty"));
    cmdPrinterJob_ = new QPushButton(QStringLiteral("プリンター　リセット"), this);
    cmdPrinterJob_->setObjectName(QStringLiteral("cmdPrinterJob"));
    cmdCanselPrint_ = new QPushButton(QStringLiteral("戻　る"), this);
    cmdCanselPrint_->setObjectName(QStringLiteral("cmdCanselPrint"));
    cmdCancel_ = new QPushButton(QStringLiteral("終了"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in another field
    // could then press one of them, the print button included.
    for (QPushButton* b : {cmdInsatuJikkou_, cmdPrinterProperty_, cmdPrinterJob_, cmdCanselPrint_, cmdCancel_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // The print button acts on the press, and tells the buttons and keys apart.
    cmdInsatuJikkou_->installEventFilter(this);
    // Reached from the keyboard, where no mouse button or modifier is reported, hence the empty
    // modifiers. Mouse presses are consumed by the event filter and do not lead to clicked, so one
    // action does not print twice.
    connect(cmdInsatuJikkou_, &QPushButton::clicked, this, [this] { cmdInsatuJikkou_MouseDown({}); });
    connect(lstPrinterName_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (showing_ || row < 0)
            return;
        // The other controls go into the screen first. Otherwise showScreen() would put the older
        // colour, copies and zoom back over what the user has just chosen.
        takeChoices();
        form_->choosePrinter(row);
        showScreen();
    });
    connect(lstTateYoko_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (showing_ || row < 0)
            return;
        // Only the warning and the note are shown again. A full showScreen() would reset choices
        // in other controls that have not been taken into the screen yet.
        form_->orientationChanged(row);
        lblWarning_->setVisible(form_->screen.warningVisible);
        lblPrintDirection_->setText(form_->screen.orientationNote);
    });
    connect(cboZoom_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (showing_)
            return;
        // The text is passed on as it stands, also when incomplete. As with the orientation, just
        // the two dependent labels are updated.
        form_->zoomChanged(text);
        lblWarning_->setVisible(form_->screen.warningVisible);
        lblPrintDirection_->setText(form_->screen.orientationNote);
    });
    connect(cmdPrinterProperty_, &QPushButton::clicked, this, [this] {
        // Same order as for a change of printer: take the choices, run the operation, show the
        // result.
        takeChoices();
        form_->printerProperty();
        showScreen();
    });
    connect(cmdPrinterJob_, &QPushButton::clicked, this, [this] { form_->printerReset(); });
    connect(cmdCanselPrint_, &QPushButton::clicked, this, &QDialog::reject);
    // However the form is left without a print (戻る, Esc, the window frame),
    // the printer settings are as they were.
    connect(this, &QDialog::rejected, this, [this] { form_->leaveWithoutPrinting(); });
    // This button, 戻る and the batch stop all end in reject(), so the rejected handler above covers
    // them together.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(stop, &QPushButton::clicked, this, [this] {
        // Set before reject(), so that batchAnswer() reports StopAll and not Closed.
        batchStop_ = true;
        // Between tags the button ends the run; during a print the job reads it.
        if (batchFrame_ && isVisible())
            reject();
    });
}

// Copies form_->screen into every control and can be called again after any operation. Choices
// that takeChoices() has not collected are overwritten.
void FrmInsatuSettei::showScreen()
{
    const PrintFormScreen& s = form_->screen;
    // Without the flag, selecting the printer row below would run the printer handler, which calls
    // showScreen() again from inside itself.
    showing_ = true;
    lblMissingPrinter_->setText(s.missingPrinterNote);
    lblMissingPrinter_->setVisible(!s.missingPrinterNote.isEmpty());
    // Entries are filled when the number of printers differs from the rows on show. At first that
    // is 0 against, say, 3, and everything is filled; the next call finds 3 against 3 and only
    // moves the selections.
    if (lstPrinterName_->count() != s.printers.size()) {
        lstPrinterName_->clear();
        for (const PrinterQueue& q : s.printers) {
            // Constructing the item with the list as its parent appends it and gives the list
            // ownership.
            auto* item = new QListWidgetItem(q.name, lstPrinterName_);
            // The tip appears only where the description says more than the name already in the
            // row.
            if (!q.description.isEmpty() && q.description != q.name)
                item->setToolTip(q.description);
        }
        lstPrintColor_->clear();
        lstPrintColor_->addItems(s.colourEntries);
        lstTateYoko_->clear();
        lstTateYoko_->addItems(s.tateYokoEntries);
        lstJyouge_->clear();
        lstJyouge_->addItems(s.jyougeEntries);
        cboPrintCopies_->clear();
        cboPrintCopies_->addItems(s.copiesEntries);
        cboZoom_->clear();
        cboZoom_->addItems(s.zoomEntries);
    }
    // Selections follow the filling, because clear() drops them.
    selectRow(lstPrinterName_, s.printerIndex);
    selectRow(lstPrintColor_, s.colourIndex);
    selectRow(lstTateYoko_, s.tateYokoIndex);
    selectRow(lstJyouge_, s.jyougeIndex);
    cboPrintCopies_->setCurrentText(s.copiesText);
    cboZoom_->setCurrentText(s.zoomText);
    chkMirror_->setVisible(s.mirrorVisible);
    chkMirror_->setChecked(s.mirrorChecked);
    chkPaperSizeHosei_->setChecked(s.paperSizeCorrection);
    lblPrintQuality_->setText(s.qualityText);
    lblPrinterPaperSize_->setText(s.printerPaperText);
    lblPrinterPaperSize_->setVisible(s.printerPaperVisible);
    lblPrinterPaperSizeTitle_->setVisible(s.printerPaperVisible);
    lblLayoutPaperSize_->setText(s.layoutPaperText);
    // The warning breaks its line with a carriage return.
    lblWarning_->setText(QString(s.warningText).replace(u'\r', u'\n'));
    lblWarning_->setVisible(s.warningVisible);
    lblPrintDirection_->setText(s.orientationNote);
    lblPrintData_->setText(s.printDataNote);
    lblPrintData_->setVisible(!s.printDataNote.isEmpty());
    // Has to come after the printer row is selected, since showOffset() finds its queue through
    // the current row.
    showOffset();
    cmdPrinterProperty_->setEnabled(s.propertyEnabled);
    cmdInsatuJikkou_->setEnabled(s.printEnabled);
    // The keys are object names, so a tip reaches its widget only if buildControls() used the same
    // name. A key that matches nothing is passed over.
    for (auto it = s.toolTips.constBegin(); it != s.toolTips.constEnd(); ++it)
        if (QWidget* w = findChild<QWidget*>(it.key()))
            w->setToolTip(it.value());
    showing_ = false;
}

// The counterpart of showScreen() for what the user can change. The correction is not part of the
// screen; keepOffset() deals with it.
void FrmInsatuSettei::takeChoices()
{
    PrintFormScreen& s = form_->screen;
    s.printerIndex = lstPrinterName_->currentRow();
    // currentRow() is -1 with nothing selected, and max turns that into 0, the first entry. The
    // printer index above keeps its -1, so a missing printer remains recognisable.
    s.colourIndex = std::max(0, lstPrintColor_->currentRow());
    s.tateYokoIndex = std::max(0, lstTateYoko_->currentRow());
    s.jyougeIndex = std::max(0, lstJyouge_->currentRow());
    s.copiesText = cboPrintCopies_->currentText();
    s.zoomText = cboZoom_->currentText();
    s.mirrorChecked = chkMirror_->isChecked();
    s.paperSizeCorrection = chkPaperSizeHosei_->isChecked();
}

// Gives an empty name when no row is selected or the row lies outside the screen's printers.
// Callers test for that instead of checking the row themselves.
QString FrmInsatuSettei::chosenQueue() const
{
    const int row = lstPrinterName_->currentRow();
    const QList<PrinterQueue>& printers = form_->screen.printers;
    return row >= 0 && row < printers.size() ? printers.at(row).name : QString();
}

// Shows the correction belonging to the selected queue, reading the file on first use.
void FrmInsatuSettei::showOffset()
{
    if (setup_.offsetsFile.isEmpty())
        return;
    // The flag is set before the read, so a file that cannot be read is reported once and not
    // again at each change of printer.
    if (!offsetsRead_) {
        offsetsRead_ = true;
        QString error;
        if (!offsets_.read(setup_.offsetsFile, &error))
            setup_.prompter.messageBox(
                QStringLiteral("印刷位置の補正を読めません（%1）。補正なしで印刷します。").arg(error));
    }
    const QString queue = chosenQueue();
    // A PDF file is where the page is: nothing to correct.
    const bool onQueue = !queue.isEmpty() && queue != builtInPdfPrinterName();
    // With no printer, or with the PDF printer, the boxes are greyed and show a default
    // PrinterOffset rather than the values of the queue chosen before.
    fraOffset_->setEnabled(onQueue);
    const PrinterOffset o = onQueue ? offsets_.of(queue) : PrinterOffset{};
    // showScreen() calls this with the flag already set and goes on filling controls afterwards,
    // so the old value is restored instead of simply clearing it.
    const bool wasShowing = showing_;
    // Each setValue() below would otherwise call keepOffset(). Setting the first box would then
    // store its new value for this queue together with the other two boxes of the previous one.
    showing_ = true;
    // Stored in tenths of a millimetre, shown in millimetres: 15 becomes 1.5.
    spnOffsetX_->setValue(o.acrossTenthMm / 10.0);
    spnOffsetY_->setValue(o.downTenthMm / 10.0);
    spnOffsetScale_->setValue(o.scalePercent);
    showing_ = wasShowing;
}

// Stores the boxes for the selected queue, in memory and in the file. It does nothing while the
// boxes are being filled, without an offsets file, without a printer, or for the PDF printer.
void FrmInsatuSettei::keepOffset()
{
    const QString queue = chosenQueue();
    if (showing_ || setup_.offsetsFile.isEmpty() || queue.isEmpty() || queue == builtInPdfPrinterName())
        return;
    // Back to whole tenths, 1.5 mm giving 15. lround picks the nearest number, where a plain cast
    // would cut off a product that falls just below it.
    const PrinterOffset o{int(std::lround(spnOffsetX_->value() * 10)), int(std::lround(spnOffsetY_->value() * 10)),
                          spnOffsetScale_->value()};
    // An unchanged correction is not written, which keeps the extra call before each print from
    // touching the file.
    if (offsets_.of(queue) == o)
        return;
    // The value in memory is changed first, so a failed write still leaves it in force for prints
    // from this dialog.
    offsets_.set(queue, o);
    QString error;
    // The folder may not exist on the first save; mkpath() also succeeds when it is already there.
    QDir().mkpath(QFileInfo(setup_.offsetsFile).absolutePath());
    if (!offsets_.write(setup_.offsetsFile, &error))
        setup_.prompter.messageBox(QStringLiteral("印刷位置の補正を保存できませんでした（%1）。").arg(error));
}

// Takes the choices, runs the print and decides from the result whether the dialog is finished.
// Both the event filter and the keyboard click end up here.
PrintButtonResult FrmInsatuSettei::cmdInsatuJikkou_MouseDown(const PrintButtonModifiers& m)
{
    takeChoices();
    // Must precede the building of env, which is given offsets_.
    keepOffset();
    // A stop left over from earlier would be seen through the callback in env and end this print
    // too.
    batchStop_ = false;
    // The two callbacks belong together: processEvents() lets a click on 一括中止 be delivered while
    // the job is running, and the other reports the flag that the click sets. The fields are given
    // by position, so their order must follow PrintEnvironment.
    PrintEnvironment env{setup_.printers,
                         setup_.prompter,
                         setup_.printTempName,
                         setup_.pdfFolder,
                         setup_.relief,
                         [this] { return batchStop_; },
                         [] { QCoreApplication::processEvents(); },
                         {},
                         {},
                         offsets_,
                         std::nullopt};
    // The qualification is needed because the member function of the same name hides the free
    // function.
    const PrintButtonResult r = ramidoku::cmdInsatuJikkou_MouseDown(
        *form_, setup_.session, setup_.paneView, env, m, setup_.parallelPort, [this] { showPrintDataViewer(); });
    // Once the page has gone, the form has done its work.
    if (r.action == PrintButtonAction::Printed && r.print
        && (r.print->outcome == PrintOutcome::Printed || r.print->outcome == PrintOutcome::Aborted)) {
        // An aborted print closes the dialog as well but leaves printed_ false. batchAnswer() then
        // gives StopAll if the stop button was used and Closed if not.
        printed_ = r.print->outcome == PrintOutcome::Printed;
        // accept() does not emit rejected, so leaveWithoutPrinting() is not run after a print;
        // printed() is called in its place.
        form_->printed();
        accept();
    } else
        showScreen();
    return r;
}

// Prepares the dialog for one tag of a batch, with a label such as 3/12. It also clears an earlier
// stop, so it belongs before the dialog is shown and not after the user could have pressed the
// button.
void FrmInsatuSettei::showBatchFrame(int i, int count)
{
    batchFrame_ = true;
    batchStop_ = false;
    lblPage_->setText(QString::number(i) + u'/' + QString::number(count));
    fraIkkatu_->show();
}

// Uses showBatchFrame() for its flags and the visible frame; the 0/0 it writes is replaced at once
// by the sheet number.
void FrmInsatuSettei::showBatchSheetFrame(int sheet)
{
    showBatchFrame(0, 0);
    lblPage_->setText(QStringLiteral("シート %1").arg(sheet));
}

// A stop outranks a finished print: if the tag was printed and 一括中止 was also pressed, the answer
// is StopAll and the run ends.
TagPrintAnswer FrmInsatuSettei::batchAnswer() const
{
    if (batchStop_)
        return TagPrintAnswer::StopAll;
    return printed_ ? TagPrintAnswer::Printed : TagPrintAnswer::Closed;
}

// Handed to the print routine as a callback. exec() blocks until the viewer is closed, so the
// viewer can live on the stack.
void FrmInsatuSettei::showPrintDataViewer()
{
    FrmShowPrinterFile viewer(setup_.printTempName, setup_.session.pane(), this);
    viewer.exec();
}

// Turns a mouse press on the enabled print button directly into a print, since clicked carries
// neither the right button nor the modifier keys. With the button disabled, its events take the
// normal route.
bool FrmInsatuSettei::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == cmdInsatuJikkou_ && cmdInsatuJikkou_->isEnabled()) {
        if (e->type() == QEvent::MouseButtonPress) {
            const auto* me = static_cast<QMouseEvent*>(e);
            PrintButtonModifiers m;
            m.rightButton = me->button() == Qt::RightButton;
            m.ctrl = me->modifiers().testFlag(Qt::ControlModifier);
            m.shift = me->modifiers().testFlag(Qt::ShiftModifier);
            m.alt = me->modifiers().testFlag(Qt::AltModifier);
            cmdInsatuJikkou_MouseDown(m);
            // Consuming the press keeps the button from going down, so no clicked signal follows
            // to print a second time.
            return true;
        }
        // Qt delivers the second press of a double click as its own event type, which a button
        // would treat as another press, and the release would then click it. Swallowing both
        // leaves one print for a double click.
        if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick)
            return true;
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace ramidoku
