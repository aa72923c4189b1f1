#include "document/unsaved_work.h"

#include "document/document_codec.h"
#include "document/document_file.h"
#include "platform/button_captions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ramidoku {

RecoveryCopy::RecoveryCopy(QString userDataFolder) : path_(userDataFolder + QStringLiteral("/recovery.zed")) {}

bool RecoveryCopy::exists() const { return QFileInfo(path_).isFile(); }

bool RecoveryCopy::write(const LayoutDocument& doc)
{
    const QByteArray bytes = encodeDocument(doc).bytes;
    // Steps that change nothing (a selection, a refused command) write nothing.
    if (bytes == lastWritten_ && exists())
        return true;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    if (!writeFileAtomically(path_, bytes))
        return false;
    lastWritten_ = bytes;
    return true;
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
    lastWritten_.clear();
}

void RecoveryCopy::noteStep(const DocumentSession& s)
{
    // A step stores a copy of the page that shares its item list and wording, so
    // their data tell one step from the next without comparing pages.
    const LayoutDocument& now = s.undo.entry(s.undo.depth());
    const Mark m{s.undo.depth(), s.undo.top(), now.Items.constData(), now.Wording.constData()};
    if (m == lastStep_)
        return;
    lastStep_ = m;
    if (s.undo.depth() > 0)
        write(now);
}

bool offerRecovery(DocumentSession& s, RecoveryCopy& copy)
{
    if (!copy.exists())
        return false;
    const std::optional<LayoutDocument> doc = copy.read();
    bool restored = false;
    if (!doc) {
        s.prompter().confirmBox(QStringLiteral("作業中だった文書の控えが壊れているため、復元できません。"),
                                kCaptionOk, QString());
    } else if (s.prompter().confirmBox(kRecoveryQuestion, QStringLiteral("復元する"), QStringLiteral("復元しない")) == 1) {
        s.takeBackup();
        s.doc = *doc;
        s.pane().setText(doc->Wording);
        s.printer = s.doc.Printer;
        s.engrave = s.doc.Engrave;
        s.showRestored();
        s.SaveOp();
        restored = true;
    }
    copy.remove();
    if (restored)
        copy.noteStep(s);
    return restored;
}

namespace {

QByteArray pageFingerprint(DocumentSession& s)
{
    LayoutDocument d = s.doc;
    for (LayoutItem& it : d.Items)
        it.selected = 0;
    d.Wording = s.pane().text();
    return encodeDocument(d).bytes;
}

} // namespace

void SavedPage::mark(DocumentSession& s) { fingerprint_ = pageFingerprint(s); }

bool SavedPage::changed(DocumentSession& s) const
{
    if (s.doc.ItemCount() == 0 && s.pane().text().isEmpty())
        return false; // nothing that could be lost
    return pageFingerprint(s) != fingerprint_;
}

bool confirmProgramEnd(DocumentSession& s, SavedPage& saved)
{
    Prompter& ask = s.prompter();
    if (!saved.changed(s))
        return ask.confirmBox(kEndQuestion, kCaptionYes, kCaptionNo) == 1;
    if (ask.confirmBox(kUnsavedQuestion, QStringLiteral("保存して終了"), QStringLiteral("保存しない")) == 1) {
        if (!SaveLayout(s, s.CurrentDocPath.isEmpty() ? SaveMode::New : SaveMode::Overwrite))
            return false;
        saved.mark(s);
        return true;
    }
    return ask.confirmBox(kEndQuestion, kCaptionYes, kCaptionNo) == 1;
}

} // namespace ramidoku
