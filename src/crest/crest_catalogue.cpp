/*
 * Leads from a crest's name to the font and character that draw it. startUp comes first: it finds
 * the crest medium and reads the category table. A name becomes a crest number, then a printed
 * code of row, page and position, then a font name and a character; crestFamilyFor turns that font
 * name into a family, copying and registering the font file at its first use. QCR_GetFontNo checks
 * numbers against the crest count, so the name table must have been read before it, as
 * glyphForCrestName sees to.
 */
#include "crest/crest_catalogue.h"

#include "document/atomic_file.h"
#include "document/document_library.h"
#include "platform/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

namespace ramidoku {
namespace {

const QString kUnusable = QStringLiteral("使用不可");
const QString kCrestWorkFolder = QStringLiteral("ZelTempK");
const QString kFontFolder = QStringLiteral("ZELFont");
const QString kFontPrefix = QStringLiteral("QCR");

// Crests per page pair, and how many of them sit on the even page.
constexpr int kPerPair = 62;
// Positions 0-9 and A-Z make 36; the other 26 of the 62, a-z, are on the odd page.
constexpr int kOnEvenPage = 36;
// Page numbers above this are not in the book.
constexpr int kLastPage = 120;

// ASCII alone, because the code does arithmetic on these characters, and QChar's own digit test
// accepts the digits of other scripts too.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAsciiUpper(QChar c) { return c >= u'A' && c <= u'Z'; }
bool isAsciiLower(QChar c) { return c >= u'a' && c <= u'z'; }

bool allAsciiDigits(const QString& s)
{
    // An empty text would pass the loop below, yet it holds no number.
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

// The number at the start of a text, as the crest count is written: leading
// blanks, an optional sign, then digits up to the first other character; 0
// when there is none.
int leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    // Stops at the first other character: "1200 x" gives 1200 and "-5x" gives -5.
    for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
        value = value * 10 + text[i].digitValue();
        if (value > 1'000'000'000)
            break;
    }
    return int(negative ? -value : value);
}

// Swaps the two names of each pair and returns any other name unchanged.
QString exchanged(const QString& name)
{
    static const QList<std::pair<QString, QString>> pairs = {
        {QStringLiteral("KATABA1"), QStringLiteral("KATABA2")},
        {QStringLiteral("KARIGA1"), QStringLiteral("KARIGA2")},
        {QStringLiteral("HANABI1"), QStringLiteral("HANABI2")},
    };
    for (const auto& [one, two] : pairs) {
        if (name == one)
            return two;
        if (name == two)
            return one;
    }
    return name;
}

// The file as named, else the same name with the extension in another case,
// else any spelling of the name: the medium was written for a file system that
// ignores case, and this one does not.
QString existingFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return info.absoluteFilePath();
    const QDir dir = info.absoluteDir();
    if (!dir.exists())
        return {};
    const QString wanted = info.fileName();
    const qsizetype dot = wanted.lastIndexOf(u'.');
    const QString base = dot < 0 ? wanted : wanted.left(dot);
    // Sorted by name, so the same file is chosen each time when several spellings exist.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The first pass wants the base name's case to match: for "AB1.TTF", "AB1.ttf" is preferred to
    // "ab1.TTF", which only the second pass accepts.
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0 && name.startsWith(base) && name.size() == wanted.size())
            return dir.absoluteFilePath(name);
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(name);
    return {};
}

QByteArray readTableFile(const QString& path, bool& ok)
{
    QFile f(path);
    // ok tells a file that could not be opened from an empty one, as both give no bytes; the read
    // is capped at kCrestTableReadLimit.
    ok = f.open(QIODevice::ReadOnly);
    return ok ? f.read(kCrestTableReadLimit) : QByteArray();
}

const CrestCategory& emptyCategory()
{
    // One lasting empty record, so category() can return a reference for an index outside the
    // table.
    static const CrestCategory c;
    return c;
}

const CrestName& emptyName()
{
    static const CrestName n;
    return n;
}

} // namespace

