/*
 * Shows the document library as a window in one of two modes, saving or opening, and leaves the
 * decisions to library_. Button handlers call library_ and then afterHandler(), which closes the
 * window once the library reports itself closed. When opening, DrawLibraryPage() paints the
 * thumbnails into the image held by ThumbnailPane, and presses on the pane come back through
 * paneClicked(). run() needs prepare() to succeed before it shows the window. FrmFilePathLibrary
 * makes a new dialog for each choice and keeps the shared state between them.
 */
#include "ui/dialogs/frm_file_path.h"

#include "charcode/numeric.h"
#include "platform/button_captions.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ramidoku {

namespace {

// Sizes given in twips are divided by twips per pixel: at 96 dpi that is 1440 / 96 = 15.
constexpr double kTwipsPerInch = 1440.0;

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Without this a focused button would take over Enter; now Enter goes to the one button that
    // buildControls() makes the default.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* textBox(const QString& name, QWidget* parent)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    return t;
}

} // namespace

ThumbnailPane::ThumbnailPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picReadBmp"));
    setMinimumSize(360, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ThumbnailPane::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Drawn unscaled from the top left corner, so a position in the pane is the same position in
    // the picture.
    p.drawImage(0, 0, picture_);
}

void ThumbnailPane::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    Q_EMIT pressed(at.x(), at.y());
}

void ThumbnailPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The picture does not follow the pane's size by itself; this signal makes the dialog draw a
    // new one.
    Q_EMIT resized();
}

FrmFilePath::FrmFilePath(Prompter& prompter, const QString& documentFolder, LibraryShared& shared, bool saveMode,
                         const QString& caption, QWidget* parent)
    : QDialog(parent), library_(prompter, documentFolder, shared, saveMode), saveMode_(saveMode)
{
    setObjectName(QStringLiteral("frmFilePath"));
    buildControls(caption);
}

