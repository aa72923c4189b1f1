#include "document/document_file.h"

#include "document/document_session.h"

#include "document/code_item.h"

#include "platform/button_captions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ramidoku {
namespace {

QString fileNameOf(const QString& path)
{
    // Documents made on Windows carry "\" in their picture paths.
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

// The largest picture file a save copies; a picture for a sign may be a large
// scan, but not a disk image.
constexpr qint64 kMaxPictureBytes = qint64(256) << 20;

// A picture item may name any file on the machine (a document may come from
// anyone); only files in a picture format the program draws are copied beside
// the user's documents.
bool looksLikePicture(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(8);
    return head.startsWith("BM") || head.startsWith("GIF87a") || head.startsWith("GIF89a")
           || head.startsWith("\xFF\xD8\xFF") || head.startsWith("\x89PNG\r\n\x1A\n");
}

// Copies every picture the page uses into the picture copy folder and points its
// item at the copy, so a saved document keeps working when the original moves.
void copyPictures(DocumentSession& s)
{
    const QString folder = s.folders.pictureCopyFolder;
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    for (qsizetype i = 0; i < s.doc.Items.size(); ++i) {
        const LayoutItem& it = std::as_const(s.doc.Items)[i];
        if (!it.is(ItemKind::Picture))
            continue;
        // A code's file is its copy for other readers, drawn anew for its
        // present size; the program itself draws the code from its content.
        if (isCodeItem(it)) {
            const QString copy = writeCodeCopyFor(it, folder);
            if (!copy.isEmpty())
                s.doc.Items[i].text = copy;
            continue;
        }
        const QString copy = folder + u'/' + fileNameOf(it.text);
        if (copy == it.text)
            continue;
        const QFileInfo source(it.text);
        // A picture that cannot be copied keeps its own path and the save goes
        // on; a copy other documents use is never removed for it.
        if (!source.isFile() || source.size() > kMaxPictureBytes || !looksLikePicture(it.text))
            continue;
        const QFileInfo target(copy);
        if (target.exists() && target.canonicalFilePath() == source.canonicalFilePath()) {
            s.doc.Items[i].text = copy;
            continue;
        }
        if (copyFileAtomically(it.text, copy, nullptr, kMaxPictureBytes))
            s.doc.Items[i].text = copy;
    }
}

} // namespace

LayoutDocument readDocumentFile(const QString& path)
{
    // Opened without waiting and then checked: a pipe or a device put where a
    // document was named would otherwise hold the window until something
    // wrote into it, or never end.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw RecordFormatError("not a regular file");
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw std::runtime_error("cannot open");
    }
    if (f.size() == 0)
        throw RecordFormatError("empty file");
    // The file is read, not mapped: a file that another program shortens while
    // it is read would kill a mapping reader with a bus error, where a read only
    // comes up short and the record is refused as damaged. It is read through a
    // small window used again and again: memory the process touches for the
    // first time costs more than the read itself.
    RecordReader r(
        [&f](char* into, qsizetype max) {
            const qint64 n = f.read(into, max);
            if (n < 0)
                throw std::runtime_error("cannot read");
            return qsizetype(n);
        },
        f.size(), kReadWindowBytes);
    LayoutDocument doc = decodeDocument(r);
    // What a power cut leaves, a file of nothing but zero bytes, reads as an
    // empty page without a version: it is told as damaged, not opened as a
    // blank page that a save would then write over the user's document.
    if (doc.VersionText.isEmpty() && f.seek(0)) {
        bool zeros = true;
        for (QByteArray block = f.read(1 << 16); zeros && !block.isEmpty(); block = f.read(1 << 16))
            zeros = block.count('\0') == block.size();
        if (zeros)
            throw RecordFormatError("nothing but zero bytes");
    }
    return doc;
}

bool writeDocumentFile(const QString& path, const LayoutDocument& doc, QString* error)
{
    return writeFileInPieces(
        path, [&](const PieceSink& put) { return encodeDocumentTo(doc, put); }, error);
}

