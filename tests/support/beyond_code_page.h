#pragma once
// Names people are really called that code page 932 cannot hold, or holds only
// in its vendor extension: beyond the basic plane (𠮷), variation sequences
// (葛 + U+E0102, 辻 + U+E0100), a kanji outside the code page (鷗), and the
// vendor extension that works as it is (彅, 德, 髙, 﨑). Each case gives the name, its
// number of characters as a reader counts them, and whether the code page holds
// it as it is.
#include <QList>
#include <QString>

namespace ramidoku::testing {

struct BeyondName {
    QString name;
    int characters;
    bool inCodePage;
};

inline QString kuzuKanji() { return QStringLiteral("葛") + QString::fromUcs4(U"\U000E0102", 1); }
inline QString tsujiKanji() { return QStringLiteral("辻") + QString::fromUcs4(U"\U000E0100", 1); }

inline QList<BeyondName> beyondCodePageNames()
{
    return {
        {QStringLiteral("𠮷田　太郎"), 5, false},
        {kuzuKanji() + QStringLiteral("城　花子"), 5, false},
        {QStringLiteral("森鷗外"), 3, false},
        {QStringLiteral("草彅　剛"), 4, true},
        {QStringLiteral("德川"), 2, true},
        {QStringLiteral("髙橋　﨑子"), 5, true},
        {tsujiKanji() + QStringLiteral("本"), 2, false},
    };
}

// The name with every character longer than one UTF-16 unit replaced by 漢,
// which takes the same full cell: the two must be laid out alike.
inline QString plainTwin(const QList<QString>& characters)
{
    QString out;
    for (const QString& c : characters)
        out += c.size() == 1 ? c : QStringLiteral("漢");
    return out;
}

} // namespace ramidoku::testing
