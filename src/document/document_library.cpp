#include "document/document_library.h"

#include "charcode/numeric.h"
#include "platform/button_captions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ramidoku {

namespace {

const QString kUnsorted = QStringLiteral("未分類");
// The name-tag templates of the batch job live in a category of their own; the
// program ships it, so it is no place for the user's first document.
const QString kTemplates = QStringLiteral("名札定型");

// Entries of a folder in the order the file system hands them out.
QList<QFileInfo> entriesInFolderOrder(const QString& folder, QDir::Filters filters)
{
    QList<QFileInfo> out;
    QDirIterator it(folder, filters | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        out.append(it.fileInfo());
    }
    return out;
}

} // namespace

QString stockDefinitionFolderName() { return QStringLiteral("用紙定義"); }

QStringList listCategories(const QString& documentFolder)
{
    QStringList out;
    for (const QFileInfo& e : entriesInFolderOrder(documentFolder, QDir::AllEntries)) {
        const QString name = e.fileName();
        // The picture folder ends the list: it and whatever follows it are not categories.
        if (name == QStringLiteral("画像"))
            break;
        // The stock folder holds no documents: never offered to save into, and
        // never deleted with its stock as a category would be.
        if (!e.isDir() || name == QStringLiteral("マクロ") || name == stockDefinitionFolderName())
            continue;
        out.append(name);
    }
    return out;
}

QStringList listDocuments(const QString& categoryFolder)
{
    QStringList out;
    for (const QFileInfo& e : entriesInFolderOrder(categoryFolder, QDir::Files)) {
        // Case matters: "a.zedb" (a thumbnail) and "b.ZED" are not documents.
        if (e.fileName().endsWith(QStringLiteral("zed"), Qt::CaseSensitive))
            out.append(e.fileName());
    }
    return out;
}

QString documentPath(const QString& documentFolder, const QString& category, const QString& name)
{
    return documentFolder + u'/' + category + u'/' + name + QStringLiteral(".zed");
}

