// The batch command file "Vevizu.txt", as another program writes it: read it
// in mode "A" against the shipped name-tag templates, fill every record and add
// it to a batch list. The same bytes are read as the batch list's state file.
#include "fuzz_gui_entry.h"

#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/document_session.h"
#include "document/name_tag_samples.h"
#include "document/record_codec.h"
#include "batch/batch_job.h"
#include "print/fake_printer_system.h"
#include "support/fake_prompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ramidoku::fuzz {
namespace {

// A pane of the height the templates were made on, so none is rewritten.
class FixedHost : public PageHost {
public:
    int32_t usablePaneHeight() const override { return 640; }
};

// The settings and template folders, made once for the whole run.
struct Folders {
    QTemporaryDir dir;
    QString settings;
    QString templates;
    Folders()
    {
        settings = dir.path() + QStringLiteral("/InitSetup");
        templates = dir.path() + QStringLiteral("/LayoutData/") + nameTagTemplateFolderName();
        QDir().mkpath(settings);
        QDir().mkpath(templates);
        for (const NameTagSample& t : nameTagSamples())
            writeDocumentFile(templates + u'/' + t.name + QStringLiteral(".zed"), encodeDocument(t.doc).bytes);
    }
};

} // namespace

void readBatchCommands(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        decodeBatchListState(bytes);
    } catch (const RecordFormatError&) {
        // A damaged state file is refused; the list starts empty.
    }

    static Folders folders;
    {
        QFile f(folders.settings + u'/' + batchCommandFileName());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return;
    }
    testing::FakePrompter prompter;
    MemoryTextPane pane;
    FixedHost host;
    DocumentSession s{prompter, pane, host};
    TextSettings settings;
    ViewState view;
    view.PaneWidthPx = 1059;
    view.PaneHeightPx = 640;
    view.PaneAvailHeight = 640;
    testing::FakePrinterSystem printers;
    BatchEnvironment env{s,
                         settings,
                         view,
                         printers,
                         BatchCommandLine::parse(QStringLiteral("Vevizu N A")),
                         folders.settings,
                         folders.templates};
    BatchList list(folders.settings + u'/' + batchDocumentFileName(), folders.settings + u'/' + batchStateFileName());
    readBatchJob(env, list);
    for (int n = 1; n <= list.count(); ++n)
        list.document(n);
}

} // namespace ramidoku::fuzz

RAMIDOKU_FUZZ_GUI_ENTRY(ramidoku::fuzz::readBatchCommands)
