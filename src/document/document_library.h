#pragma once
// The document library: category folders inside the document folder, the ".zed"
// documents in them with their thumbnails, and the state machine of the library
// dialog frmFilePath. The widget only shows this state and forwards its clicks;
// everything the dialog decides and says happens here.
#include "platform/prompter.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace ramidoku {

// How the save and open commands ask for a document path. The default asks
// through the prompter's file choosers; the window installs the library dialog.
class DocumentLibraryDialog {
public:
    virtual ~DocumentLibraryDialog() = default;
    // saveMode: true to name a document to write, false to pick one to read.
    // Returns the full path, or nothing when the dialog was cancelled.
    virtual std::optional<QString> choose(bool saveMode, const QString& caption) = 0;
};

// The results the library dialog hands back to its caller, and the category
// remembered from one use of the dialog to the next.
struct LibraryShared {
    int16_t DialogState = 1; // 1 confirmed, 0 cancelled
    int16_t LibrarySaveMode = 0; // 1 save mode, 0 open mode
    QString ChosenPath;
    int16_t LastCategoryIndex = 0; // -1 = none
};

// The user's own label and card stock lives beside the categories, in a folder
// of the document folder that is not one of them: "用紙定義".
QString stockDefinitionFolderName();

// Folder operations of the tree. `documentFolder` is given without a trailing "/".
QStringList listCategories(const QString& documentFolder);
QStringList listDocuments(const QString& categoryFolder); // file names ending exactly in "zed"
QString documentPath(const QString& documentFolder, const QString& category, const QString& name);

// A name typed for a category or a document must stay one plain name inside its
// folder: no "/" or "\", not "." or "..", no control characters.
bool isPlainName(const QString& name);
// A save name must also be a name the file system takes: no wildcards either.
bool isProperSaveName(const QString& name);

// The thumbnail of a document fitted into a cell: the part of the picture drawn
// and the size it is drawn at.
struct ThumbFit {
    int srcWidth = 0, srcHeight = 0;
    int drawWidth = 0, drawHeight = 0;
};
ThumbFit fitThumbnail(QSize picture, int maxWidth, int maxHeight);

// Number of characters of a document name that fit in a cell.
int nameCharsInCell(int cellWidth, double fontPoints, double twipsPerPixel);
// The name shown in a cell: a space and the first `chars` characters of the name
// without ".zed".
QString cellCaption(const QString& fileName, int chars);

class DocumentLibrary {
public:
    static constexpr int kPageSize = 24;
    static constexpr int kColumns = 6;
    static constexpr int kRows = 4;

    DocumentLibrary(Prompter& prompter, QString documentFolder, LibraryShared& shared, bool saveMode);

    // Loading and activation of the dialog. Both return false when the dialog
    // has closed on the way.
    bool load();
    bool activate();

    bool saveMode() const { return saveMode_; }
    bool closed() const { return closed_; }
    bool confirmed() const { return closed_ && shared_.DialogState != 0; }
    const QStringList& categories() const { return categories_; }
    int selectedCategory() const { return selected_; }
    QString CategoryFolder() const;

    // Open mode: the documents of the selected category and the page shown.
    const QStringList& DocumentNames() const { return documents_; }
    int DocumentCount() const { return static_cast<int>(documents_.size()); }
    int PageStart() const { return pageStart_; }
    int SelectedDocument() const { return selectedDocument_; }
    bool nextVisible() const { return DocumentCount() - pageStart_ > kPageSize; }
    bool backVisible() const { return pageStart_ >= 1; }
    int documentsOnPage() const;
    // Re-reads the selected category's documents (the data side of DrawLibraryPage).
    void readPage();

    // Handlers.
    void selectCategory(int index);
    // Mouse press on the thumbnail pane; returns the 1-based cell number
    // (1..24) when a document was selected, 0 otherwise.
    int clickPane(int x, int y, int cellWidth, int cellHeight);
    void nextPage();
    void backPage();
    void open(); // "読出す"
    void deleteDocument(); // "削除"
    void save(const QString& name); // "保存"
    void addCategory(const QString& name); // "新しい分類名を追加"
    void renameCategory(const QString& name); // "分類名の名称を変更"
    void deleteCategory(); // "分類名の削除"
    void cancel(); // "中止"

private:
    void message(const QString& text);
    bool ask(const QString& text, const QString& first, const QString& second);
    void fillCategoryList();
    void close(bool cancelled);

    Prompter& prompter_;
    QString folder_;
    LibraryShared& shared_;
    bool saveMode_;
    bool closed_ = false;
    QStringList categories_;
    int selected_ = -1;
    QStringList documents_;
    int pageStart_ = 0;
    int selectedDocument_ = 0;
};

} // namespace ramidoku