bool isPlainName(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool isProperSaveName(const QString& name)
{
    if (!isPlainName(name))
        return false;
    // What a file name could not hold where the documents come from; refused here
    // too, so that documents move between systems unchanged.
    for (const QChar c : name) {
        if (QStringLiteral("*?\"<>|:").contains(c))
            return false;
    }
    // A ".zed" document whose name would be longer than the file system allows.
    return (name + QStringLiteral(".zedb")).toUtf8().size() <= 255;
}

ThumbFit fitThumbnail(QSize picture, int maxWidth, int maxHeight)
{
    ThumbFit f;
    const double w = picture.width();
    const double h = picture.height();
    if (w <= 0 || h <= 0 || maxWidth <= 0 || maxHeight <= 0)
        return f;
    if (h / maxHeight > w / maxWidth) {
        f.drawHeight = maxHeight;
        f.drawWidth = toInt32(maxHeight * w / h);
    } else {
        f.drawWidth = maxWidth;
        f.drawHeight = toInt32(maxWidth * h / w);
    }
    f.srcWidth = picture.width();
    f.srcHeight = picture.height();
    if (4 * h < w) {
        // A very wide picture: its left half at twice the height.
        f.srcWidth = picture.width() / 2;
        f.drawHeight *= 2;
    } else if (4 * w < h) {
        // A very tall picture: its top half at twice the width.
        f.srcHeight = picture.height() / 2;
        f.drawWidth *= 2;
    }
    return f;
}

int nameCharsInCell(int cellWidth, double fontPoints, double twipsPerPixel)
{
    const double charPixels = fontPoints * 20.0 / twipsPerPixel;
    if (charPixels <= 0)
        return 0;
    return std::max(0, static_cast<int>(toInt32(cellWidth / charPixels - 1)));
}

QString cellCaption(const QString& fileName, int chars)
{
    return u' ' + fileName.left(fileName.size() - 4).left(std::max(0, chars));
}

DocumentLibrary::DocumentLibrary(Prompter& prompter, QString documentFolder, LibraryShared& shared, bool saveMode)
    : prompter_(prompter), folder_(std::move(documentFolder)), shared_(shared), saveMode_(saveMode)
{
    while (folder_.endsWith(u'/') && folder_.size() > 1)
        folder_.chop(1);
}

void DocumentLibrary::message(const QString& text) { prompter_.confirmBox(text, kCaptionOk, QString()); }

bool DocumentLibrary::ask(const QString& text, const QString& first, const QString& second)
{
    return prompter_.confirmBox(text, first, second) == 1;
}

void DocumentLibrary::fillCategoryList() { categories_ = listCategories(folder_); }

void DocumentLibrary::close(bool cancelled)
{
    if (cancelled)
        shared_.DialogState = 0;
    shared_.LastCategoryIndex = static_cast<int16_t>(selected_);
    closed_ = true;
}

bool DocumentLibrary::load()
{
    pageStart_ = 0;
    selectedDocument_ = 0;
    fillCategoryList();
    if (categories_.isEmpty()) {
        // First use: make the first category and let the user open the dialog again.
        // When it cannot be made (or listed), the save or open must not go on with
        // whatever path an earlier use left behind: say so and end as cancelled.
        const QString path = folder_ + u'/' + kUnsorted;
        const bool made = QDir().mkpath(path) && QFileInfo(path).isDir() && !listCategories(folder_).isEmpty();
        if (!made)
            message(QStringLiteral("分類「") + kUnsorted + QStringLiteral("」を作成できません。\r\n")
                    + QDir::toNativeSeparators(folder_));
        close(true);
        return false;
    }
    const int last = shared_.LastCategoryIndex;
    selected_ = (last >= 0 && last < categories_.size()) ? last : -1;
    if (categories_ == QStringList{kTemplates}) {
        // Only the shipped templates so far: the first save gets "未分類" made
        // and chosen instead, and the templates stay for templates.
        const QString path = folder_ + u'/' + kUnsorted;
        const QString before = selected_ >= 0 ? categories_.at(selected_) : QString();
        if (QDir().mkpath(path) && QFileInfo(path).isDir()) {
            fillCategoryList();
            selected_ = int(categories_.indexOf(saveMode_ ? kUnsorted : before));
        }
    }
    return true;
}

bool DocumentLibrary::activate()
{
    if (closed_)
        return false;
    if (!saveMode_) {
        if (categories_.isEmpty()) {
            message(QStringLiteral("保存された文書はありません。"));
            close(true);
            return false;
        }
        readPage();
    }
    return true;
}

QString DocumentLibrary::CategoryFolder() const
{
    if (selected_ < 0 || selected_ >= categories_.size())
        return QString();
    return folder_ + u'/' + categories_.at(selected_) + u'/';
}

int DocumentLibrary::documentsOnPage() const { return std::clamp(DocumentCount() - pageStart_, 0, kPageSize); }

void DocumentLibrary::readPage()
{
    const QString folder = CategoryFolder();
    documents_ = folder.isEmpty() ? QStringList() : listDocuments(folder);
}

void DocumentLibrary::selectCategory(int index)
{
    selected_ = (index >= 0 && index < categories_.size()) ? index : -1;
    if (!saveMode_) {
        pageStart_ = 0;
        readPage();
    }
}

int DocumentLibrary::clickPane(int x, int y, int cellWidth, int cellHeight)
{
    selectedDocument_ = 0;
    int c = 0;
    for (int k = 1; k <= kColumns; ++k) {
        if (k * cellWidth >= x) {
            c = k;
            break;
        }
    }
    int r = 0;
    for (int k = 1; k <= kRows; ++k) {
        if (k * cellHeight >= y) {
            r = k;
            break;
        }
    }
    if (c == 0 || r == 0)
        return 0;
    const int i = pageStart_ + (r - 1) * kColumns + c;
    readPage();
    if (i > DocumentCount())
        return 0;
    selectedDocument_ = i;
    return (r - 1) * kColumns + c;
}

void DocumentLibrary::nextPage()
{
    pageStart_ += kPageSize;
    readPage();
}

void DocumentLibrary::backPage()
{
    pageStart_ -= kPageSize;
    if (pageStart_ < 1)
        pageStart_ = 0;
    readPage();
}

void DocumentLibrary::open()
{
    if (selected_ < 0) {
        message(QStringLiteral("分類名が選択されていません。"));
        return;
    }
    if (DocumentCount() == 0) {
        message(QStringLiteral("保存されたレイアウトはありません。"));
        return;
    }
    if (selectedDocument_ < 1 || selectedDocument_ > DocumentCount()) {
        message(QStringLiteral("読み出すレイアウトをクリックして下さい。"));
        return;
    }
    shared_.ChosenPath = CategoryFolder() + documents_.at(selectedDocument_ - 1);
    close(false);
}

void DocumentLibrary::deleteDocument()
{
    if (selectedDocument_ < 1 || selectedDocument_ > DocumentCount()) {
        selectedDocument_ = 0;
        message(QStringLiteral("削除するレイアウトを選択して下さい。"));
        return;
    }
    const QString file = documents_.at(selectedDocument_ - 1);
    if (ask(file.left(file.size() - 4) + QStringLiteral(" を削除します。"), kCaptionOk, kCaptionCancel)) {
        const QString path = CategoryFolder() + file;
        QFile::remove(path);
        if (QFileInfo::exists(path + u'b'))
            QFile::remove(path + u'b');
        readPage();
    }
    selectedDocument_ = 0;
}

void DocumentLibrary::save(const QString& name)
{
    if (name.isEmpty()) {
        message(QStringLiteral("保存名を入力して下さい。"));
        return;
    }
    if (selected_ < 0) {
        message(QStringLiteral("保存する分類名を選択して下さい。"));
        return;
    }
    if (!isProperSaveName(name)) {
        message(QStringLiteral("保存名が不適当です。"));
        return;
    }
    const QString path = documentPath(folder_, categories_.at(selected_), name);
    if (QFileInfo::exists(path)) {
        if (!ask(QStringLiteral("同名のデータがあります。上書きしますか？"), QStringLiteral("上書き保存する"),
                 kCaptionCancel))
            return;
        // The old document stays until the new one has replaced it whole: the save
        // may yet be called off or fail, and then the old file is all there is.
        // For the same reason "保存しました。" is said by the save once it has
        // written the file, not here.
        if (!QFileInfo(path).isFile()) {
            message(QStringLiteral("保存名が不適当です。"));
            return;
        }
    }
    shared_.ChosenPath = path;
    shared_.LibrarySaveMode = 0;
    close(false);
}

void DocumentLibrary::addCategory(const QString& name)
{
    if (name.isEmpty()) {
        message(QStringLiteral("新しい分類名を入力して下さい。"));
        return;
    }
    if (!isPlainName(name)) {
        message(QStringLiteral("分類名が不適当です。"));
        return;
    }
    const QString path = folder_ + u'/' + name;
    if (QFileInfo::exists(path)) {
        message(QStringLiteral("既に同名の分類名があります。"));
        return;
    }
    // A name the file system will not take (too long, a folder that cannot be
    // written) is said so, and the dialog stays for another name.
    if (!QDir().mkpath(path)) {
        message(QStringLiteral("分類名 「") + name + QStringLiteral("」 を追加できませんでした。"));
        return;
    }
    if (name != kUnsorted)
        message(QStringLiteral("新しい分類名を追加しました。"));
    // The dialog opens next on the category just added, wherever it sorts.
    fillCategoryList();
    selected_ = int(categories_.indexOf(name));
    close(true);
}

void DocumentLibrary::renameCategory(const QString& name)
{
    if (selected_ < 0) {
        message(QStringLiteral("変更する分類名を選択して下さい。"));
        return;
    }
    if (name.isEmpty()) {
        message(QStringLiteral("変更後の分類名を入力して下さい。"));
        return;
    }
    if (!isPlainName(name)) {
        message(QStringLiteral("分類名が不適当です。"));
        return;
    }
    if (QFileInfo::exists(folder_ + u'/' + name)) {
        message(QStringLiteral("既に同名の分類名があります。"));
        return;
    }
    const QString old = categories_.at(selected_);
    if (!ask(QStringLiteral("「") + old + QStringLiteral("」 を「") + name + QStringLiteral("」 に変更します。"),
             kCaptionOk, kCaptionCancel))
        return;
    if (!QDir(folder_).rename(old, name)) {
        message(QStringLiteral("分類名 「") + old + QStringLiteral("」 を変更できませんでした。"));
        return;
    }
    close(true);
}

void DocumentLibrary::deleteCategory()
{
    if (categories_.size() <= 1) {
        message(QStringLiteral("分類名は最少１つは必要です。"));
        return;
    }
    if (selected_ < 0) {
        message(QStringLiteral("削除する分類名を選択して下さい。"));
        return;
    }
    const QString name = categories_.at(selected_);
    if (!ask(QStringLiteral("「") + name + QStringLiteral("」 に分類された文書は全て削除されます。"), kCaptionOk,
             kCaptionCancel))
        return;
    const QString path = folder_ + u'/' + name;
    // Only a real folder of the document folder is emptied: a category that is a
    // link would have the files of wherever it points deleted.
    const QFileInfo folder(path);
    if (folder.isSymLink() || !folder.isDir()) {
        message(QStringLiteral("分類名 「") + name + QStringLiteral("」 は削除できません。"));
        return;
    }
    for (const QFileInfo& f : entriesInFolderOrder(path, QDir::Files))
        QFile::remove(f.absoluteFilePath());
    if (!QDir(folder_).rmdir(name)) {
        message(QStringLiteral("分類名 「") + name + QStringLiteral("」 を削除できませんでした。"));
        close(true);
        return;
    }
    message(QStringLiteral("分類名 「") + name + QStringLiteral("」 とその内容を削除しました。"));
    close(true);
}

void DocumentLibrary::cancel()
{
    shared_.LibrarySaveMode = 0;
    close(true);
}

} // namespace ramidoku