const QStringList& crestRowKeys()
{
    static const QStringList keys = {
        QStringLiteral("あ"), QStringLiteral("か"), QStringLiteral("さ"), QStringLiteral("た"),
        QStringLiteral("な"), QStringLiteral("は"), QStringLiteral("ま"), QStringLiteral("や"),
        QStringLiteral("ら"), QStringLiteral("わ"), QStringLiteral("他"),
    };
    return keys;
}

QString crestPositionChar(int r)
{
    // 0-9 give digits, 10 gives A, 35 Z, 36 a and 61 z; anything else gives an empty text.
    if (r >= 0 && r <= 9)
        return QString(QChar(char16_t(u'0' + r)));
    if (r >= 10 && r <= 35)
        return QString(QChar(char16_t(u'A' + r - 10)));
    if (r >= 36 && r <= 61)
        return QString(QChar(char16_t(u'a' + r - 36)));
    return {};
}

QString crestFontFileName(const QString& baseName, int d)
{
    QString name = baseName;
    if (d != 1) {
        // d has to be a single digit, as it is added to the character '0'. Every ASCII digit in
        // the name becomes d: "AB1" with d 3 is "AB3".
        const QChar digit = QChar(char16_t(u'0' + d));
        for (QChar& c : name)
            if (isAsciiDigit(c))
                c = digit;
    }
    // The swap comes after the digit is set, and for d 1 as well: KATABA1 gives KATABA2 for d 1
    // and KATABA1 for d 2.
    return exchanged(name);
}

QString crestFontFaceName(const QString& face, int d)
{
    if (d == 1)
        return face;
    // An empty face stays empty, which the callers read as "no such font"; otherwise the last
    // character gives way to d.
    if (face.isEmpty())
        return {};
    return face.left(face.size() - 1) + QString::number(d);
}

QString crestHalfWidth(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // The full-width forms lie 0xFEE0 above ASCII: U+FF11 becomes U+0031, the digit 1. One
        // character replaces one, so the length stays the same.
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            c = QChar(u' ');
    }
    return out;
}

CrestCatalogue::CrestCatalogue() : categories_(kCrestCategoryRecords), names_(kCrestNameRecords) {}

void CrestCatalogue::startUp(const QString& programFolder, const QString& crestRoot, Prompter& prompter,
                             const QList<CrestMountBase>& mountBases)
{
    programFolder_ = programFolder;
    drivePath_ = QCR_GetDrivePath(crestRoot, mountBases);
    categories_.assign(kCrestCategoryRecords, CrestCategory());
    categoryCount_ = 0;
    // Rests on the medium alone. If the category table cannot be read, the count stays 0 and the
    // lookups find nothing.
    available_ = !drivePath_.isEmpty();
    if (available_)
        QCR_ReadBunruiFile(prompter);
    // Only the marks of opened fonts are cleared; registeredCopies_ stays, so a font registered
    // earlier in the run is not copied again.
    loadedFonts_.fill(0);
    if (available_)
        QDir().mkpath(QDir(programFolder_).filePath(kCrestWorkFolder));
}

void CrestCatalogue::QCR_ReadBunruiFile(Prompter& prompter)
{
    categoryCount_ = 0;
    bool ok = false;
    const QByteArray bytes
        = readTableFile(QDir(programFolder_).filePath(kFontFolder + u'/' + kCrestBunruiFileName), ok);
    decodeBunruiTable(bytes, categories_);
    if (!ok) {
        prompter.messageBox(kUnusable);
        return;
    }
    // Record 0 is a header whose firstCrest holds the number of categories; the categories
    // themselves start at 1. The number comes from the file and may exceed the table, so the
    // lookups check it against kCrestMaxCategories.
    categoryCount_ = categories_[0].firstCrest;
}

