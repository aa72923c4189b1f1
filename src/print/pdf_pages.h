#pragma once
// Several layouts printed into one PDF file, one page each at its own paper, as
// the print job draws them. The file is written through the atomic writer: it
// appears only once it is complete on disk, and a device or pipe is written
// straight through.
#include "document/layout_document.h"
#include "document/atomic_file.h"
#include "print/print_job.h"
#include "text/pdf_text_map.h"

#include <QPdfWriter>
#include <QTemporaryFile>
#include <memory>

namespace ramidoku {

class PdfPages {
public:
    explicit PdfPages(QString path);
    ~PdfPages();

    // Adds the layout as the next page, drawn on a pane of `pane` pixels (the
    // layout units' pane) with the settings' print scale, mirror and half turn,
    // and moved by `offset` when the run asked for one.
    bool addPage(const LayoutDocument& doc, QSize pane, const PrinterSetup& setup, ReliefPrintHook* relief,
                 Prompter& prompter, const PrinterOffset& offset = {});
    // Ends the file and puts it in place; false when it could not be written
    // (the reason is then in error()): any old file stays as it was.
    bool finish();
    QString error() const { return !workError_.isEmpty() ? workError_ : file_ ? file_->reason() : QString(); }
    int pages() const { return pages_; }

private:
    bool fail();
    QString path_;
    std::unique_ptr<AtomicFile> file_;
    std::unique_ptr<QTemporaryFile> work_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PdfTextRecording> text_;
    int pages_ = 0;
    bool failed_ = false;
    QString workError_; // the work file's reason when the disk refused it
};

} // namespace ramidoku
