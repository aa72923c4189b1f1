/*
 * Keeps table styles as .dat files, one per style, in a single folder, and lists, reads and writes
 * them. A style's name is its file name without the extension, and the first character of the name
 * decides its colour group. Reading and saving build their path with tableStylePath and both check
 * the name first. Failures are told through the prompter and come back as an empty optional, as
 * does a cancelled save. The default style can be read even when it has no file.
 */
#include "canvas/table_styles.h"

#include "document/atomic_file.h"
#include "document/record_codec.h"
#include "platform/button_captions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ramidoku {
namespace {

const QString kDat = QStringLiteral(".dat");

// A name that makes one plain file inside the style folder.
bool usableStyleName(const QString& name)
{
    // Blank names and the two dot names do not name a style file.
    if (name.trimmed().isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    // A separator would put the path into another folder, so "a/b" is refused, as are control
    // characters.
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20)
            return false;
    return true;
}

} // namespace

QString tableStylePath(const QString& folder, const QString& name) { return folder + u'/' + name + kDat; }

bool styleInGroup(const QString& name, StyleColourGroup group)
{
    const bool blue = name.startsWith(u'青'), brown = name.startsWith(u'茶'), grey = name.startsWith(u'グ');
    switch (group) {
    case StyleColourGroup::All:
        return true;
    case StyleColourGroup::Blue:
        return blue;
    case StyleColourGroup::Brown:
        return brown;
    case StyleColourGroup::Grey:
        return grey;
    case StyleColourGroup::Other:
        return !blue && !brown && !grey;
    }
    return false;
}

std::optional<QStringList> listTableStyles(const QString& folder, StyleColourGroup group, Prompter& prompter)
{
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir()) {
        prompter.messageBox(
            QStringLiteral("「表スタイル」フォルダが削除されています。\r\nインストールを再実行してください"));
        return std::nullopt;
    }
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    // Tests for files of any type. A folder holding only other files passes, and the list is then
    // just the default style for All, or empty for another group.
    if (files.isEmpty()) {
        prompter.messageBox(QStringLiteral("「表スタイル」が削除されています。\r\nインストールを再実行してください"));
        return std::nullopt;
    }
    QStringList names;
    // The default style leads the full list whether or not it has a file; the loop below skips its
    // file so that it is not listed twice.
    if (group == StyleColourGroup::All)
        names.append(kDefaultTableStyleName);
    for (const QString& file : files) {
        if (!file.endsWith(kDat, Qt::CaseInsensitive))
            continue;
        const QString name = file.chopped(kDat.size());
        if (name == kDefaultTableStyleName || !styleInGroup(name, group))
            continue;
        names.append(name);
    }
    return names;
}

std::optional<TableStyleRecord> readTableStyle(const QString& folder, const QString& name, Prompter& prompter)
{
    const QString path = tableStylePath(folder, name);
    // The built-in values serve only while no file of that name exists; an existing file is read
    // like any other.
    if (name == kDefaultTableStyleName && !QFileInfo::exists(path))
        return TableStyleRecord::defaults();
    QFile f(path);
    try {
        // An unusable name, a file that cannot be opened and a RecordFormatError from decoding all
        // end in the same message.
        if (!usableStyleName(name) || !f.open(QIODevice::ReadOnly))
            throw RecordFormatError("unreadable");
        return decodeTableStyle(f.readAll());
    } catch (const RecordFormatError&) {
        prompter.messageBox(QStringLiteral("ファイル 「") + name + QStringLiteral("」 が異常です。終了して下さい。"));
        return std::nullopt;
    }
}

std::optional<QString> saveTableStyle(const QString& folder, const QString& name, const TableStyleRecord& style,
                                      Prompter& prompter)
{
    QString target = name;
    // An unusable name skips the question and goes straight to asking for a new one; so does any
    // answer other than 1.
    const bool overwrite = usableStyleName(name)
                           && prompter.confirmBox(QStringLiteral("「") + name + QStringLiteral("」 を上書きしますか"),
                                                  QStringLiteral("上書きする"), QStringLiteral("新スタイル名"))
                                  == 1;
    if (!overwrite) {
        for (;;) {
            const auto typed = prompter.inputBox(QStringLiteral("新しいスタイル名を入力して下さい。"),
                                                 QStringLiteral("新スタイル名"));
            // Cancelling the input is the way out of the loop without saving. An unusable name, or
            // declining to overwrite an existing style, asks again.
            if (!typed)
                return std::nullopt;
            const QString candidate = typed->trimmed();
            if (!usableStyleName(candidate))
                continue;
            if (QFileInfo::exists(tableStylePath(folder, candidate))
                && prompter.confirmBox(QStringLiteral("同じスタイル名があります。上書きしますか"), kCaptionYes,
                                       kCaptionNo)
                       != 1)
                continue;
            target = candidate;
            break;
        }
    }
    // The result is not tested here; if the folder could not be made, the write below fails and
    // reports it.
    QDir().mkpath(folder);
    if (!writeFileAtomically(tableStylePath(folder, target), encodeTableStyle(style))) {
        prompter.messageBox(QStringLiteral("スタイル設定エラーです。"));
        return std::nullopt;
    }
    // The name really used, trimmed if newly typed, which can differ from the one passed in.
    return target;
}

} // namespace ramidoku