void CrestCatalogue::QCR_ReadNameFile(Prompter& prompter)
{
    // Set before the read, so glyphForCrestName does not try a failed table again and repeat the
    // message for each crest.
    nameTableRead_ = true;
    crestCount_ = 0;
    bool ok = false;
    const QByteArray bytes = readTableFile(QDir(programFolder_).filePath(kFontFolder + u'/' + kCrestNameFileName), ok);
    if (!ok || !decodeNameTable(bytes, names_)) {
        // Leaves no partly decoded names behind.
        names_.assign(kCrestNameRecords, CrestName());
        prompter.messageBox(kUnusable);
        return;
    }
    // The header record's name holds the crest count as text.
    crestCount_ = leadingNumber(names_[0].name);
}

const CrestCategory& CrestCatalogue::category(int j) const
{
    return j >= 0 && j < kCrestCategoryRecords ? categories_[size_t(j)] : emptyCategory();
}

const CrestName& CrestCatalogue::crestName(int k) const
{
    return k >= 0 && k < kCrestNameRecords ? names_[size_t(k)] : emptyName();
}

int CrestCatalogue::QCR_GetKamonBangou(const QString& name) const
{
    // The count comes from the file, so it is held to the table's size before it is used as an
    // index.
    const int last = std::min(crestCount_, kCrestMaxCrests);
    for (int k = 1; k <= last; ++k)
        if (names_[size_t(k)].name == name)
            return k;
    // 0 can stand for "not found" because record 0 is the header. Of equal names, the first is
    // taken.
    return 0;
}

QString CrestCatalogue::QCR_GetGyouPageMoji(int crestNumber) const
{
    const int n = categoryCount_;
    if (n < 1)
        return {};
    // Looks for the first category that starts after the crest; the one before it holds the crest.
    // Going on to n + 1 makes the last category reachable, and the test for j > n comes before the
    // table is read there.
    int j = 2;
    for (; j <= n + 1; ++j) {
        if (j > n)
            break;
        // A header claiming more categories than the table holds is damage.
        if (j > kCrestMaxCategories)
            return {};
        if (crestNumber < categories_[size_t(j)].firstCrest)
            break;
    }
    const CrestCategory& c = categories_[size_t(j - 1)];
    const int o = crestNumber - c.firstCrest;
    // The crest lies before the first category's first crest.
    if (o < 0)
        return {};
    const int p = o / kPerPair;
    const int r = o % kPerPair;
    // With firstCrest 101 and firstPage 10, crest 200 has o 99, p 1 and r 37, so it is on page 10
    // + 2 + 1 = 13 at position "b".
    const int page = c.firstPage + 2 * p + (r >= kOnEvenPage ? 1 : 0);
    return c.row + u'-' + QString::number(page) + u'-' + crestPositionChar(r);
}

