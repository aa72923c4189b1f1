#pragma once
// The crest catalogue: crest numbers, crest names and the page-and-character
// codes of the printed crest book "紋典", tied to the crest fonts on the crest
// medium. Every page pair of a category is one font "QCR" + category + pair
// number; the character drawn is the crest's position on its page.
#include "crest/crest_medium.h"
#include "crest/crest_tables.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ramidoku {

class Prompter;

// The eleven row keys of the crest book, in book order.
const QStringList& crestRowKeys();

// The position character of a crest at offset r (0..61) within its page pair:
// "0"-"9", "A"-"Z" on the even page, "a"-"z" on the odd page. Empty outside 0..61.
QString crestPositionChar(int r);

// The file name (no extension) of font d of a category whose first font file
// is `baseName`: unchanged for d = 1, otherwise every digit becomes d; then
// KATABA1/KARIGA1/HANABI1 and their "2" names change places.
QString crestFontFileName(const QString& baseName, int d);

// The face name of font d of a category whose first face is `face`: unchanged
// for d = 1, otherwise the last character becomes d. Empty when there is no
// character to replace.
QString crestFontFaceName(const QString& face, int d);

// Full-width ASCII forms and the ideographic space to their half-width forms,
// as crest codes are typed either way.
QString crestHalfWidth(const QString& text);

// A crest as wording sets it: the font to draw with and the character.
struct CrestGlyph {
    QString fontName; // "QCR" j d
    QString character;
    int crestNumber = 0;
    bool operator==(const CrestGlyph&) const = default;
};

class CrestCatalogue {
public:
    CrestCatalogue();

    // Start-up: look for the crest medium; when found the catalogue is
    // available and the category table is read. The loaded-font table is
    // cleared. When available, the crest work folder "ZelTempK" of the program
    // folder is created if missing. A medium that is not there is not reported.
    void startUp(const QString& programFolder, const QString& crestRoot, Prompter& prompter,
                 const QList<CrestMountBase>& mountBases = defaultCrestMountBases());

    bool available() const { return available_; }
    // The crest drive path found at start-up ("…/MStks/"), or empty.
    const QString& drivePath() const { return drivePath_; }
    const QString& programFolder() const { return programFolder_; }

    // Read "ZELFont/QCRBun.ZEk" / "ZELFont/QCRMei.ZEk" of the program folder.
    // A file that cannot be read shows "使用不可" and leaves its table empty.
    void QCR_ReadBunruiFile(Prompter& prompter);
    void QCR_ReadNameFile(Prompter& prompter);
    // The name table is read once, on the first crest-name reference; this says
    // whether that has happened (whether or not the file could be read).
    bool nameTableRead() const { return nameTableRead_; }

    // n: categories in use (the category header); N: crests (the name header).
    int categoryCount() const { return categoryCount_; }
    int crestCount() const { return crestCount_; }
    // Records 0..300 and 0..8400; an index outside gives an empty record.
    const CrestCategory& category(int j) const;
    const CrestName& crestName(int k) const;

    // Crest number of the first crest whose name is exactly `name`; 0 if none.
    int QCR_GetKamonBangou(const QString& name) const;

    // "row-page-position" of a crest number, e.g. "あ-3-T"; empty on failure.
    QString QCR_GetGyouPageMoji(int crestNumber) const;

    // The font name ("QCR" j d) of a page-and-character code typed loosely
    // ("あ３T", "あ-3-t", …), with the crest character and crest number as
    // outputs. Not found: empty name, empty character, number 0.
    QString QCR_GetFontNo(const QString& code, QString& crestChar, int& crestNumber) const;

    // The font file path relative to the crest drive path
    // (row "/" reading "/" file ".TTF") and the face name of a "QCR" font name.
    // Both empty when the catalogue does not know the font.
    void QCR_GetFileNameAndShotaiMei(const QString& fontName, QString& filePath, QString& faceName) const;

    // Makes the font file at drive path + `filePath` usable for drawing under
    // its face name; `fontNumber` is the text after "QCR" in the font name. A
    // file missing on the medium is passed over silently.
    void QCR_OpenKamonFont(const QString& filePath, const QString& fontNumber);

    // Opened crest fonts stay usable until the program ends, so there is
    // nothing to close.
    void QCR_AllCloseKamon() {}

    // A crest-name reference in wording ("<:" name ">"): reads the name table
    // on first use, then goes from name to number to code to font. Nothing
    // when the catalogue is unavailable or any step finds nothing.
    std::optional<CrestGlyph> glyphForCrestName(const QString& name, Prompter& prompter);

    // The loaded-font table: bit d of mask j is set once font "QCR" j d has been
    // opened. j is 0..300; d 0..15.
    uint16_t loadedFontMask(int j) const;
    bool isFontOpened(int j, int d) const;
    void setFontOpened(int j, int d);

    // The family the font system knows a registered crest face by (fonts need
    // not call themselves by the catalogue's face name), and the registered
    // file; empty when the face has not been registered.
    QString registeredFamilyFor(const QString& faceName) const;
    QString registeredFileFor(const QString& faceName) const;

    // What glyph output does with a "QCR" font name: ask for file and face,
    // open the font on first use (marking it in the loaded-font table), and
    // give the family to draw with — the registered family, else the face name.
    // Nothing when the catalogue is unavailable or does not know the font.
    std::optional<QString> crestFamilyFor(const QString& fontName);

private:
    struct Registered {
        QString family;
        QString file;
    };

    bool available_ = false;
    bool nameTableRead_ = false;
    QString programFolder_;
    QString drivePath_;
    int categoryCount_ = 0;
    int crestCount_ = 0;
    std::vector<CrestCategory> categories_;
    std::vector<CrestName> names_;
    std::array<uint16_t, kCrestCategoryRecords> loadedFonts_{};
    QHash<QString, Registered> registeredFaces_; // face name → registration
    QHash<QString, QString> registeredCopies_; // work copy → family
};

} // namespace ramidoku
