/*
 * Turns the face names stored in documents into installed font families and finds fallback
 * families for single characters. resolveFace asks the fixed table, then the installed Japanese
 * families, then guesses from the style of the name, and last checks that its choice is installed.
 * fontForFace builds on that answer, while familiesWithCharacter asks fontconfig directly. Answers
 * stay in static hashes for the length of the run, so fonts installed later don't change a cached
 * one; the hashes have no lock, so calls must not overlap between threads.
 */
#include "platform/font_faces.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QHash>
#include <QSet>

namespace ramidoku {
namespace {

// Targets of the table below; the two IPAex families also serve names that the table doesn't list.
const QString kMincho = QStringLiteral("IPAMincho");
const QString kPMincho = QStringLiteral("IPAPMincho");
const QString kGothic = QStringLiteral("IPAGothic");
const QString kPGothic = QStringLiteral("IPAPGothic");
const QString kExMincho = QStringLiteral("IPAexMincho");
const QString kExGothic = QStringLiteral("IPAexGothic");

// Names compared without spaces of either width and with full-width letters
// folded, so "ＭＳ 明朝", "MS明朝" and "ms mincho" meet.
QString key(const QString& name)
{
    // NFKC turns full-width letters into plain ones and the wide space into an ordinary one, so
    // "ＭＳ 明朝" ends as "ms明朝".
    QString k = name.normalized(QString::NormalizationForm_KC).toLower();
    k.remove(u' ');
    k.remove(u'\u3000');
    return k;
}

const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        // Names are stored through key(), and lookups must go through it too or they would miss.
        auto add = [&](std::initializer_list<const char16_t*> names, const QString& family) {
            for (const char16_t* n : names)
                h.insert(key(QString::fromUtf16(n)), family);
        };
        add({u"ＭＳ 明朝", u"MS Mincho", u"ＭＳ明朝"}, kMincho);
        add({u"ＭＳ Ｐ明朝", u"MS PMincho"}, kPMincho);
        add({u"ＭＳ ゴシック", u"MS Gothic", u"MSゴシック"}, kGothic);
        add({u"ＭＳ Ｐゴシック", u"MS PGothic", u"MS UI Gothic", u"Meiryo", u"メイリオ", u"Meiryo UI", u"Yu Gothic",
             u"游ゴシック", u"Yu Gothic UI"},
            kPGothic);
        add({u"Yu Mincho", u"游明朝"}, kMincho);
        add({u"ZEL家紋", u"ZELイラスト"}, kExMincho);
        return h;
    }();
    return t;
}

} // namespace

QString resolveFace(const QString& faceName)
{
    QString name = faceName;
    // Removed before the cache is asked, so "@ＭＳ 明朝" and "ＭＳ 明朝" share one entry.
    if (name.startsWith(u'@'))
        name.remove(0, 1);
    static QHash<QString, QString> cache;
    if (auto it = cache.constFind(name); it != cache.constEnd())
        return *it;

    QString family;
    // The table comes first: a listed name goes to its mapped family even where a family of that
    // very name is installed.
    if (auto it = table().constFind(key(name)); it != table().constEnd()) {
        family = *it;
    } else if (!name.isEmpty() && QFontDatabase::hasFamily(name) && isJapaneseFamily(name)) {
        // An installed family without Japanese support doesn't get here; it goes on to the guess
        // by style.
        family = name;
    } else {
        // Unknown Windows faces keep their style: a Mincho (serif) name goes to a
        // Mincho face, everything else to a Gothic one.
        const QString k = key(name);
        // key() has lowered the case, so "mincho" is enough. "HG行書体" counts as serif through "行書".
        const bool serif = k.contains(QStringLiteral("明朝")) || k.contains(QStringLiteral("mincho"))
                           || k.contains(QStringLiteral("教科書")) || k.contains(QStringLiteral("楷書"))
                           || k.contains(QStringLiteral("行書")) || k.contains(QStringLiteral("正楷"));
        family = serif ? kExMincho : kExGothic;
    }
    // The chosen family may itself be missing. IPAexGothic then stands in, for a Mincho too, and
    // after it the system's general font.
    if (!QFontDatabase::hasFamily(family))
        family = QFontDatabase::hasFamily(kExGothic) ? kExGothic
                                                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    cache.insert(name, family);
    return family;
}

QFont fontForFace(const QString& faceName, int pixelSize, bool bold, bool italic)
{
    QFont f(resolveFace(faceName));
    // Qt refuses pixel sizes of 0 or less, so they become 1.
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold(bold);
    f.setItalic(italic);
    // Without merging, Qt doesn't quietly draw a missing glyph from another family.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

bool isJapaneseFamily(const QString& family)
{
    static QHash<QString, bool> cache;
    if (auto it = cache.constFind(family); it != cache.constEnd())
        return *it;
    // A family that isn't installed has no writing systems, so it gives false, and that is cached
    // as well.
    const bool ja = QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
    cache.insert(family, ja);
    return ja;
}

QStringList fontChoiceList()
{
    // These two are offered whether installed or not, since resolveFace maps them; the
    // out.contains test below keeps an installed one from appearing twice.
    QStringList out = {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝")};
    const QStringList skip = {QStringLiteral("System"), QStringLiteral("Terminal"), QStringLiteral("FixedSys")};
    QStringList japanese, others;
    for (const QString& fam : QFontDatabase::families()) {
        if (fam.startsWith(u'@') || skip.contains(fam, Qt::CaseInsensitive) || out.contains(fam))
            continue;
        if (QFontDatabase::isPrivateFamily(fam))
            continue;
        (isJapaneseFamily(fam) ? japanese : others) << fam;
    }
    return out + japanese + others;
}

QStringList familiesWithCharacter(const QString& family, char32_t ch)
{
    static QHash<QPair<QString, char32_t>, QStringList> cache;
    const QPair<QString, char32_t> key{family, ch};
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QStringList out;
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        // The temporary UTF-8 bytes last only for this statement, which is enough because
        // fontconfig copies the string.
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, FcChar32(ch));
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        // Configuration rules go in before the defaults, and both before sorting, as FcFontSort
        // expects a completed pattern.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // FcFalse turns trimming off; otherwise a face that adds no new characters to those before
        // it would be dropped, even if it has `ch`.
        FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        if (fonts) {
            for (int i = 0; i < fonts->nfont; ++i) {
                FcCharSet* has = nullptr;
                FcChar8* name = nullptr;
                // Sorting only ranks, so faces without the character are still in the set and are
                // filtered here.
                if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch
                    || !FcCharSetHasChar(has, FcChar32(ch)))
                    continue;
                if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch)
                    continue;
                // `name` points into the font set, so it is copied before the set is destroyed.
                const QString fam = QString::fromUtf8(reinterpret_cast<const char*>(name));
                // Regular and bold faces share a family name; the first, best-ranked position is
                // kept.
                if (!out.contains(fam))
                    out.append(fam);
            }
            FcFontSetDestroy(fonts);
        }
        // The pattern holds its own reference to the set, so this one is released separately.
        FcCharSetDestroy(wanted);
        FcPatternDestroy(pattern);
    }
    // An empty list is cached too, including when fontconfig could not start.
    cache.insert(key, out);
    return out;
}

} // namespace ramidoku