QString lastFilePath(const DocumentSession& s) { return s.folders.documentFolder + QStringLiteral("/LAST_FILE"); }

QString thumbnailPath(const QString& documentPath) { return documentPath + u'b'; }

int thumbnailSize(const QString& documentPath)
{
    return documentPath.contains(QStringLiteral("/名札定型/")) ? 320 : 160;
}

bool SaveLayout(DocumentSession& s, SaveMode mode)
{
    Prompter& ask = s.prompter();
    PageHost& host = s.host();
    // A save clears the selection; the pane shows the page as it now is whatever
    // became of the save, refused or written.
    struct Repaint {
        PageHost& host;
        ~Repaint() { host.redrawPage(); }
    } repaint{host};
    if (host.isMagnified())
        host.returnToNormalView();
    if (s.doc.FrameCount != 0)
        host.writeFrameMarkers();
    copyPictures(s);

    QString target;
    switch (mode) {
    case SaveMode::Overwrite: {
        if (s.CurrentDocPath.isEmpty()) {
            ask.confirmBox(QStringLiteral("新規文書です。 [新規に保存]を選択してください。"), kCaptionOk, QString());
            return false;
        }
        const QString name = QFileInfo(s.CurrentDocPath).completeBaseName();
        if (ask.confirmBox(QStringLiteral("「") + name + QStringLiteral("」 が上書き変更されます。よろしいですか。"),
                           kCaptionYes, kCaptionCancel)
            != 1)
            return false;
        target = s.CurrentDocPath;
        break;
    }
    case SaveMode::New: {
        QDir().mkpath(s.folders.documentFolder);
        auto chosen = s.libraryDialog ? s.libraryDialog->choose(true, QStringLiteral("文書新規保存"))
                                      : ask.chooseSaveFile(QStringLiteral("文書新規保存"), s.folders.documentFolder,
                                                           QStringLiteral("文書 (*.zed)"));
        if (!chosen || chosen->isEmpty())
            return false;
        target = *chosen;
        if (!target.endsWith(QStringLiteral(".zed"), Qt::CaseInsensitive))
            target += QStringLiteral(".zed");
        break;
    }
    case SaveMode::LastFile:
        target = lastFilePath(s);
        break;
    }

    ask.setBusy(true);
    s.Reset_MojiSel();
    s.doc.Wording = s.pane().text();
    s.doc.Printer = s.printer;
    s.doc.Engrave = s.engrave;
    s.doc.VersionText = QStringLiteral("14.00");
    s.doc.Grid = s.grid;

    if (mode == SaveMode::Overwrite && !QFileInfo::exists(target)) {
        ask.setBusy(false);
        ask.confirmBox(QStringLiteral("フォルダ名が変更されたため上書き保存はできません。"), kCaptionOkHalfWidth,
                       QString());
        return false;
    }

    const DocumentFindings enc = scanDocument(s.doc);
    if (enc.overlong) {
        ask.setBusy(false);
        ask.confirmBox(QStringLiteral("文章が長すぎるため保存できません。文章を短くしてから保存してください。"),
                       kCaptionOk, QString());
        return false;
    }
    // Characters the code page lacks are kept beside their 〓 in the file; only
    // those with no room beside them (a spare string another program uses) are
    // lost, and the user decides whether they are stored as 〓 or the save is
    // called off. The save before printing
    // only keeps a work copy and does not ask.
    if (!enc.unencodable.isEmpty() && mode != SaveMode::LastFile) {
        ask.setBusy(false);
        if (ask.confirmBox(QStringLiteral("次の文字は保存できないため「〓」に置き換えて保存されます。\n")
                               + enc.unencodable + QStringLiteral("\n保存しますか。"),
                           QStringLiteral("保存"), kCaptionCancel)
            != 1)
            return false;
        ask.setBusy(true);
    }

    if (!writeDocumentFile(target, s.doc)) {
        ask.setBusy(false);
        ask.confirmBox(QStringLiteral("保存中にエラーが発生しました。") + u'\n', kCaptionOk, QString());
        host.redrawPage();
        return false;
    }
    if (!host.writeThumbnail(thumbnailPath(target), thumbnailSize(target))) {
        ask.setBusy(false);
        ask.confirmBox(QStringLiteral("保存中にエラーが発生しました。") + u'\n', kCaptionOk, QString());
        host.redrawPage();
        return false;
    }
    ask.setBusy(false);
    if (mode == SaveMode::New) {
        s.CurrentDocPath = target;
        if (s.libraryDialog)
            ask.confirmBox(QStringLiteral("保存しました。"), kCaptionOk, QString());
    }
    return true;
}