void FrmFilePath::buildControls(const QString& caption)
{
    setWindowTitle(caption);
    setModal(true);
    QFont f = font();
    f.setFamily(QStringLiteral("ＭＳ Ｐゴシック"));
    setFont(f);

    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left);

    auto* fraDir = new QFrame(this);
    fraDir->setObjectName(QStringLiteral("fraDirName"));
    fraDir->setFrameShape(QFrame::StyledPanel);
    auto* dirBox = new QVBoxLayout(fraDir);
    auto* lblDir = new QLabel(QStringLiteral("分類名を選択して下さい"), fraDir);
    lblDir->setObjectName(QStringLiteral("lblDirName"));
    lstDirName_ = new QListWidget(fraDir);
    lstDirName_->setObjectName(QStringLiteral("lstDirName"));
    dirBox->addWidget(lblDir);
    dirBox->addWidget(lstDirName_);
    left->addWidget(fraDir, 1);

    lblSaveName_ = new QLabel(QStringLiteral("保存名　（日本語も使えます）"), this);
    lblSaveName_->setObjectName(QStringLiteral("lblSaveName"));
    // A QLabel has no clicked signal, so eventFilter() watches for the mouse release instead.
    lblSaveName_->installEventFilter(this);
    txtSaveName_ = textBox(QStringLiteral("txtSaveName"), this);
    txtSaveName_->setMinimumWidth(260);
    cmdSave_ = button(QStringLiteral("cmdSave"), QStringLiteral("保存"), this);
    left->addWidget(lblSaveName_);
    left->addWidget(txtSaveName_);
    left->addWidget(cmdSave_);

    // The category controls share this frame as their parent, so hiding it hides them all in open
    // mode.
    picChangeBunrui_ = new QFrame(this);
    picChangeBunrui_->setObjectName(QStringLiteral("picChangeBunrui"));
    picChangeBunrui_->setFrameShape(QFrame::StyledPanel);
    auto* change = new QGridLayout(picChangeBunrui_);
    txtNewDir_ = textBox(QStringLiteral("txtNewDir"), picChangeBunrui_);
    cmdNewDir_ = button(QStringLiteral("cmdNewDir"), QStringLiteral("新しい分類名を追加"), picChangeBunrui_);
    txtChgDir_ = textBox(QStringLiteral("txtChgDir"), picChangeBunrui_);
    cmdChgDir_ = button(QStringLiteral("cmdChgDir"), QStringLiteral("分類名の名称を変更"), picChangeBunrui_);
    cmdDelDir_ = button(QStringLiteral("cmdDelDir"), QStringLiteral("分類名の削除"), picChangeBunrui_);
    change->addWidget(txtNewDir_, 0, 0);
    change->addWidget(cmdNewDir_, 0, 1);
    change->addWidget(txtChgDir_, 1, 0);
    change->addWidget(cmdChgDir_, 1, 1);
    change->addWidget(cmdDelDir_, 2, 1);
    left->addWidget(picChangeBunrui_);

    cmdOpen_ = button(QStringLiteral("cmdOpen"), QStringLiteral("読出す"), this);
    cmdDelFile_ = button(QStringLiteral("cmdDelFile"), QStringLiteral("削除"), this);
    auto* paging = new QHBoxLayout;
    cmdBack_ = button(QStringLiteral("cmdBack"), QStringLiteral("前頁"), this);
    cmdNext_ = button(QStringLiteral("cmdNext"), QStringLiteral("次頁"), this);
    paging->addWidget(cmdBack_);
    paging->addWidget(cmdNext_);
    left->addWidget(cmdOpen_);
    left->addWidget(cmdDelFile_);
    left->addLayout(paging);
    cmdCancel_ = button(QStringLiteral("cmdCancel"), kCaptionCancel, this);
    left->addWidget(cmdCancel_);

    picReadBmp_ = new ThumbnailPane(this);
    outer->addWidget(picReadBmp_, 1);

    // The controls of the other mode are not there at all.
    if (saveMode_) {
        // Both modes build the full set of controls and hide what they do not use, so the
        // accessors and handlers never meet a null pointer.
        for (QWidget* w :
             {static_cast<QWidget*>(cmdOpen_), static_cast<QWidget*>(cmdDelFile_), static_cast<QWidget*>(picReadBmp_),
              static_cast<QWidget*>(cmdNext_), static_cast<QWidget*>(cmdBack_)})
            w->hide();
        cmdSave_->setDefault(true);
    } else {
        for (QWidget* w : {static_cast<QWidget*>(cmdSave_), static_cast<QWidget*>(lblSaveName_),
                           static_cast<QWidget*>(txtSaveName_), static_cast<QWidget*>(picChangeBunrui_)})
            w->hide();
        cmdOpen_->setDefault(true);
        const double twips = kTwipsPerInch / logicalDpiX();
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect r = screen->availableGeometry();
            // At 96 dpi this leaves 100 pixels of the available width and 60 of the height: 1920 x
            // 1040 gives 1820 x 980. The window is never made smaller than 600 x 400, and without
            // a primary screen it keeps the size from its layout.
            resize(std::max(600, r.width() - toInt32(1500 / twips)), std::max(400, r.height() - toInt32(900 / twips)));
            move(r.left() + toInt32(50 / twips), r.top() + toInt32(50 / twips));
        }
    }

    // Covers the keyboard as well as the mouse. The category must be selected before the page is
    // drawn, since the drawing reads the library's current category.
    connect(lstDirName_, &QListWidget::currentRowChanged, this, [this](int row) {
        library_.selectCategory(row);
        if (!saveMode_)
            DrawLibraryPage();
    });
    // After a click on a category the name is the next thing to enter, so the focus moves there.
    connect(lstDirName_, &QListWidget::itemClicked, this, [this] {
        if (saveMode_)
            txtSaveName_->setFocus();
    });
    connect(picReadBmp_, &ThumbnailPane::pressed, this, &FrmFilePath::paneClicked);
    // In save mode the pane is hidden and no page is drawn.
    connect(picReadBmp_, &ThumbnailPane::resized, this, [this] {
        if (!saveMode_)
            DrawLibraryPage();
    });
    connect(cmdNext_, &QPushButton::clicked, this, [this] {
        library_.nextPage();
        DrawLibraryPage();
    });
    connect(cmdBack_, &QPushButton::clicked, this, [this] {
        library_.backPage();
        DrawLibraryPage();
    });
    connect(cmdOpen_, &QPushButton::clicked, this, [this] {
        library_.open();
        afterHandler();
    });
    connect(cmdDelFile_, &QPushButton::clicked, this, [this] {
        library_.deleteDocument();
        // Redrawn before afterHandler(), so that the page matches the folder if the dialog stays
        // open.
        DrawLibraryPage();
        afterHandler();
    });
    connect(cmdSave_, &QPushButton::clicked, this, [this] {
        library_.save(txtSaveName_->text());
        afterHandler();
    });
    connect(cmdNewDir_, &QPushButton::clicked, this, [this] {
        library_.addCategory(txtNewDir_->text());
        afterHandler();
    });
    connect(cmdChgDir_, &QPushButton::clicked, this, [this] {
        library_.renameCategory(txtChgDir_->text());
        afterHandler();
    });
    connect(cmdDelDir_, &QPushButton::clicked, this, [this] {
        library_.deleteCategory();
        afterHandler();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &FrmFilePath::reject);
}

