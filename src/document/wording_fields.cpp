#include "document/wording_fields.h"

#include "charcode/japanese_calendar.h"

#include <QRegularExpression>

#include <limits>
#include <optional>

namespace ramidoku {
namespace {

// The brace forms the fields take; a number field's digits are held to what a
// tag can show, so no field can ask for a page of zeros.
const QRegularExpression& fieldPattern()
{
    static const QRegularExpression re(
        QStringLiteral("\\{(?:連番(?::([0-9]{1,9})(?::\\+([0-9]{1,6}))?)?|日付(?::(西暦))?|漢数字:([0-9]{1,15}))\\}"));
    return re;
}

QString serialText(const QRegularExpressionMatch& m, qint64 copy)
{
    const QString digits = m.captured(1);
    const qint64 first = digits.isEmpty() ? 1 : digits.toLongLong();
    const qint64 step = m.captured(2).isEmpty() ? 1 : m.captured(2).toLongLong();
    // At most 9 digits from 6-digit steps and a copy count of a run: far inside
    // 64 bits.
    const qint64 n = first + copy * step;
    return QString::number(n).rightJustified(int(digits.size()), u'0');
}

} // namespace

bool hasCopyFields(const QString& wording)
{
    // Most wording holds no brace at all: no pattern is run for it (a batch
    // asks this of every frame of every guest).
    if (!wording.contains(u'{'))
        return false;
    QRegularExpressionMatchIterator it = fieldPattern().globalMatch(wording);
    while (it.hasNext())
        if (it.next().captured(0).startsWith(QStringLiteral("{連番")))
            return true;
    return false;
}

bool hasFields(const QString& wording) { return wording.contains(u'{') && fieldPattern().match(wording).hasMatch(); }

QString fillFields(const QString& wording, const FieldValues& values)
{
    if (!wording.contains(u'{'))
        return wording;
    QString out;
    qsizetype at = 0;
    QRegularExpressionMatchIterator it = fieldPattern().globalMatch(wording);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(wording).mid(at, m.capturedStart() - at);
        const QString whole = m.captured(0);
        if (whole.startsWith(QStringLiteral("{連番"))) {
            out += serialText(m, values.copy);
        } else if (whole.startsWith(QStringLiteral("{日付"))) {
            const QDate day = values.today.isValid() ? values.today : QDate::currentDate();
            const QString era = m.captured(3).isEmpty() ? eraDateText(day) : QString();
            out += era.isEmpty() ? westernDateText(day) : era;
        } else {
            out += kanjiNumeral(m.captured(4).toLongLong());
        }
        at = m.capturedEnd();
    }
    out += QStringView(wording).mid(at);
    return out;
}

} // namespace ramidoku
