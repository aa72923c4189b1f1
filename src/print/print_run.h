#pragma once
// One run of the print job onto a paged device (a PDF writer, or a printer
// whose engine makes the PDF the queue is sent): the page and its copies, the
// JPEG photos put in as their files, and the work file the page is made in.
#include "print/print_job.h"

#include <QPagedPaintDevice>
#include <QTemporaryFile>

#include <functional>
#include <memory>

namespace ramidoku {

struct PrintRun {
    PrintResult& result;
    QPagedPaintDevice& device;
    QString outputFile; // the PDF the device writes
    bool grey = false; // the engine turns every picture grey
    const LayoutDocument& doc;
    QSize pane;
    const PrinterSetup& setup;
    ReliefPrintHook* relief;
    std::function<bool()> aborted;
    std::function<void()> between;
    std::function<void()> hideForm;
    int pages = 1;
    FailedPicture failed = FailedPicture::StopPage;
    double pictureDpi = 0; // 0: the printer's own
    bool jpegFiles = true; // JPEG photos at every pixel go in as their files
    PrinterOffset offset = {}; // the printer's correction
};

// Draws the page (and its copies) and ends the document; false when the device
// would not start or finish.
bool drawPage(PrintRun run);

// A work file in the temporary folder for the page, locked while this run
// holds it; what a killed run left there is swept first.
std::unique_ptr<QTemporaryFile> printWorkFile();

// Replaces `target` by the finished PDF `source`; a target that cannot be
// written whole stays as it was.
bool putInPlace(const QString& source, const QString& target);

} // namespace ramidoku
