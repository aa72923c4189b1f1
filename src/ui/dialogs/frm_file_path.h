#pragma once
// `frmFilePath`, the document library dialog: a category and a name to save
// under, or a page of thumbnails to open from, plus the category and document
// housekeeping. Its decisions and messages are DocumentLibrary's; this is the
// window around them.
#include "document/document_library.h"
#include "platform/prompter.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ramidoku {

// `picReadBmp`: the page of thumbnails, kept in a picture of its own size.
class ThumbnailPane : public QWidget {
    Q_OBJECT
public:
    explicit ThumbnailPane(QWidget* parent = nullptr);
    QImage& picture() { return picture_; }

Q_SIGNALS:
    void pressed(int x, int y);
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage picture_;
};

class FrmFilePath : public QDialog {
    Q_OBJECT
public:
    FrmFilePath(Prompter& prompter, const QString& documentFolder, LibraryShared& shared, bool saveMode,
                const QString& caption, QWidget* parent = nullptr);

    // Loads and activates the dialog and shows it modally unless it closed on the way.
    void run();
    // Loading and activation without showing the window modally (for run() and tests).
    bool prepare();

    // DrawLibraryPage: re-reads the category and draws the current page.
    void DrawLibraryPage();
    int ThumbCellWidth() const { return cellWidth_; }
    int ThumbCellHeight() const { return cellHeight_; }

    DocumentLibrary& library() { return library_; }
    QListWidget* lstDirName() const { return lstDirName_; }
    QLineEdit* txtSaveName() const { return txtSaveName_; }
    QLabel* lblSaveName() const { return lblSaveName_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QFrame* picChangeBunrui() const { return picChangeBunrui_; }
    QLineEdit* txtNewDir() const { return txtNewDir_; }
    QPushButton* cmdNewDir() const { return cmdNewDir_; }
    QLineEdit* txtChgDir() const { return txtChgDir_; }
    QPushButton* cmdChgDir() const { return cmdChgDir_; }
    QPushButton* cmdDelDir() const { return cmdDelDir_; }
    ThumbnailPane* picReadBmp() const { return picReadBmp_; }
    QPushButton* cmdOpen() const { return cmdOpen_; }
    QPushButton* cmdDelFile() const { return cmdDelFile_; }
    QPushButton* cmdNext() const { return cmdNext_; }
    QPushButton* cmdBack() const { return cmdBack_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(const QString& caption);
    void fillCategoryList();
    void paneClicked(int x, int y);
    void afterHandler();

    DocumentLibrary library_;
    bool saveMode_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    QListWidget* lstDirName_ = nullptr;
    QLabel* lblSaveName_ = nullptr;
    QLineEdit* txtSaveName_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QFrame* picChangeBunrui_ = nullptr;
    QLineEdit* txtNewDir_ = nullptr;
    QPushButton* cmdNewDir_ = nullptr;
    QLineEdit* txtChgDir_ = nullptr;
    QPushButton* cmdChgDir_ = nullptr;
    QPushButton* cmdDelDir_ = nullptr;
    ThumbnailPane* picReadBmp_ = nullptr;
    QPushButton* cmdOpen_ = nullptr;
    QPushButton* cmdDelFile_ = nullptr;
    QPushButton* cmdNext_ = nullptr;
    QPushButton* cmdBack_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

// The save and open commands' way to the library: one frmFilePath per use; the
// remembered category lives as long as this object (the window).
class FrmFilePathLibrary : public DocumentLibraryDialog {
public:
    FrmFilePathLibrary(Prompter& prompter, QString documentFolder, QWidget* parent);
    std::optional<QString> choose(bool saveMode, const QString& caption) override;
    LibraryShared& shared() { return shared_; }

private:
    Prompter& prompter_;
    QString folder_;
    QWidget* parent_;
    LibraryShared shared_;
};

} // namespace ramidoku