QString CrestCatalogue::QCR_GetFontNo(const QString& code, QString& crestChar, int& crestNumber) const
{
    // Cleared first, so every refusal below leaves an empty character and number 0.
    crestChar.clear();
    crestNumber = 0;

    // Three to seven characters: the row, the page with whatever stands around it, and the
    // position. That leaves at most five page digits, so the sum below cannot overflow.
    if (code.size() <= 2 || code.size() >= 8)
        return {};
    const QString row = code.left(1);
    if (!crestRowKeys().contains(row))
        return {};

    // Whatever stands around the page digits (hyphens, blanks) is only there
    // for the eye.
    const QString half = crestHalfWidth(code);
    int page = 0;
    bool anyDigit = false;
    // Skips the row at the start and the position at the end, which may itself be a digit.
    for (qsizetype i = 1; i < half.size() - 1; ++i) {
        if (isAsciiDigit(half[i])) {
            page = page * 10 + half[i].digitValue();
            anyDigit = true;
        }
    }
    if (!anyDigit || page > kLastPage)
        return {};

    const int n = std::min(categoryCount_, kCrestMaxCategories);
    int j = 0;
    // Runs to the end rather than stopping at a match: where several categories share a row, the
    // last one starting at or before the page wins.
    for (int k = 1; k <= n; ++k) {
        const CrestCategory& c = categories_[size_t(k)];
        if (c.row == row && c.firstPage <= page)
            j = k;
    }
    if (j == 0)
        return {};
    const CrestCategory& cat = categories_[size_t(j)];

    const int fromFirst = page - cat.firstPage;
    const int p = fromFirst / 2;
    // Even counts from the category's first page, not by the printed number: with firstPage 11,
    // page 11 is an even page here.
    const bool evenPage = fromFirst % 2 == 0;

    // The case is the page's, whatever was typed: capitals on the even page of
    // the pair, small letters on the odd one.
    QChar pos = half.back();
    if (evenPage && isAsciiLower(pos))
        pos = QChar(char16_t(pos.unicode() - 32));
    else if (!evenPage && isAsciiUpper(pos))
        pos = QChar(char16_t(pos.unicode() + 32));
    int v = 0;
    if (isAsciiDigit(pos)) {
        // Digits have no other case to move to, and they stand on the even page alone.
        if (!evenPage)
            return {};
        v = pos.digitValue();
    } else if (isAsciiUpper(pos)) {
        v = 10 + (pos.unicode() - u'A');
    } else if (isAsciiLower(pos)) {
        v = kOnEvenPage + (pos.unicode() - u'a');
    } else {
        return {};
    }

    // The reverse of QCR_GetGyouPageMoji: page 13 and "b" with firstPage 10 and firstCrest 101
    // give p 1 and v 37, so 101 + 62 + 37 = 200.
    const int number = cat.firstCrest + kPerPair * p + v;
    // The crest must come before the next category's first one. The last category has no next, so
    // only the crest count below bounds it.
    if (j < categoryCount_) {
        if (j + 1 > kCrestMaxCategories)
            return {};
        if (number >= categories_[size_t(j + 1)].firstCrest)
            return {};
    }
    if (number > crestCount_)
        return {};

    // Filled in only now that every check has passed.
    crestChar = QString(pos);
    crestNumber = number;
    return kFontPrefix + QString::number(j) + QString::number(p + 1);
}

void CrestCatalogue::QCR_GetFileNameAndShotaiMei(const QString& fontName, QString& filePath, QString& faceName) const
{
    filePath.clear();
    faceName.clear();
    if (!fontName.startsWith(kFontPrefix) || fontName.size() < kFontPrefix.size() + 2)
        return;
    // The last digit is d and everything between it and the prefix is j: QCR122 is category 12,
    // font 2.
    const QString jText = fontName.mid(kFontPrefix.size(), fontName.size() - kFontPrefix.size() - 1);
    const QChar dChar = fontName.back();
    if (!allAsciiDigits(jText) || !isAsciiDigit(dChar))
        return;
    bool ok = false;
    const int j = jText.toInt(&ok);
    const int d = dChar.digitValue();
    // ok is false when the digits do not fit an int.
    if (!ok || j < 1 || j > std::min(categoryCount_, kCrestMaxCategories))
        return;
    const CrestCategory& c = categories_[size_t(j)];
    const QString face = crestFontFaceName(c.face, d);
    if (face.isEmpty())
        return;
    // The row, the reading and the font file each name one folder or file on the
    // crest medium; a table that says more (a folder part, "..") would have the
    // program read and copy some other file of the machine.
    const QString fileName = crestFontFileName(c.fontFile, d);
    for (const QString& part : {c.row, c.reading, fileName})
        if (!isPlainName(part))
            return;
    // Path and face are set together, so a caller may test either one for failure.
    filePath = c.row + u'/' + c.reading + u'/' + fileName + QStringLiteral(".TTF");
    faceName = face;
}

