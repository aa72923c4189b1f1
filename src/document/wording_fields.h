#pragma once
// Fields in wording that are filled for each printed copy: {連番} (1, 2, 3 …),
// {連番:0001} (the digits give the first number and the zero padding),
// {連番:0001:+2} (and a step), {日付} (today in the era: 令和7年1月3日),
// {日付:西暦} (2025年1月3日) and {漢数字:1203} (千二百三). Braces that do not
// hold one of these stay as they are typed.
#include <QDate>
#include <QString>

namespace ramidoku {

struct FieldValues {
    qint64 copy = 0; // the printed copy's place in the run, from 0
    QDate today; // "today": the date of the run, or the one it was given
};

// Whether the wording holds a field whose value changes from copy to copy.
bool hasCopyFields(const QString& wording);
// Whether the wording holds any field at all.
bool hasFields(const QString& wording);
// The wording with every field filled in.
QString fillFields(const QString& wording, const FieldValues& values);

} // namespace ramidoku
