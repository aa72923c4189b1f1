#pragma once
// Work that must not be lost: the recovery copy and the question on closing.
//
// A copy of the page kept in the user data folder after every undo step, in the
// document file's packed format, so that a crash or a killed session loses no
// work; a normal exit removes it, so a copy found at start-up was left by an
// abnormal end.
#include "document/document_fwd.h"

#include <QString>
#include <optional>

namespace ramidoku {

class RecoveryCopy {
public:
    explicit RecoveryCopy(QString userDataFolder);

    QString path() const { return path_; }
    // The path of the document on the page, kept beside the copy in a small text
    // file of its own ("recovery.path", UTF-8), so the copy stays a document file
    // any reader can open.
    QString documentPathFile() const { return pathFile_; }
    // The document path kept with the copy; empty for a page never saved.
    QString documentPath() const;
    bool exists() const;
    // Replaces the copy in one step: a crash while writing keeps the previous copy.
    bool write(const LayoutDocument& doc);
    // The copy's document; nothing when it is missing or damaged.
    std::optional<LayoutDocument> read() const;
    void remove();
    // After a command: writes the page when the undo history took a step, or
    // stepped back or forward, since the last look. Cheap when nothing happened.
    // With Write::No the step is only taken as seen: the empty page a start
    // makes its first step is nothing to recover.
    enum class Write { Yes, No };
    void noteStep(const DocumentSession& s, Write write = Write::Yes);

private:
    void writeDocumentPath(const QString& documentPath);

    QString path_;
    QString pathFile_;
    std::optional<QString> lastDocumentPath_;
    struct Mark {
        int depth = -1, top = -1;
        const void* items = nullptr;
        const void* wording = nullptr;
        bool operator==(const Mark&) const = default;
    } lastStep_;
};

inline const QString kRecoveryQuestion
    = QStringLiteral("前回、ラミドクは正しく終了しませんでした。\r\n作業中だった文書を復元しますか？");

// At start-up: a copy left by an abnormal end is offered ("復元する"/"復元しない");
// restored, it is put on the page as one undo step, as the document it was (its
// path, when that document is still there, so "上書保存" writes over it).
// Either way the copy is removed afterwards (the next step writes a new one).
// True when restored.
// `saved` keeps the fresh page as the unchanged one.
bool offerRecovery(DocumentSession& s, RecoveryCopy& copy);

// The page as last saved or opened (or at the start), to tell whether ending
// would lose anything; the selection is no change.
class SavedPage {
public:
    void mark(DocumentSession& s);
    bool changed(DocumentSession& s) const;

private:
    size_t fingerprint_ = 0;
    bool marked_ = false;
};

inline const QString kEndQuestion = QStringLiteral("終了しますか？");
inline const QString kUnsavedQuestion
    = QStringLiteral("レイアウトまたはテキストが変更されていて、保存されていません。\r\n保存してから終了しますか？");

// The question before the program ends, by "　　終了" or by closing the window:
// "終了しますか？" ("はい"/"いいえ"); with unsaved changes it says so and offers to
// save first ("保存して終了"/"保存しない"): a save over the open document, or a
// new one for a page never saved; a save that does not happen keeps the program
// running. "保存しない" asks "終了しますか？" once more. True when it may end.
bool confirmProgramEnd(DocumentSession& s, SavedPage& saved);

inline const QString kNewPageQuestion = QStringLiteral("新規作成しますか？");
inline const QString kUnsavedNewPageQuestion = QStringLiteral(
    "レイアウトまたはテキストが変更されていて、保存されていません。\r\n保存してから新規作成しますか？");

// The question before a new page replaces the page ("新規作成" and the two card
// masters), as on closing: with unsaved changes it says so and offers to save
// first ("保存して新規作成"/"保存しない"); a save that does not happen keeps the
// page; "保存しない" asks "新規作成しますか？" once more. A page with nothing to
// lose is replaced without a question. True when the new page may come.
bool confirmNewPage(DocumentSession& s, SavedPage& saved);

inline const QString kUnsavedOpenQuestion
    = QStringLiteral("レイアウトまたはテキストが変更されていて、保存されていません。\r\n保存してから読み出しますか？");
// "「NAME」を読み出しますか？"
QString openDocumentQuestion(const QString& fileName);

// The same question before a document opened from outside the window (a file
// manager, a second `ramidoku FILE.zed`) replaces the page: "保存して読み出す" or
// "保存しない"; a page with nothing to lose is replaced without a question.
bool confirmOpenDocument(DocumentSession& s, SavedPage& saved, const QString& fileName);

} // namespace ramidoku
