#pragma once
// The page being edited and everything that travels with it: the document, the
// current-item buffer, the selection list, the frame counter, the backup taken
// before each change, the undo history and the live settings records the
// document carries. Commands of every layer work on this one object.
#include "document/document_library.h"
#include "document/layout_document.h"
#include "document/page_host.h"
#include "document/undo_history.h"
#include "platform/prompter.h"
#include "platform/text_pane.h"

#include <QList>
#include <QString>
#include <memory>
#include <stdexcept>

namespace ramidoku {

// A failure after which the program ends in an orderly way; the message has been
// shown when this is thrown.
class ProgramEnd : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DocumentFolders {
    QString documentFolder; // "LayoutData"
    QString pictureCopyFolder; // "EnGazou"
};

struct BackupDocument {
    LayoutDocument doc;
    QString wording;
    int selStart = 0;
    int selLength = 0;
};

class DocumentSession {
public:
    DocumentSession(Prompter& prompter, TextPane& pane, PageHost& host);

    LayoutDocument doc;
    LayoutItem current; // the current-item buffer
    QList<int16_t> SelectedItems; // 1-based item indices in selection order
    // The selection last told it cannot be edited as one ("表は単独で…"), so a
    // repaint of the same selection does not say it again.
    QList<int16_t> panelRefusalToldFor;
    QList<int16_t> HitList; // items hit by the last mouse selection
    int16_t frameCounter = 0;
    BackupDocument backup;
    UndoHistory undo;
    QString CurrentDocPath;
    DocumentFolders folders;
    // Where the save and open commands get their path; without one they ask
    // through the prompter's file choosers.
    std::unique_ptr<DocumentLibraryDialog> libraryDialog;

    // Live settings that are copied into the document just before a save.
    PrinterSetup printer;
    EngraveSetup engrave = EngraveSetup::atStartup();
    GridSettings grid;
    GridSettings initialGrid; // the grid of the initial settings; restored on load

    int16_t SelCount() const { return static_cast<int16_t>(SelectedItems.size()); }

    Prompter& prompter() { return prompter_; }
    TextPane& pane() { return pane_; }
    PageHost& host() { return host_; }

    // Appends the current-item buffer as the last item. Past 32,767 items it shows
    // "PutTo_Layout() でオーバーフローしました。" and throws ProgramEnd.
    void PutTo_Layout();
    void Reset_MojiSel();
    void Gamen_Clear(int16_t allClear);
    void takeBackup();

    // Rescales every item box from the stored pane height to `paneHeight`.
    void rescaleToPane(int32_t paneHeight);

    // Undo history commands.
    void SaveOp();
    void undoStep(); // "元に戻す"
    void redoStep(); // "やり直す"
    void newLayout(); // "新規作成"

    // Puts a restored or loaded document on the page.
    void showRestored();

    // A page with items brings its frame numbering back (done at every full repaint).
    void syncFrameCounter()
    {
        if (doc.ItemCount() > 0)
            frameCounter = doc.FrameCount;
    }

private:
    Prompter& prompter_;
    TextPane& pane_;
    PageHost& host_;
};

// One undo step of a command, as an object so neither half can be forgotten:
// the backup of the page and wording is taken when the step is made, and the
// step is recorded in the history when it is committed. A command that refuses
// or is called off returns without committing, and nothing is recorded.
class UndoStep {
public:
    // `Always` records the step when the object goes, whatever the command did
    // (a load records a step even when nothing was read).
    enum class Record { OnCommit, Always };
    explicit UndoStep(DocumentSession& s, Record record = Record::OnCommit) : s_(s), record_(record)
    {
        s_.takeBackup();
    }
    ~UndoStep()
    {
        if (record_ == Record::Always)
            commit();
    }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

    void commit()
    {
        if (committed_)
            return;
        committed_ = true;
        s_.SaveOp();
    }

private:
    DocumentSession& s_;
    Record record_;
    bool committed_ = false;
};

} // namespace ramidoku
