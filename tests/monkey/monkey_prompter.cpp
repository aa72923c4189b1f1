/*
 * Answers the program's questions in place of a person. Questions with a choice hand answer() a
 * closure; a recorded run calls it and logs the result, while a replay leaves it uncalled and
 * takes the logged line instead. Optional texts travel as one word, built by word() and read back
 * by unword(), so a recorded and a replayed answer go through the same decoding. The shared World
 * supplies the randomness, the log, the replay and the folders.
 */
#include "monkey_prompter.h"

#include "monkey_texts.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

namespace monkey {

QStringList filterExtensions(const QString& filter)
{
    QStringList out;
    // Takes ASCII letters and digits only, so "*.tar.gz" gives "tar" and "*.*" gives nothing; an
    // empty result means no preference to the choosers below.
    static const QRegularExpression star(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    for (auto it = star.globalMatch(filter); it.hasNext();)
        out.append(it.next().captured(1).toLower());
    out.removeDuplicates();
    return out;
}

QString MonkeyPrompter::answer(const QString& kind, const std::function<QString()>& make)
{
    ++questions;
    if (qEnvironmentVariableIsSet("RAMIDOKU_MONKEY_TRACE"))
        std::fprintf(stderr, "asked %s: %s\n", qPrintable(kind), qPrintable(asked_));
    if (w_.replaying) {
        // The line is looked at first and taken only when its kind matches, so a mismatch leaves
        // it in the log for whatever reads next.
        const std::optional<QStringList> next = w_.replay.peek();
        if (next && next->size() >= 3 && next->at(0) == QStringLiteral("answer") && next->at(1) == kind) {
            w_.replay.take();
            return next->at(2);
        }
        if (w_.lenient) {
            ++w_.passedOver;
            // The first button, a plain OK, no file: what a hurried person gives.
            return kind == QStringLiteral("confirm") || kind == QStringLiteral("okcancel") ? QStringLiteral("1")
                                                                                           : QStringLiteral("none");
        }
        // Only the first divergence is kept, since later ones may merely follow from it.
        if (w_.divergence.isEmpty())
            w_.divergence = QStringLiteral("line %1: the program asked for \"%2\" where the log has \"%3\"")
                                .arg(w_.replay.lineNumber() + 1)
                                .arg(kind, next ? next->join(u' ') : QStringLiteral("its end"));
        return QStringLiteral("none");
    }
    const QString value = make();
    w_.log.write(QStringLiteral("answer ") + kind + u' ' + value);
    return value;
}

int MonkeyPrompter::confirmBox(const QString& message, const QString&, const QString& second)
{
    asked_ = message;
    const QString v = answer(QStringLiteral("confirm"), [&] {
        // A box without a second button can only be answered 1, and no random number is drawn for
        // it.
        return second.isEmpty() ? QStringLiteral("1") : QString::number(w_.random.chance(0.6) ? 1 : 0);
    });
    return v == QStringLiteral("1") ? 1 : 0;
}

void MonkeyPrompter::messageBox(const QString&) { ++questions; }

bool MonkeyPrompter::okCancelBox(const QString&)
{
    return answer(QStringLiteral("okcancel"), [&] { return QString::number(w_.random.chance(0.6) ? 1 : 0); })
           == QStringLiteral("1");
}

std::optional<QString> MonkeyPrompter::unword(const QString& v) const
{
    // The leading "=" keeps an entered text apart from a cancelled box, even when the text itself
    // reads "none".
    if (v == QStringLiteral("none") || !v.startsWith(u'='))
        return std::nullopt;
    return w_.local(decodeWord(v.mid(1)));
}

QString MonkeyPrompter::word(const std::optional<QString>& v) const
{
    return v ? u'=' + encodeWord(w_.portable(*v)) : QStringLiteral("none");
}

std::optional<QString> MonkeyPrompter::inputBox(const QString&, const QString& defaultText)
{
    return unword(answer(QStringLiteral("input"), [&]() -> QString {
        if (w_.random.chance(0.2))
            return word(std::nullopt);
        return word(w_.random.chance(0.4) ? defaultText : randomValue(w_.random));
    }));
}

std::optional<int32_t> MonkeyPrompter::chooseColour(int32_t)
{
    const QString v = answer(QStringLiteral("colour"), [&] {
        // Colours run from 0 to 0xFFFFFF. "none" fails toInt() below, which turns it into no
        // colour.
        return w_.random.chance(0.2) ? QStringLiteral("none") : QString::number(w_.random.below(0x1000000));
    });
    bool ok = false;
    const int32_t c = v.toInt(&ok);
    return ok ? std::optional<int32_t>(c) : std::nullopt;
}

std::optional<QString> MonkeyPrompter::chooseOpenFile(const QString&, const QString&, const QString& filter)
{
    return unword(answer(QStringLiteral("open"), [&]() -> QString {
        if (w_.random.chance(0.1) || w_.files.isEmpty())
            return word(std::nullopt);
        // Mostly a file of a kind the chooser offers; now and then any other.
        const QStringList wanted = filterExtensions(filter);
        QStringList fitting;
        for (const QString& f : std::as_const(w_.files))
            if (wanted.contains(QFileInfo(f).suffix().toLower()))
                fitting.append(f);
        // With fitting files, 0.9 × 0.85 = 76.5 % of the answers are picked here; of the 13.5 %
        // left, a tenth names a picture that makeFiles() does not write.
        if (!fitting.isEmpty() && w_.random.chance(0.85))
            return word(w_.random.pick(fitting));
        if (w_.random.chance(0.1))
            return word(w_.folders.files + QStringLiteral("/なし.png"));
        return word(w_.random.pick(w_.files));
    }));
}

std::optional<QString> MonkeyPrompter::chooseSaveFile(const QString&, const QString&, const QString& filter)
{
    return unword(answer(QStringLiteral("save"), [&]() -> QString {
        if (w_.random.chance(0.1))
            return word(std::nullopt);
        const QStringList wanted = filterExtensions(filter);
        const QString ext = wanted.isEmpty() ? QStringLiteral("dat") : w_.random.pick(wanted);
        if (w_.random.chance(0.05))
            return word(w_.folders.out + QStringLiteral("/ない/フォルダ.") + ext); // a folder that is not there
        // Only six names, save0 to save5, so later saves soon land on a file that is already
        // there.
        return word(w_.folders.out + QStringLiteral("/save%1.").arg(w_.random.below(6)) + ext);
    }));
}

} // namespace monkey