bool LoadLayout(DocumentSession& s, LoadMode mode)
{
    Prompter& ask = s.prompter();
    PageHost& host = s.host();
    if (host.isMagnified())
        host.returnToNormalView();
    auto chosen = s.libraryDialog ? s.libraryDialog->choose(false, QStringLiteral("文書の読み出し"))
                                  : ask.chooseOpenFile(QStringLiteral("文書の読み出し"), s.folders.documentFolder,
                                                       QStringLiteral("文書 (*.zed);;すべてのファイル (*)"));
    if (!chosen || chosen->isEmpty())
        return false;
    std::optional<LayoutDocument> loaded = readDocumentToLoad(s, *chosen);
    if (!loaded)
        return false;
    putLoadedDocument(s, *chosen, std::move(*loaded), mode);
    return true;
}

std::optional<LayoutDocument> readDocumentToLoad(DocumentSession& s, const QString& path)
{
    Prompter& ask = s.prompter();
    if (!QFileInfo(path).isFile()) {
        // Nothing to read there: the page and the path it is saved to stay as
        // they were, so 上書保存 never writes into a name that was only asked for.
        ask.confirmBox(QStringLiteral("保存されたデータはありません。"), kCaptionOk, QString());
        return std::nullopt;
    }
    ask.setBusy(true);
    try {
        LayoutDocument loaded = readDocumentFile(path);
        ask.setBusy(false);
        return loaded;
    } catch (const std::exception&) {
        // A damaged or foreign file changes nothing: the page, the wording and the
        // current document stay as they were.
        ask.setBusy(false);
        ask.confirmBox(QStringLiteral("「") + QFileInfo(path).fileName()
                           + QStringLiteral("」は壊れているか文書ファイルではないため、読み出せません。"),
                       kCaptionOk, QString());
        return std::nullopt;
    }
}

void putLoadedDocument(DocumentSession& s, const QString& path, LayoutDocument loaded, LoadMode mode)
{
    Prompter& ask = s.prompter();
    PageHost& host = s.host();
    ask.setBusy(true);
    s.CurrentDocPath = path;
    s.Reset_MojiSel();
    s.takeBackup();
    s.doc = std::move(loaded);
    // The engraving settings the document carries become the live ones again.
    if (mode != LoadMode::WordingOnly)
        s.engrave = s.doc.Engrave;

    s.grid = s.initialGrid;
    host.setGridShown(s.grid.gridShown != 0);

    if (mode == LoadMode::WordingOnly) {
        const QString wording = s.doc.Wording;
        s.doc = s.backup.doc;
        s.doc.Wording = wording;
    } else if (mode == LoadMode::LayoutOnly) {
        s.doc.Wording = s.pane().text();
    }
    s.pane().setText(s.doc.Wording);
    if (s.doc.FrameCount != 0)
        s.pane().focusAt(3);
    if (mode != LoadMode::WordingOnly) {
        host.applyPaper(s.doc);
        host.setPaperBackground(s.doc.PaperColour);
        // A page made on a pane of another height (another screen, or the
        // command line's 640) is brought to this pane, so it shows and prints
        // as it was made instead of running off the pane.
        s.rescaleToPane(host.usablePaneHeight());
    }
    s.syncFrameCounter();
    host.redrawPage();
    host.showIdleHint();
    ask.setBusy(false);
}

} // namespace ramidoku
