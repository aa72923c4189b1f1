/*
 * Keeps three sets of print settings in step: the choices on the form (`screen`), the live
 * settings (`setup_`) and those of the printer queue. `open()` fills the lists and then shows
 * either the live settings or those of a fallback printer. Reading a queue goes from queue to live
 * settings to form; writing merges the form's choices into the queue's current settings and
 * updates the live ones only once the queue has accepted them. Orientation and zoom edits touch
 * `screen` alone, and each reruns the paper check. Failures are reported through the prompter.
 */
#include "print/print_form.h"

#include "print/print_job.h"
#include "platform/button_captions.h"
#include "print/print_texts.h"

namespace ramidoku {
namespace {

// The keys are control names, so renaming a control means changing its key here too.
QMap<QString, QString> printFormToolTips()
{
    return {
        {QStringLiteral("lstPrinterName"), QStringLiteral("印刷するプリンターを選択")},
        {QStringLiteral("lstPrintColor"), QStringLiteral("カラーで印刷するか白黒で印刷するかを選択")},
        {QStringLiteral("lstTateYoko"), QStringLiteral("レイアウトを用紙に対して回転して印刷する")},
        {QStringLiteral("lstJyouge"), QStringLiteral("レイアウトの上下を逆にして印刷する")},
        {QStringLiteral("cboPrintCopies"), QStringLiteral("印刷する部数")},
        {QStringLiteral("cboZoom"), QStringLiteral("レイアウトを拡大・縮小して印刷する（％）")},
        {QStringLiteral("chkMirror"), QStringLiteral("裏返しの鏡像で印刷する")},
        {QStringLiteral("cmdInsatuJikkou"),
         QStringLiteral("左ボタン；設定して印刷　右ボタン；プリンターの設定のまま印刷")},
        {QStringLiteral("cmdPrinterProperty"), QStringLiteral("プリンターの詳細を設定する")},
        {QStringLiteral("cmdPrinterJob"), QStringLiteral("すべてのプリンターの印刷待ちを取り消す")},
        {QStringLiteral("cmdCanselPrint"), QStringLiteral("印刷せずに戻る")},
        {QStringLiteral("cmdCancel"), QStringLiteral("印刷せずに終了する")},
    };
}

// Blanks around the number are ignored, and whatever does not fit 1 to 32767 counts as one copy: "
// 3 " gives 3, while "0", "abc" and "40000" give 1.
int16_t copiesFromText(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 32767 ? static_cast<int16_t>(n) : 1;
}

RecVariant int32Variant(int32_t v)
{
    RecVariant r;
    r.type = RecVariant::Int32;
    r.intValue = v;
    return r;
}

} // namespace

void takeQueueSettings(PrinterSetup& setup, const QueueSettings& q)
{
    setup.colorMode = q.colorMode;
    setup.copies = q.copies;
    setup.orientation = q.orientation;
    setup.printQuality = q.printQuality;
    // The live settings hold the paper code in 16 bits. Clamping first keeps a large code from
    // wrapping: 40000 becomes 32767 instead of a negative number.
    setup.paperSize = RecVariant::fromInt16(static_cast<int16_t>(std::clamp(q.paperCode, 0, 32767)));
    setup.paperWidth = int32Variant(q.paperWidth);
    setup.paperHeight = int32Variant(q.paperHeight);
}

// Always yields values in range: an orientation other than 2 becomes 1, a colour mode other than 1
// becomes 2, and copies below 1 become 1. A paper value that is not a number becomes 0, which
// WriteToPrinterDriver takes for width and height as "keep the queue's own".
QueueSettings queueSettingsOf(const PrinterSetup& setup)
{
    QueueSettings q;
    q.orientation = setup.orientation == 2 ? 2 : 1;
    q.colorMode = setup.colorMode == 1 ? 1 : 2;
    q.printQuality = setup.printQuality;
    q.copies = setup.copies < 1 ? 1 : setup.copies;
    const auto code = variantNumber(setup.paperSize);
    const auto w = variantNumber(setup.paperWidth);
    const auto h = variantNumber(setup.paperHeight);
    q.paperCode = code ? static_cast<int32_t>(*code) : 0;
    q.paperWidth = w && *w > 0 ? static_cast<int32_t>(*w) : 0;
    q.paperHeight = h && *h > 0 ? static_cast<int32_t>(*h) : 0;
    return q;
}

bool restorePrinterOnLoad(PrinterSetup& live, const PrinterSetup& stored, PrinterSystem& printers)
{
    if (stored.deviceName.isEmpty() || !printers.exists(stored.deviceName))
        return false;
    if (!variantNumber(stored.paperSize) || !variantNumber(stored.paperWidth) || !variantNumber(stored.paperHeight))
        return false;
    // Replaced as a whole, zoom and mirror included, and only after every test has passed, so a
    // refusal leaves `live` exactly as it was.
    live = stored;
    return true;
}

// The settings, printer system and prompter are held by reference and must outlive the form; the
// context is the form's own copy.
PrintForm::PrintForm(PrinterSetup& setup, PrinterSystem& printers, Prompter& prompter, PrintFormContext context)
    : setup_(setup), printers_(printers), prompter_(prompter), context_(std::move(context))
{}

void PrintForm::open()
{
    screen.printers = printers_.queues();
    screen.colourEntries = colourChoices();
    screen.tateYokoEntries = tateYokoChoices();
    screen.jyougeEntries = jyougeChoices();
    screen.copiesEntries = copiesChoices();
    screen.zoomEntries = zoomChoices();
    screen.printerPaperVisible = context_.savePrinterPaperSize;
    screen.warningText = paperWarningText();
    screen.warningVisible = false;
    screen.layoutPaperText = layoutPaperText(context_.layoutPaperName, context_.layoutWidthMm, context_.layoutHeightMm);
    if (context_.showToolTips)
        screen.toolTips = printFormToolTips();

    bool known = false;
    for (const PrinterQueue& q : std::as_const(screen.printers))
        known = known || q.name == setup_.deviceName;
    if (!known && !screen.printers.isEmpty()) {
        // Settings that name no printer of this machine (a fresh start, or a queue
        // that has gone): the user's default printer, with its own settings. The
        // live settings change only when something is printed with them.
        untouched_ = setup_;
        // Copied before choosePrinter overwrites the device name; the note below needs the old
        // one.
        const QString missing = setup_.deviceName;
        const QString fallback = printers_.defaultQueue();
        // The first printer in the list serves when the default queue is not among them.
        int index = 0;
        for (int i = 0; i < screen.printers.size(); ++i)
            if (screen.printers.at(i).name == fallback)
                index = i;
        choosePrinter(index);
        if (!missing.isEmpty())
            screen.missingPrinterNote
                = QStringLiteral("保存されたプリンター「%1」はありません。印刷には「%2」を使います。")
                      .arg(missing, screen.selectedPrinter());
        // choosePrinter has already filled the form if the queue could be read, so the settings
        // are not shown again here.
        return;
    }
    SetGamenByPrinterset();
}

void PrintForm::selectPrinter(const QString& name)
{
    // Cleared first, so a name that is not in the list leaves no printer selected.
    screen.printerIndex = -1;
    for (int i = 0; i < screen.printers.size(); ++i)
        if (screen.printers.at(i).name == name)
            screen.printerIndex = i;
}

void PrintForm::SetGamenByPrinterset()
{
    // The selection comes first because the mirror option, the print-data note and the paper check
    // below all ask for the selected printer.
    selectPrinter(setup_.deviceName);
    screen.tateYokoIndex = setup_.orientation == 2 ? 1 : 0;
    screen.colourIndex = setup_.colorMode == 1 ? 1 : 0;
    screen.jyougeIndex = setup_.upsideDown == 1 ? 1 : 0;
    screen.zoomText = QString::number(setup_.zoom);
    screen.copiesText = QString::number(setup_.copies == 0 ? 1 : setup_.copies);
    screen.mirrorChecked = setup_.mirror != 0;
    screen.paperSizeCorrection = setup_.paperSizeCorrection != 0;

    screen.qualityText = printQualityText(setup_.printQuality);
    screen.printerPaperText = printerPaperText(setup_);
    screen.layoutPaperText = layoutPaperText(context_.layoutPaperName, context_.layoutWidthMm, context_.layoutHeightMm);
    screen.mirrorVisible = offersMirror(screen.selectedPrinter(), screen.selectedDescription());
    screen.printDataNote
        = isCuttingFamily(selectedFamily()) ? printDataNote(printers_.driverOf(screen.selectedPrinter())) : QString();
    // Last, since the check reads the orientation and zoom just put on the form.
    CheckPrinterPaperSize();
}

void PrintForm::SetPrintersetByGamen()
{
    if (screen.printerIndex >= 0)
        setup_.deviceName = screen.selectedPrinter();
    setup_.orientation = screen.tateYokoIndex == 1 ? 2 : 1;
    setup_.colorMode = screen.colourIndex == 1 ? 1 : 2;
    setup_.upsideDown = screen.jyougeIndex == 1 ? 1 : 0;
    bool ok = false;
    const int zoom = screen.zoomText.trimmed().toInt(&ok);
    // Text that is no usable zoom, such as "abc" or "40000", keeps the earlier live zoom; copies
    // fall back to 1 instead.
    if (ok && zoom > 0 && zoom <= 32767)
        setup_.zoom = static_cast<int16_t>(zoom);
    setup_.copies = copiesFromText(screen.copiesText);
    setup_.mirror = screen.mirrorChecked ? 1 : 0;
    setup_.paperSizeCorrection = screen.paperSizeCorrection ? 1 : 0;
}

bool PrintForm::ReadFromPrinterDriver()
{
    const QString name = screen.selectedPrinter();
    if (name.isEmpty())
        return false;
    const std::optional<QueueSettings> q = printers_.readSettings(name);
    if (!q)
        return false;
    setup_.deviceName = name;
    // A queue has no zoom, upside-down or mirror setting, so those keep their live values and are
    // shown again from there.
    takeQueueSettings(setup_, *q);
    SetGamenByPrinterset();
    return true;
}

// Starts from the queue's current settings and changes only what the form decides, so the rest is
// written back as read. The live settings stay untouched until the write has succeeded.
bool PrintForm::WriteToPrinterDriver()
{
    const QString name = screen.selectedPrinter();
    std::optional<QueueSettings> current;
    if (!name.isEmpty() && printers_.exists(name))
        current = printers_.readSettings(name);
    if (!current) {
        prompter_.messageBox(driverWriteFailedMessage());
        return false;
    }
    QueueSettings w = *current;
    w.orientation = screen.tateYokoIndex == 1 ? 2 : 1;
    w.colorMode = screen.colourIndex == 1 ? 1 : 2;
    // Quality is only a label on the form, so its value comes from the live settings.
    w.printQuality = setup_.printQuality;
    w.copies = copiesFromText(screen.copiesText);
    const bool withPaper = context_.savePrinterPaperSize;
    if (withPaper) {
        const QueueSettings wanted = queueSettingsOf(setup_);
        w.paperCode = wanted.paperCode;
        if (wanted.paperWidth > 0)
            w.paperWidth = wanted.paperWidth;
        if (wanted.paperHeight > 0)
            w.paperHeight = wanted.paperHeight;
    }
    if (!printers_.writeSettings(name, w, withPaper)) {
        prompter_.messageBox(driverWriteFailedMessage());
        return false;
    }
    setup_.deviceName = name;
    setup_.orientation = w.orientation;
    setup_.colorMode = w.colorMode;
    setup_.printQuality = w.printQuality;
    setup_.copies = w.copies;
    // Adds what the queue does not hold: zoom, upside-down, mirror and the paper size correction.
    SetPrintersetByGamen();
    return true;
}

// While the zoom box is empty or holds no positive number, the paper check goes on with the live
// zoom.
int PrintForm::zoomShown() const
{
    bool ok = false;
    const int z = screen.zoomText.trimmed().toInt(&ok);
    return ok && z > 0 ? z : setup_.zoom;
}

int PrintForm::selectedFamily() const { return deviceFamily(screen.selectedPrinter(), screen.selectedDescription()); }

// Mixes two sources: the paper comes from the live settings, but orientation and zoom come from
// the form, so a choice is checked before it is applied.
void PrintForm::CheckPrinterPaperSize()
{
    const QSize paper = printerPaperMm(setup_);
    const bool ownPaper = paper.width() > 0 && paper.height() > 0;
    // With orientation 1, a 297 × 210 mm layout on 210 × 297 mm paper gives landscape, because one
    // is wide and the other is not.
    const bool landscape
        = printsLandscape(screen.tateYokoIndex == 1 ? 2 : 1, paper, context_.layoutWidthMm, context_.layoutHeightMm);
    screen.orientationNote = orientationNoteText(landscape, ownPaper);
    const PaperCheck c = checkPrinterPaper(paper, QSize(context_.layoutWidthMm, context_.layoutHeightMm), zoomShown(),
                                           ownPaper && landscape, isCuttingFamily(selectedFamily()));
    neededPaper = c.needed;
    // The present visibility is passed in too, so the result can depend on the check before.
    screen.warningVisible = warningVisibleAfter(c, context_.savePrinterPaperSize, screen.warningVisible);
}

void PrintForm::choosePrinter(int index)
{
    if (index < 0 || index >= screen.printers.size())
        return;
    screen.printerIndex = index;
    setup_.deviceName = screen.printers.at(index).name;
    if (!ReadFromPrinterDriver()) {
        // A failed read returns before SetGamenByPrinterset, so the mirror option is matched to
        // the new printer here.
        screen.mirrorVisible = offersMirror(screen.selectedPrinter(), screen.selectedDescription());
        prompter_.confirmBox(printerUnusableMessage(), kCaptionOk, QString());
        screen.propertyEnabled = false;
        screen.printEnabled = false;
        return;
    }
    screen.propertyEnabled = true;
    screen.printEnabled = true;
}

void PrintForm::orientationChanged(int index)
{
    screen.tateYokoIndex = index;
    CheckPrinterPaperSize();
}

void PrintForm::zoomChanged(const QString& text)
{
    screen.zoomText = text;
    CheckPrinterPaperSize();
}

void PrintForm::printerProperty()
{
    const QString name = screen.selectedPrinter();
    if (name.isEmpty())
        return;
    // The properties start from what the form shows: its choices are applied first.
    if (!WriteToPrinterDriver())
        return;
    printers_.openProperties(name);
    // Reading back also refreshes the form. Zoom and mirror choices survive it because the write
    // above has already stored them in the live settings.
    if (!ReadFromPrinterDriver()) {
        prompter_.confirmBox(printerUnusableMessage(), kCaptionOk, QString());
        screen.propertyEnabled = false;
        screen.printEnabled = false;
    }
}

void PrintForm::leaveWithoutPrinting()
{
    // Holds a copy only if `open()` had to fall back to another printer and nothing has been
    // printed since; otherwise the live settings stay as they are.
    if (untouched_)
        setup_ = *untouched_;
    untouched_.reset();
}

// The purge runs first, as its result makes up the message.
void PrintForm::printerReset() { prompter_.confirmBox(purgeMessage(printers_.purgeMyJobs()), kCaptionOk, QString()); }

} // namespace ramidoku
