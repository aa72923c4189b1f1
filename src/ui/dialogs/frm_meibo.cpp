/*
 * Turns a guest list file and a tag template into the records for a batch of name tags, with the
 * user choosing which list column fills which text frame. Control runs down one chain: readList()
 * loads the file and calls showFrames(), which rebuilds the column boxes for the template and
 * calls showPreview(), which fills the first guest into a scratch document and draws it. A change
 * further down the chain starts it there, so a new template skips the file and a new column
 * redraws the preview alone. The caller collects the outcome through records(), built afresh from
 * the boxes at each call.
 */
#include "ui/dialogs/frm_meibo.h"

#include "canvas/page_renderer.h"
#include "document/document_file.h"
#include "document/document_session.h"
#include "platform/button_captions.h"
#include "platform/printer_system.h"
#include "batch/batch_job.h"
#include "text/text_settings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace ramidoku {
namespace {

// The preview's questions answer themselves; what it was told is kept to show.
class NoticePrompter : public Prompter {
public:
    QStringList told;
    // Recorded like a message, then answered with a fixed 1, so filling the preview never waits
    // for the user.
    int confirmBox(const QString& message, const QString&, const QString&) override
    {
        told << message;
        return 1;
    }
    void messageBox(const QString& message) override { told << message; }
    // Answers yes without recording the question, so its text does not reach the preview label.
    bool okCancelBox(const QString&) override { return true; }
    std::optional<QString> inputBox(const QString&, const QString&) override { return std::nullopt; }
    std::optional<int32_t> chooseColour(int32_t) override { return std::nullopt; }
    std::optional<QString> chooseOpenFile(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

// Printers are not asked for during a preview.
class NoPrinters : public PrinterSystem {
public:
    QList<PrinterQueue> queues() override { return {}; }
    std::optional<QueueSettings> readSettings(const QString&) override { return std::nullopt; }
    bool writeSettings(const QString&, const QueueSettings&, bool) override { return false; }
    PurgeResult purgeMyJobs() override { return {}; }
    // Reports the queue as missing, so nothing can be sent to a printer from a preview.
    SubmitResult submitRaw(const QString&, const QString&, const QString&) override
    {
        return {0, {QueueState::Missing, QString()}};
    }
    SubmitResult submitPdf(const QString&, const QString&, const QString&, const QueueSettings&,
                           const JobOptions&) override
    {
        return {};
    }
};

// Pixels. The preview label's minimum size is derived from it: 360 wide and 360 * 2 / 3 = 240
// high.
constexpr int kPreviewWidth = 360;

} // namespace

FrmMeibo::FrmMeibo(const QString& templateFolder, Prompter& ask, QWidget* parent)
    : QDialog(parent), templateFolder_(templateFolder), ask_(ask)
{
    setObjectName(QStringLiteral("frmMeibo"));
    setWindowTitle(QStringLiteral("名簿から名札を作成"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* source = new QGridLayout;
    source->addWidget(new QLabel(QStringLiteral("名簿ファイル"), this), 0, 0);
    txtMeiboFile = new QLineEdit(this);
    txtMeiboFile->setObjectName(QStringLiteral("txtMeiboFile"));
    txtMeiboFile->setPlaceholderText(QStringLiteral("Excel・LibreOffice のブック、または CSV / TSV"));
    source->addWidget(txtMeiboFile, 0, 1);
    cmdMeiboBrowse = new QPushButton(QStringLiteral("参照..."), this);
    cmdMeiboBrowse->setObjectName(QStringLiteral("cmdMeiboBrowse"));
    source->addWidget(cmdMeiboBrowse, 0, 2);
    lblSheet_ = new QLabel(QStringLiteral("シート"), this);
    source->addWidget(lblSheet_, 1, 0);
    cboSheet = new QComboBox(this);
    cboSheet->setObjectName(QStringLiteral("cboSheet"));
    source->addWidget(cboSheet, 1, 1, 1, 2);
    lblSheet_->hide();
    cboSheet->hide();
    source->addWidget(new QLabel(QStringLiteral("名札の定型"), this), 2, 0);
    cboTemplate = new QComboBox(this);
    cboTemplate->setObjectName(QStringLiteral("cboTemplate"));
    // The box holds names without their extension, and showFrames() adds ".zed" again to open the
    // file. The box is filled before its signal is connected, because the frame grid that
    // showFrames() works on does not exist yet.
    for (const QFileInfo& f : QDir(templateFolder_).entryInfoList({QStringLiteral("*.zed")}, QDir::Files, QDir::Name))
        cboTemplate->addItem(f.completeBaseName());
    source->addWidget(cboTemplate, 2, 1, 1, 2);
    layout->addLayout(source);

    lblMeiboInfo = new QLabel(this);
    lblMeiboInfo->setObjectName(QStringLiteral("lblMeiboInfo"));
    lblMeiboInfo->setWordWrap(true);
    layout->addWidget(lblMeiboInfo);

    auto* middle = new QHBoxLayout;
    auto* frames = new QGroupBox(QStringLiteral("枠に入れる列"), this);
    framesBox_ = frames;
    framesGrid_ = new QGridLayout(frames);
    middle->addWidget(frames, 1);
    picPreview = new QLabel(this);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    picPreview->setMinimumSize(kPreviewWidth, kPreviewWidth * 2 / 3);
    picPreview->setAlignment(Qt::AlignCenter);
    picPreview->setWordWrap(true);
    picPreview->setFrameShape(QFrame::StyledPanel);
    middle->addWidget(picPreview);
    layout->addLayout(middle);

    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("名札を作成"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Return in the list's field reads the list and shows its mapping: only
    // the button makes the tags, so no button is the dialog's default.
    cmdCancel = new QPushButton(kCaptionCancel, this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdMeiboBrowse, &QPushButton::clicked, this, [this] {
        const std::optional<QString> chosen
            = ask_.chooseOpenFile(QStringLiteral("名簿ファイル"), QDir::homePath(),
                                  QStringLiteral("名簿 (*.xlsx *.xls *.ods *.csv *.tsv *.txt);;すべて (*)"));
        if (chosen && !chosen->isEmpty())
            setListFile(*chosen);
    });
    // editingFinished comes from Return or from leaving the field, not from setText(), which is
    // why setListFile() calls readList() itself.
    connect(txtMeiboFile, &QLineEdit::editingFinished, this, [this] { readList(); });
    // activated is emitted for the user's own choice only. readList() refills this box and sets
    // its index, so a signal that also reports changes made by code would make it call itself.
    connect(cboSheet, &QComboBox::activated, this, [this] { readList(cboSheet->currentData().toString()); });
    connect(cboTemplate, &QComboBox::currentTextChanged, this, [this] { showFrames(); });
    // Push buttons in a QDialog are auto-default, and Return would click one of them. The loop has
    // to come after the buttons have been created, since it reaches only those that exist by then.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // The mapping is remembered on acceptance only, so cancelling leaves the earlier one for this
    // template and header in place.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        rememberMapping();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The first template was selected before the signal was connected, so its frames are shown by
    // hand. This needs cmdOK and picPreview, which showPreview() writes to.
    showFrames();
}

void FrmMeibo::setListFile(const QString& path)
{
    txtMeiboFile->setText(path);
    readList();
}

void FrmMeibo::setSheet(const QString& name) { readList(name); }

// The box is not editable, so a name that is not in it leaves the current template selected.
void FrmMeibo::setTemplate(const QString& name) { cboTemplate->setCurrentText(name); }

QString FrmMeibo::templateName() const { return cboTemplate->currentText(); }

// An empty sheet name leaves the choice of sheet to readGuestList(). Whether the read succeeds or
// fails, the run ends in showFrames(), so the boxes and the preview always match list_.
void FrmMeibo::readList(const QString& sheet)
{
    // Dropped before the file is tried, so a failed read cannot leave the previous list's guests
    // behind the new file name.
    list_.reset();
    listWarnings_.clear();
    QList<workbook::SheetName> sheets;
    const QString path = txtMeiboFile->text().trimmed();
    QFile f(path);
    // 64 << 20 is 67,108,864 bytes, or 64 MiB. A file of exactly that size is still read, and a
    // larger one is refused before its contents are loaded.
    constexpr qint64 kMaxListBytes = 64 << 20;
    if (path.isEmpty()) {
        lblMeiboInfo->clear();
    } else if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        lblMeiboInfo->setText(QStringLiteral("「%1」を読み込めません。").arg(path));
    } else if (f.size() > kMaxListBytes) {
        lblMeiboInfo->setText(QStringLiteral("「%1」は名簿としては大きすぎます。").arg(path));
    } else {
        // A sheet is asked for by its name: the offered order can change when the file does.
        const GuestListRead read = readGuestList(f.readAll(), path, sheet);
        // Taken even when no list came back, so the user can still pick another sheet of the same
        // workbook.
        sheets = read.sheets;
        if (read.list) {
            list_ = read.list;
            listWarnings_ = read.warnings;
            QString info
                = QStringLiteral("%1 名　列: %2").arg(list_->rows.size()).arg(list_->header.join(QStringLiteral("、")));
            if (!list_->sheet.isEmpty())
                info.prepend(QStringLiteral("シート「%1」　").arg(list_->sheet));
            for (const QString& w : read.warnings)
                info += u'\n' + w;
            lblMeiboInfo->setText(info);
        } else {
            lblMeiboInfo->setText(QStringLiteral("「%1」: %2").arg(QFileInfo(path).fileName(), read.error));
        }
    }
    // The sheet chooser only for a workbook of several sheets.
    cboSheet->clear();
    // The visible text may carry the hidden mark, so the bare name is kept as item data. That is
    // what a later readList() is given and what findData() looks for below.
    for (const workbook::SheetName& s : std::as_const(sheets))
        cboSheet->addItem(s.hidden ? s.name + QStringLiteral("（非表示）") : s.name, s.name);
    // The sheet actually read is selected, or after a failure the one asked for. findData() gives
    // -1 for an unknown name, which max() turns into the first entry.
    if (list_ && !list_->sheet.isEmpty())
        cboSheet->setCurrentIndex(std::max(0, cboSheet->findData(list_->sheet)));
    else if (!sheet.isEmpty())
        cboSheet->setCurrentIndex(std::max(0, cboSheet->findData(sheet)));
    cboSheet->setVisible(sheets.size() > 1);
    lblSheet_->setVisible(sheets.size() > 1);
    showFrames();
}

void FrmMeibo::showFrames()
{
    // The rows of the template before go at once, though deleted later.
    cboFrameColumn.clear();
    // frameNumbers and cboFrameColumn run in parallel: entry k of both belongs to grid row k.
    // mapping() relies on this, so they are cleared and refilled together.
    frameNumbers.clear();
    // takeAt() removes the layout item but leaves its widget a child of the group box, so the
    // widget is hidden at once and the item deleted separately.
    while (QLayoutItem* item = framesGrid_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    try {
        // Several items can share a frame number, and they get one row between them: frames 3, 1,
        // 3 become 3, 1 here and 1, 3 after the sort.
        for (const LayoutItem& it :
             readDocumentFile(templateFolder_ + u'/' + templateName() + QStringLiteral(".zed")).Items)
            if (it.is(ItemKind::TextFrame) && !frameNumbers.contains(it.frameNo))
                frameNumbers.append(it.frameNo);
    } catch (const std::exception&) {
        // A template that cannot be read has no frames to fill.
    }
    std::sort(frameNumbers.begin(), frameNumbers.end());
    framesGrid_->setRowStretch(int(frameNumbers.size()), 1);
    // The guessed mapping comes first, and a remembered one then replaces its frame columns as a
    // whole, without merging the two.
    GuestMapping defaults = list_ ? mapGuestColumns(*list_, QString(), frameNumbers) : GuestMapping();
    // A list with the header of one made into tags before takes the mapping it
    // had then.
    if (list_)
        if (const auto known = rememberedMappings().constFind(mappingKey()); known != rememberedMappings().constEnd())
            defaults.frameColumn = *known;
    for (int k = 0; k < frameNumbers.size(); ++k) {
        const int frame = frameNumbers[k];
        auto* label = new QLabel(QStringLiteral("枠 %1").arg(frame), framesBox_);
        framesGrid_->addWidget(label, k, 0);
        label->show();
        auto* box = new QComboBox(framesBox_);
        box->setObjectName(QStringLiteral("cboFrameColumn_%1").arg(frame));
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        box->setMinimumContentsLength(8);
        // The -1 stands for no column and takes index 0, so column c sits at index c + 1. A frame
        // mapped to column 0 is found at index 1, and an unmapped one falls back to index 0.
        box->addItem(QStringLiteral("（なし）"), -1);
        if (list_)
            for (int c = 0; c < list_->header.size(); ++c)
                box->addItem(list_->header[c], c);
        box->setCurrentIndex(std::max(0, box->findData(defaults.frameColumn.value(frame, -1))));
        // Connected after the index is set, so building the rows does not draw a preview for each.
        // The call after the loop draws it once, when the boxes are complete.
        connect(box, &QComboBox::currentIndexChanged, this, [this] { showPreview(); });
        framesGrid_->addWidget(box, k, 1);
        box->show();
        cboFrameColumn.append(box);
    }
    showPreview();
}

// Shared by all instances of the dialog and kept in memory until the program ends; nothing here
// writes it to disk.
QHash<QString, QMap<int, int>>& FrmMeibo::rememberedMappings()
{
    static QHash<QString, QMap<int, int>> mappings;
    return mappings;
}

// The stored columns are indexes, so they hold only for the same header in the same order, and the
// key includes both. The separator keeps headers "ab", "c" and "a", "bc" apart, which plain
// joining would not.
QString FrmMeibo::mappingKey() const
{
    return templateName() + u'\x1f' + (list_ ? list_->header.join(u'\x1f') : QString());
}

// A frame the user set to no column is simply absent from the stored map, and showFrames() then
// shows it as unmapped again, not with the guessed column.
void FrmMeibo::rememberMapping() const
{
    if (list_)
        rememberedMappings().insert(mappingKey(), mapping().frameColumn);
}

// Starts from the guessed mapping to keep its other fields, then replaces the frame columns with
// what the boxes show. Without a list the boxes hold only the -1 entry, so no columns result.
GuestMapping FrmMeibo::mapping() const
{
    GuestMapping m = list_ ? mapGuestColumns(*list_, QString(), frameNumbers) : GuestMapping();
    m.frameColumn.clear();
    for (int k = 0; k < cboFrameColumn.size(); ++k) {
        const int column = cboFrameColumn[k]->currentData().toInt();
        if (column >= 0)
            m.frameColumn.insert(frameNumbers[k], column);
    }
    return m;
}

// Gives nothing without a list, for a list without rows, or when isPlainTemplateName() refuses the
// template name. A value can still hold no records, so callers must check for that as well.
std::optional<GuestRecords> FrmMeibo::records() const
{
    if (!list_ || list_->rows.isEmpty() || !isPlainTemplateName(templateName()))
        return std::nullopt;
    GuestRecords guests = guestRecords(*list_, mapping(), templateName());
    // Said with the guests left out, before the first tag is printed.
    guests.problems = listWarnings_ + guests.problems;
    return guests;
}

void FrmMeibo::showPreview()
{
    const std::optional<GuestRecords> guests = records();
    // Depends on the records alone: a first guest that cannot be drawn below does not disable the
    // button.
    cmdOK->setEnabled(guests && !guests->records.isEmpty());
    picPreview->setPixmap(QPixmap());
    if (!list_ || list_->rows.isEmpty()) {
        picPreview->setText(QStringLiteral("名簿を選んで下さい。"));
        return;
    }
    if (!guests || guests->records.isEmpty()) {
        picPreview->setText(guests ? guests->problems.join(u'\n') : QString());
        return;
    }
    // The first guest filled into the template on a page of its own.
    NoticePrompter told;
    NoPrinters printers;
    MemoryTextPane pane;
    ViewState view;
    const DocumentSession* session = nullptr;
    // The host needs the session and the session needs the host, so the host is built around a
    // pointer that is still null and is set once s exists. The locals are destroyed in reverse
    // order, so s goes before the objects it was built on.
    TemplatePane host(session, view);
    DocumentSession s(told, pane, host);
    session = &s;
    TextSettings settings;
    // The batch filling code runs on this scratch session, so the preview uses the same path as
    // the tags without touching the document being edited.
    BatchEnvironment env{s, settings, view, printers, {}, QString(), templateFolder_, [] {}};
    if (!fillBatchRecord(env, guests->records.first())) {
        picPreview->setText(told.told.join(u'\n'));
        return;
    }
    const QImage page = renderPageImage(s.doc, 150);
    // Fitted to the fixed minimum size, not to the label's current one: an image of 1000 by 500
    // becomes 360 by 180 inside the 360 by 240 area.
    picPreview->setPixmap(
        QPixmap::fromImage(page.scaled(picPreview->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace ramidoku
