#pragma once
// Reads back the HP-GL the cutter writer produces: absolute PU/PD strokes,
// each stroke the knife's path while it is down.
#include <QByteArray>
#include <QList>
#include <QPolygon>
#include <QRegularExpression>

namespace ramidoku::testing {

inline QList<QPolygon> readHpglStrokes(const QByteArray& data)
{
    QList<QPolygon> strokes;
    QPoint pen;
    for (const QByteArray& raw : data.split(';')) {
        const QByteArray cmd = raw.trimmed();
        if (cmd.size() < 2)
            continue;
        const QByteArray op = cmd.left(2);
        QList<int> numbers;
        for (const QByteArray& n : cmd.mid(2).split(','))
            if (!n.trimmed().isEmpty())
                numbers.append(n.trimmed().toInt());
        if (op == "PU") {
            if (numbers.size() >= 2)
                pen = QPoint(numbers[numbers.size() - 2], numbers.back());
        } else if (op == "PD") {
            QPolygon s;
            s << pen;
            for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
                s << QPoint(numbers[i], numbers[i + 1]);
            pen = s.last();
            strokes.append(s);
        }
    }
    return strokes;
}

} // namespace ramidoku::testing
