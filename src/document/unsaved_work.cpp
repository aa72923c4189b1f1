#include "document/unsaved_work.h"

#include "document/document_codec.h"
#include "document/document_file.h"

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

bool offerRecovery(DocumentSession& s, RecoveryCopy& copy)
{
    if (!copy.exists())
        return false;
    const std::optional<LayoutDocument> doc = copy.read();
    bool restored = false;
    if (!doc) {
        s.prompter().confirmBox(QStringLiteral("作業中だった文書の控えが壊れているため、復元できません。"),
                                QStringLiteral("ＯＫ"), QString());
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
        copy.write(s.doc);
    return restored;
}

QByteArray pageFingerprint(const DocumentSession& s)
{
    LayoutDocument d = s.doc;
    // What is selected is no change to the page.
    for (LayoutItem& it : d.Items)
        it.selected = 0;
    d.Wording = s.pane().text();
    return encodeDocument(d).bytes;
}

void markPageUnchanged(DocumentSession& s) { s.unchangedFingerprint = pageFingerprint(s); }

bool pageChanged(const DocumentSession& s)
{
    if (s.doc.ItemCount() == 0 && s.pane().text().isEmpty())
        return false; // nothing that could be lost
    return pageFingerprint(s) != s.unchangedFingerprint;
}

bool confirmProgramEnd(DocumentSession& s)
{
    Prompter& ask = s.prompter();
    if (!pageChanged(s))
        return ask.confirmBox(kEndQuestion, QStringLiteral("はい"), QStringLiteral("いいえ")) == 1;
    if (ask.confirmBox(kUnsavedQuestion, QStringLiteral("保存して終了"), QStringLiteral("保存しない")) == 1)
        return SaveLayout(s, s.CurrentDocPath.isEmpty() ? SaveMode::New : SaveMode::Overwrite);
    return ask.confirmBox(kEndQuestion, QStringLiteral("はい"), QStringLiteral("いいえ")) == 1;
}

} // namespace ramidoku