bool FrmFilePath::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblSaveName_ && event->type() == QEvent::MouseButtonRelease && saveMode_)
        txtSaveName_->setFocus();
    // The release is passed on, not swallowed, so the label still handles it as usual.
    return QDialog::eventFilter(watched, event);
}

void FrmFilePath::fillCategoryList()
{
    // Without the blocker, clear() could report row -1 to selectCategory() and change the
    // selection before setCurrentRow() reads it below.
    const QSignalBlocker quiet(lstDirName_);
    lstDirName_->clear();
    lstDirName_->addItems(library_.categories());
    lstDirName_->setCurrentRow(library_.selectedCategory());
}

// False means that loading or activation ended the dialog, and run() then never shows it. The list
// is filled after load(), which provides the categories, and the first page is drawn only after
// activate() has succeeded.
bool FrmFilePath::prepare()
{
    if (!library_.load())
        return false;
    fillCategoryList();
    if (saveMode_) {
        const QDateTime now = QDateTime::currentDateTime();
        // Proposes a name from one reading of the clock, for example D2024-03-05(14-07-09). The
        // time has hyphens because Windows does not allow colons in file names. The text is
        // selected, so typing replaces it.
        txtSaveName_->setText(u'D' + now.toString(QStringLiteral("yyyy-MM-dd"))
                              + now.toString(QStringLiteral("(hh-mm-ss)")));
        txtSaveName_->selectAll();
        txtSaveName_->setFocus();
    }
    if (!library_.activate())
        return false;
    if (!saveMode_)
        DrawLibraryPage();
    return true;
}

void FrmFilePath::run()
{
    if (prepare())
        exec();
}

// The cancel button, Esc and the window's close button all arrive here. The library is told only
// if it has not closed already, so a finished choice is not cancelled afterwards.
void FrmFilePath::reject()
{
    if (!library_.closed())
        library_.cancel();
    QDialog::reject();
}

void FrmFilePath::afterHandler()
{
    // Still open means that the user may go on, so the window stays as it is.
    if (!library_.closed())
        return;
    // done() is called directly rather than through reject(), which is meant for a cancel by the
    // user.
    done(library_.confirmed() ? QDialog::Accepted : QDialog::Rejected);
}

