#pragma once
// The print job (Insatu_Main): every printable item of the layout, in item order,
// drawn onto a printer page at the true size of the layout's paper, scaled by the
// print scale, through the same item renderer that draws the pane. Items with a
// relief look print as their relief images. A printer of a cutting family writes
// into the print-data file instead of its queue.
#include "document/document_fwd.h"
#include "paint/view_state.h"
#include "platform/printer_system.h"
#include "platform/prompter.h"
#include "print/printer_offsets.h"

#include <QMap>
#include <QPageSize>
#include <QPainter>
#include <QSize>
#include <QTransform>
#include <functional>
#include <optional>

class QPrinter;

namespace ramidoku {

// The relief pass of a print. The relief images are made before the page starts;
// while the page is drawn, an item that has an image prints as that image.
class ReliefPrintHook {
public:
    virtual ~ReliefPrintHook() = default;
    // Renders every item with a relief look; the image files by item index (from
    // 1), or nothing when the user stopped the print.
    virtual std::optional<QMap<int, QString>> render(const LayoutDocument& doc, const ViewState& paneView,
                                                     Prompter& prompter)
        = 0;
    // Draws the image of item `index` in the item's place; false when the item
    // has no image, and is then drawn itself.
    virtual bool drawInPlace(QPainter& p, int index, const ViewState& view, const OutputState& out) = 0;
};

// How the layout maps onto the device.
struct DeviceMapping {
    double dpiX = 0, dpiY = 0; // device pixels per inch
    int Wp = 0, Hp = 0; // the layout's paper in device pixels
    double scale = 1; // s: device pixels per layout-pane pixel, print scale included
    ViewState view; // the view items are drawn with
    OutputState out; // device output, the half turn
    QTransform mirror; // the left-right reflection of mirror printing (identity without it)
    QTransform offset; // the printer's own correction, after the rest (identity without it)
};

// Wp = round(paper width mm × 56.7 ÷ twips per pixel), Hp likewise, s = Wp ÷ pane
// width × zoom ÷ 100. A page turned by "下から" is drawn half-turned about the
// printed area; mirror printing reflects the printed area left to right.
// The most dots per inch a picture keeps in a PDF file (the built-in "PDF"
// printer, `export --pdf`, the batch's PDF): 600 unless set, infinity for every
// pixel of the file. A queue's job keeps what its printer prints.
void setPdfPictureDpi(double dpi);
double pdfPictureDpi();

DeviceMapping deviceMappingFor(int32_t paperWidthMm, int32_t paperHeightMm, QSize pane, const PrinterSetup& setup,
                               double dpiX, double dpiY);

struct ItemsPrinted {
    int drawn = 0; // items handed to the renderer (relief images included)
    int reliefImages = 0; // of them, drawn as relief images
    bool aborted = false;
    QStringList leftOut; // pictures that could not be drawn (their file names)
};

// What a picture that cannot be drawn does to the page: a print stops, so no
// page goes out without it; an export goes on without it, and says so.
enum class FailedPicture { StopPage, LeaveOut };

// Step 6 of the job: every item in order, guide-only items and break markers left
// out, relief images in place of their items. `aborted` is asked after each item;
// `between` lets pending window events run.
ItemsPrinted drawPrintItems(QPainter& p, const LayoutDocument& doc, const DeviceMapping& m, ReliefPrintHook* relief,
                            const std::function<bool()>& aborted = {}, const std::function<void()>& between = {},
                            FailedPicture failed = FailedPicture::StopPage);

// What the job needs of the program around it.
struct PrintEnvironment {
    PrinterSystem& printers;
    Prompter& prompter;
    QString printTempName; // the print-data file (start-up's PrintTempName)
    QString pdfFolder; // where the "PDF" printer's file chooser starts
    ReliefPrintHook* relief = nullptr;
    std::function<bool()> aborted; // the batch's stop button
    std::function<void()> letEventsRun; // between items
    std::function<void()> hideForm; // the print form hides when the page is done
    JobOptions jobOptions = {}; // options of this print over the queue's own
    PrinterOffsets offsets = {}; // each queue's correction; a queue's print is moved by its own
    std::optional<PrinterOffset> runOffset = {}; // this run's, over the queue's, applied to a PDF file too
};

// Failed: the queue could not take the print (gone, stopped, no print service,
// refused) or its driver could not make the print data; the user was told.
enum class PrintOutcome { Printed, Cancelled, NoDevice, Aborted, Failed };

struct PrintResult {
    PrintOutcome outcome = PrintOutcome::NoDevice;
    QString outputFile; // the PDF or print-data file written, if any
    QPageSize pageSize; // the page the device was given
    ItemsPrinted items;
    DeviceMapping mapping;
    QueueState problem; // why it failed
    QueueDriver driver; // for a cutting machine: what its print-data file holds
};

// The page a print goes onto: the device's paper when it has one, else the
// layout's paper (enlarged by a print scale above 100 %, so nothing is cut).
QPageSize printPageSize(const QueueSettings& device, int32_t paperWidthMm, int32_t paperHeightMm, int zoom);

// Whether the page goes onto the printer's paper turned (landscape). "回転"
// (orientation 2) always turns it. Otherwise the page is turned when its shape
// and the paper's differ, so a landscape layout on a portrait queue is not cut
// off. Without a paper of its own (0 × 0) the printer gets a page of the
// layout's shape, landscape for a wide layout.
bool printsLandscape(int16_t orientation, QSize printerPaper, int32_t layoutWidthMm, int32_t layoutHeightMm);

// Sets up `printer` for a print on `device` with `setup`: document "ZEL_PRINT",
// the whole paper as the page, paper, orientation, colour, copies, resolution.
void configurePrinter(QPrinter& printer, const QueueSettings& device, const PrinterSetup& setup, int32_t paperWidthMm,
                      int32_t paperHeightMm);

// Insatu_Main: prints the session's document with its live printer settings.
// `device` is what the printer is told (the form's choices, or the queue's own
// settings for a right-button print); `paneView` gives the pane the items' layout
// units belong to.
PrintResult Insatu_Main(DocumentSession& s, const ViewState& paneView, const QueueSettings& device,
                        PrintEnvironment& env);

// The same job onto a PDF file at the layout's paper, without asking anything:
// `ramidoku-cli export --pdf`.
PrintResult printToPdfFile(const LayoutDocument& doc, QSize pane, const PrinterSetup& setup, const QString& path,
                           ReliefPrintHook* relief, Prompter& prompter);

// The correction a print onto `queue` is given: the run's own when it has one,
// else the queue's; a PDF file (the built-in "PDF" printer) only the run's.
PrinterOffset printerOffsetFor(const PrintEnvironment& env, const QString& queue);

} // namespace ramidoku