void CrestCatalogue::QCR_OpenKamonFont(const QString& filePath, const QString& fontNumber)
{
    // The number names the work copy; anything but digits has no business there.
    if (drivePath_.isEmpty() || filePath.isEmpty() || !allAsciiDigits(fontNumber))
        return;
    // Joined without a separator, so drivePath_ has to end with one.
    const QString source = existingFile(drivePath_ + filePath);
    if (source.isEmpty())
        return;

    const QString workFolder = QDir(programFolder_).filePath(kCrestWorkFolder);
    const QString copy = workFolder + QStringLiteral("/z") + fontNumber + QStringLiteral(".zes");
    QString family;
    if (registeredCopies_.contains(copy)) {
        // Already registered in this run; its copy must not be overwritten under
        // the font system's feet.
        family = registeredCopies_.value(copy);
    } else {
        if (!QDir().mkpath(workFolder))
            return;
        // The copy is finished before the font database is given its path.
        if (!copyFileAtomically(source, copy))
            return;
        // The font database needs the GUI application; without one (the command
        // line tools) the copy is all there is to do.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return;
        const int id = QFontDatabase::addApplicationFont(copy);
        if (id < 0)
            return;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            return;
        family = families.first();
        // Recorded only once the font is registered, so a failed copy is not taken for a usable
        // one.
        registeredCopies_.insert(copy, family);
    }

    QString ignoredPath;
    QString face;
    // The family the font database reports may differ from the face name in the table, so it is
    // stored under the table's name, by which it is looked up later.
    QCR_GetFileNameAndShotaiMei(kFontPrefix + fontNumber, ignoredPath, face);
    if (!face.isEmpty())
        registeredFaces_.insert(face, Registered{family, copy});
}

std::optional<CrestGlyph> CrestCatalogue::glyphForCrestName(const QString& name, Prompter& prompter)
{
    if (!available_)
        return std::nullopt;
    if (!nameTableRead_)
        QCR_ReadNameFile(prompter);
    const int number = QCR_GetKamonBangou(name);
    if (number == 0)
        return std::nullopt;
    // Through the printed code, as a crest typed by its code would go, so both
    // ways of naming a crest agree on its font.
    const QString code = QCR_GetGyouPageMoji(number);
    if (code.isEmpty())
        return std::nullopt;
    CrestGlyph glyph;
    glyph.fontName = QCR_GetFontNo(code, glyph.character, glyph.crestNumber);
    if (glyph.fontName.isEmpty())
        return std::nullopt;
    return glyph;
}

uint16_t CrestCatalogue::loadedFontMask(int j) const
{
    return j >= 0 && j < kCrestCategoryRecords ? loadedFonts_[size_t(j)] : 0;
}

// One bit for each d. The shift binds tighter than the &, so this tests bit d of the mask.
bool CrestCatalogue::isFontOpened(int j, int d) const { return d >= 0 && d < 16 && (loadedFontMask(j) >> d & 1u) != 0; }

void CrestCatalogue::setFontOpened(int j, int d)
{
    // Indexes outside the table or the 16 bits are ignored, and isFontOpened answers false for
    // them.
    if (j >= 0 && j < kCrestCategoryRecords && d >= 0 && d < 16)
        loadedFonts_[size_t(j)] |= uint16_t(1u << d);
}

QString CrestCatalogue::registeredFamilyFor(const QString& faceName) const
{
    // An unknown face gives a default entry, and so an empty family.
    return registeredFaces_.value(faceName).family;
}

QString CrestCatalogue::registeredFileFor(const QString& faceName) const
{
    return registeredFaces_.value(faceName).file;
}

std::optional<QString> CrestCatalogue::crestFamilyFor(const QString& fontName)
{
    if (!available_)
        return std::nullopt;
    QString filePath;
    QString face;
    QCR_GetFileNameAndShotaiMei(fontName, filePath, face);
    // A face means the font name has passed its checks, so taking j and d from it below cannot
    // fail.
    if (face.isEmpty())
        return std::nullopt;
    const QString fontNumber = fontName.mid(kFontPrefix.size());
    const int j = fontNumber.left(fontNumber.size() - 1).toInt();
    const int d = fontNumber.back().digitValue();
    if (!isFontOpened(j, d)) {
        QCR_OpenKamonFont(filePath, fontNumber);
        // Marked even if opening failed, so a font is tried once and not again until startUp
        // clears the marks.
        setFontOpened(j, d);
    }
    const QString family = registeredFamilyFor(face);
    // The table's face name is the answer when no copy was registered under it.
    return family.isEmpty() ? face : family;
}

} // namespace ramidoku