void FrmFilePath::DrawLibraryPage()
{
    // Must come first: the paging buttons, the number of documents and their names below are taken
    // from the library after this read.
    library_.readPage();
    cmdNext_->setVisible(library_.nextVisible());
    cmdBack_->setVisible(library_.backVisible());

    const QSize size = picReadBmp_->size();
    QImage& img = picReadBmp_->picture();
    // A new image on each draw fits the current pane size and also wipes the old page and any
    // selection frame.
    img = QImage(size, QImage::Format_RGB32);
    img.fill(QColor(8, 128, 128));
    // The page is a grid of 6 columns and 4 rows, 24 cells. A pane of 720 x 480 gives cells of 120
    // x 120. paneClicked() uses the same sizes, so a page must have been drawn before a click is
    // handled.
    cellWidth_ = toInt32(size.width() / 6.0);
    cellHeight_ = toInt32(size.height() / 4.0);

    QPainter p(&img);
    p.setPen(QPen(QColor(0, 255, 255), 1));
    for (int i = 1; i <= 5; ++i)
        p.drawLine(i * cellWidth_, 0, i * cellWidth_, size.height());
    for (int i = 1; i <= 3; ++i)
        p.drawLine(0, i * cellHeight_, size.width(), i * cellHeight_);

    // Keeps 5 pixels free at the left and right, and 20 above for the caption plus 5 below. A cell
    // of 120 x 120 leaves 110 x 95 for the thumbnail.
    const int maxW = cellWidth_ - 10;
    const int maxH = cellHeight_ - 25;
    const QString folder = library_.CategoryFolder();
    const QFont paneFont = picReadBmp_->font();
    const double twipsPerPixel = kTwipsPerInch / std::max(1, picReadBmp_->logicalDpiX());
    // pointSizeF() is -1 for a font sized in pixels; 9 points stand in then.
    const double points = paneFont.pointSizeF() > 0 ? paneFont.pointSizeF() : 9.0;
    const int chars = nameCharsInCell(cellWidth_, points, twipsPerPixel);
    p.setFont(paneFont);
    const QFontMetrics fm(paneFont);
    for (int l = 1; l <= library_.documentsOnPage(); ++l) {
        // l counts from 1 while the list counts from 0, so the first cell shows the name at
        // PageStart() itself.
        const QString name = library_.DocumentNames().at(library_.PageStart() + l - 1);
        const int k = l - 1;
        // Cells fill row by row: k = 7 gives column 1, row 1, which is (120, 120) with cells of
        // 120 pixels.
        const int x = (k % 6) * cellWidth_;
        const int y = (k / 6) * cellHeight_;
        // The thumbnail's file name is the document's name with a b added. The parts are joined
        // directly, so CategoryFolder() has to end with its separator. Without such a file the
        // cell shows only the caption.
        const QString thumb = folder + name + u'b';
        if (QFileInfo::exists(thumb)) {
            const QImage pic(thumb);
            const ThumbFit fit = fitThumbnail(pic.size(), maxW, maxH);
            // An unreadable image is null, and a fit may leave nothing to draw; both are skipped.
            if (!pic.isNull() && fit.drawWidth > 0 && fit.drawHeight > 0)
                p.drawImage(QRect(x + 5, y + 20, fit.drawWidth, fit.drawHeight), pic,
                            QRect(0, 0, fit.srcWidth, fit.srcHeight));
        }
        // The painter still has the cyan grid pen at the first cell, and drawText() uses the pen's
        // colour.
        p.setPen(Qt::white);
        // The caption's top sits 5 pixels into the cell.
        p.drawText(x, y + 5 + fm.ascent(), cellCaption(name, chars));
    }
    p.end();
    picReadBmp_->update();
}

// The library turns the position into a cell number from 1, or 0 for no cell. The page is redrawn
// even for 0, which removes the earlier yellow frame.
void FrmFilePath::paneClicked(int x, int y)
{
    const int cell = library_.clickPane(x, y, cellWidth_, cellHeight_);
    DrawLibraryPage();
    if (cell == 0)
        return;
    // Turns the cell number back into a column and row from 1: cell 8 gives column 2, row 2,
    // framed from (120, 120) to (240, 240) with cells of 120 pixels.
    const int c = (cell - 1) % 6 + 1;
    const int r = (cell - 1) / 6 + 1;
    // Opened only after DrawLibraryPage(), which replaces the image and would wipe the frame.
    QPainter p(&picReadBmp_->picture());
    p.setPen(QPen(QColor(255, 255, 0), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint((c - 1) * cellWidth_, (r - 1) * cellHeight_), QPoint(c * cellWidth_, r * cellHeight_)));
    p.end();
    picReadBmp_->update();
}

FrmFilePathLibrary::FrmFilePathLibrary(Prompter& prompter, QString documentFolder, QWidget* parent)
    : prompter_(prompter), folder_(std::move(documentFolder)), parent_(parent)
{}

std::optional<QString> FrmFilePathLibrary::choose(bool saveMode, const QString& caption)
{
    // Set to 1 before the dialog exists; a 0 after run() means that no path was chosen. This also
    // covers a dialog that ended in prepare() and was never shown.
    shared_.DialogState = 1;
    shared_.LibrarySaveMode = saveMode ? 1 : 0;
    // shared_ belongs to this object and not to the dialog, so what the library leaves in it is
    // there for the next call.
    FrmFilePath dialog(prompter_, folder_, shared_, saveMode, caption, parent_);
    dialog.run();
    if (shared_.DialogState == 0)
        return std::nullopt;
    return shared_.ChosenPath;
}

} // namespace ramidoku
