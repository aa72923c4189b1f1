#include "document/unsaved_work.h"

#include "document/document_session.h"

#include "document/atomic_file.h"
#include "document/document_codec.h"
#include "document/document_file.h"
#include "platform/button_captions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace ramidoku {

RecoveryCopy::RecoveryCopy(QString userDataFolder)
    : path_(userDataFolder + QStringLiteral("/recovery.zed")),
      pathFile_(userDataFolder + QStringLiteral("/recovery.path"))
{}

QString RecoveryCopy::documentPath() const
{
    QFile f(pathFile_);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // One line; a damaged file gives no path rather than a wrong one.
    const QByteArray bytes = f.read(64 * 1024);
    QString path = QString::fromUtf8(bytes).trimmed();
    if (path.contains(u'\n') || path.contains(QChar::ReplacementCharacter))
        return QString();
    return path;
}

void RecoveryCopy::writeDocumentPath(const QString& documentPath)
{
    if (lastDocumentPath_ == documentPath)
        return;
    lastDocumentPath_ = documentPath;
    if (documentPath.isEmpty()) {
        QFile::remove(pathFile_);
        return;
    }
    QDir().mkpath(QFileInfo(pathFile_).absolutePath());
    writeFileAtomically(pathFile_, documentPath.toUtf8() + '\n');
}

bool RecoveryCopy::exists() const { return QFileInfo(path_).isFile(); }

bool RecoveryCopy::write(const LayoutDocument& doc)
{
    // Written in pieces as it is encoded: a large page needs no second copy of
    // itself in memory on every step.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    return writeDocumentFile(path_, doc);
}

std::optional<LayoutDocument> RecoveryCopy::read() const
{
    if (!exists())
        return std::nullopt;
    try {
        return readDocumentFile(path_);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void RecoveryCopy::remove()
{
    QFile::remove(path_);
    QFile::remove(pathFile_);
    lastDocumentPath_.reset();
}

void RecoveryCopy::noteStep(const DocumentSession& s, Write write)
{
    // A step stores a copy of the page that shares its item list and wording, so
    // their data tell one step from the next without comparing pages.
    const LayoutDocument& now = s.undo.entry(s.undo.depth());
    // A save gives the page its path without a step: the path is looked at first.
    if ((s.undo.depth() > 0 && write == Write::Yes) || exists())
        writeDocumentPath(s.CurrentDocPath);
    const Mark m{s.undo.depth(), s.undo.top(), now.Items.identity(), now.Wording.constData()};
    if (m == lastStep_)
        return;
    lastStep_ = m;
    if (s.undo.depth() > 0 && write == Write::Yes)
        this->write(now);
}

bool offerRecovery(DocumentSession& s, RecoveryCopy& copy)
{
    if (!copy.exists())
        return false;
    const std::optional<LayoutDocument> doc = copy.read();
    const QString documentPath = copy.documentPath();
    bool restored = false;
    if (!doc) {
        s.prompter().confirmBox(QStringLiteral("作業中だった文書の控えが壊れているため、復元できません。"), kCaptionOk,
                                QString());
    } else if (s.prompter().confirmBox(kRecoveryQuestion, QStringLiteral("復元する"), QStringLiteral("復元しない"))
               == 1) {
        UndoStep undoStep(s);
        s.doc = *doc;
        s.pane().setText(doc->Wording);
        s.printer = s.doc.Printer;
        s.engrave = s.doc.Engrave;
        // The page is the document it was, when that document is still there.
        s.CurrentDocPath = QFileInfo(documentPath).isFile() ? documentPath : QString();
        s.showRestored();
        undoStep.commit();
        restored = true;
    }
    copy.remove();
    if (restored)
        copy.noteStep(s);
    return restored;
}

namespace {

// A hash of the page as it would be saved (the selection left out), taken from
// the encoded bytes piece by piece instead of keeping them.
size_t pageFingerprint(DocumentSession& s)
{
    LayoutDocument d = s.doc;
    d.Wording = s.pane().text();
    for (qsizetype i = 0; i < d.Items.size(); ++i)
        if (std::as_const(d.Items)[i].selected != 0)
            d.Items[i].selected = 0;
    size_t h = 0;
    encodeDocumentTo(d, [&h](const char* data, qsizetype size) {
        h = qHashBits(data, size_t(size), h);
        return true;
    });
    return h;
}

} // namespace

void SavedPage::mark(DocumentSession& s)
{
    fingerprint_ = pageFingerprint(s);
    marked_ = true;
}

bool SavedPage::changed(DocumentSession& s) const
{
    if (s.doc.ItemCount() == 0 && s.pane().text().isEmpty())
        return false; // nothing that could be lost
    return !marked_ || pageFingerprint(s) != fingerprint_;
}

namespace {

// The unsaved-work question shared by closing and by a new page: "first"
// saves (over the open document, or as a new one) and goes on; the second
// button asks `goOnQuestion` once more.
bool confirmLeavingPage(DocumentSession& s, SavedPage& saved, const QString& unsavedQuestion,
                        const QString& saveCaption, const QString& goOnQuestion)
{
    Prompter& ask = s.prompter();
    if (ask.confirmBox(unsavedQuestion, saveCaption, QStringLiteral("保存しない")) == 1) {
        if (!SaveLayout(s, s.CurrentDocPath.isEmpty() ? SaveMode::New : SaveMode::Overwrite))
            return false;
        saved.mark(s);
        return true;
    }
    return ask.confirmBox(goOnQuestion, kCaptionYes, kCaptionNo) == 1;
}

} // namespace

bool confirmProgramEnd(DocumentSession& s, SavedPage& saved)
{
    if (!saved.changed(s))
        return s.prompter().confirmBox(kEndQuestion, kCaptionYes, kCaptionNo) == 1;
    return confirmLeavingPage(s, saved, kUnsavedQuestion, QStringLiteral("保存して終了"), kEndQuestion);
}

QString openDocumentQuestion(const QString& fileName)
{
    return QStringLiteral("「") + fileName + QStringLiteral("」を読み出しますか？");
}

bool confirmOpenDocument(DocumentSession& s, SavedPage& saved, const QString& fileName)
{
    if (!saved.changed(s))
        return true;
    return confirmLeavingPage(s, saved, kUnsavedOpenQuestion, QStringLiteral("保存して読み出す"),
                              openDocumentQuestion(fileName));
}

bool confirmNewPage(DocumentSession& s, SavedPage& saved)
{
    if (!saved.changed(s))
        return true;
    return confirmLeavingPage(s, saved, kUnsavedNewPageQuestion, QStringLiteral("保存して新規作成"), kNewPageQuestion);
}

} // namespace ramidoku
