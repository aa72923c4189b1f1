// Excel's number formats as they show a number. The code is split into its
// sections (positive; negative; zero; text), the chosen section into tokens:
// text to show as it is, the parts of a date or time, and one run of digit
// placeholders. Only the era of a Japanese date needs a calendar, and that is
// ICU's: its Japanese calendar knows where each era begins (令和 on 2019-05-01).
#include "workbook/number_format.h"

#include "charcode/japanese_calendar.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRegularExpression>

#include <cmath>

namespace ramidoku::workbook {
namespace {

// The sections of a format code, split at the semicolons outside quotes,
// brackets and escapes.
QStringList sections(const QString& code)
{
    // The quotes, brackets and escapes stay in the pieces, because tokenize reads them again. An
    // empty code gives one empty section, so the list has at least one entry, and 0; gives "0" and
    // an empty second section. The code 0;"a;b" gives two sections, since the second semicolon is
    // met while quoted is set.
    QStringList out;
    QString current;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != u'"';
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            current += c;
            // The character after the mark is copied without being looked at. So \; does not end
            // the section and \" does not open a quotation.
            if (i + 1 < code.size())
                current += code[++i];
            continue;
        } else if (c == u'[') {
            ++bracket;
        } else if (c == u']' && bracket > 0) {
            --bracket;
        } else if (c == u';' && bracket == 0) {
            out.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    out.append(current);
    return out;
}

// Month is provisional for one or two letters m: tokenize turns it into Minute once the neighbours
// are known. Text stands both for the word General and for the @ placeholder.
enum class Kind { Literal, Year, Month, Day, Weekday, Hour, Minute, Second, AmPm, Era, EraYear, Digits, Text };

struct Token {
    Kind kind = Kind::Literal;
    QString text; // a literal, the AM/PM form, the digit placeholders
    int count = 0; // how many letters: yyyy is 4
};

// The flags are collected over the whole section before anything is shown. That matters for
// hasAmPm: in h:mm AM/PM the mark comes last, yet it decides how the hour before it is written.
struct Section {
    QList<Token> tokens;
    // Sends the whole section to formatDate instead of formatSection. The AM/PM mark alone does
    // not set it.
    bool date = false;
    bool japaneseCalendar = false;
    bool hasAmPm = false;
    bool hasDigits = false;
    // How often formatSection multiplies by 100: one for 0%, two for 0%%.
    int percents = 0;
};

Section tokenize(const QString& s)
{
    // The loop below has no step of its own, so each branch must move i forward. The order of the
    // branches matters too: General is tested before the letter g, and am/pm and a/p before a
    // plain a, or they would be taken for an era and a weekday.
    Section out;
    // Joins neighbouring pieces into one token, so the text between two runs of placeholders is a
    // single token when the digits branch looks back for it.
    auto literal = [&](const QString& t) {
        if (!out.tokens.isEmpty() && out.tokens.last().kind == Kind::Literal)
            out.tokens.last().text += t;
        else
            out.tokens.append({Kind::Literal, t, 0});
    };
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        const QChar lower = c.toLower();
        // Counts the same letter in either case from i on and moves i past the run, so the callers
        // must not advance i again.
        auto run = [&](QChar letter) {
            qsizetype j = i;
            while (j < n && s[j].toLower() == letter)
                ++j;
            const int count = int(j - i);
            i = j;
            return count;
        };
        if (s.mid(i, 7).compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0) {
            out.tokens.append({Kind::Text, {}, 0}); // the number as General shows it
            i += 7;
        } else if (c == u'"') {
            const qsizetype end = s.indexOf(u'"', i + 1);
            // A quotation that is never closed takes the rest of the section.
            literal(s.mid(i + 1, (end < 0 ? n : end) - i - 1));
            i = end < 0 ? n : end + 1;
        } else if (c == u'\\') {
            if (i + 1 < n)
                literal(QString(s[i + 1]));
            // A backslash at the very end puts i one past n. The loop tests i < n, so that simply
            // ends it.
            i += 2;
        } else if (c == u'_') {
            literal(QStringLiteral(" ")); // the width of the next character
            i += 2;
        } else if (c == u'*') {
            i += 2; // fill the cell's width: nothing in a cell's text
        } else if (c == u'[') {
            const qsizetype end = s.indexOf(u']', i);
            const QString inner = s.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
            if (inner.startsWith(u'$')) {
                // [$¥-411]: a currency sign and a locale; [$-1030411]: the locale
                // 0411 (Japanese) with calendar 03, the Japanese eras.
                const qsizetype dash = inner.indexOf(u'-');
                // In [$¥-411] the dash is at 2, so one character, ¥, is taken. In [$-411] it is at
                // 1 and an empty literal is added. Without a dash the length -1 takes all that
                // follows the dollar sign.
                literal(inner.mid(1, dash < 0 ? -1 : dash - 1));
                if (dash >= 0) {
                    bool ok = false;
                    // The number is hexadecimal: 1030411 shifted right by 16 bits is 103, whose
                    // low byte 03 selects the eras. 411 shifts to 0, so a plain Japanese locale
                    // leaves the flag alone.
                    const uint lcid = inner.mid(dash + 1).toUInt(&ok, 16);
                    if (ok && ((lcid >> 16) & 0xFF) == 0x03)
                        out.japaneseCalendar = true;
                }
            } else if (!inner.isEmpty() && QStringLiteral("hms").contains(inner[0].toLower())) {
                // Elapsed hours, minutes or seconds: shown as the plain part here.
                const QChar k = inner[0].toLower();
                out.tokens.append({k == u'h'   ? Kind::Hour
                                   : k == u'm' ? Kind::Minute
                                               : Kind::Second,
                                   {},
                                   int(inner.size())});
                out.date = true;
            }
            // Colours and conditions change nothing in the text.
        } else if (lower == u'y') {
            out.tokens.append({Kind::Year, {}, run(u'y')});
            out.date = true;
        } else if (lower == u'm') {
            // Whether this is a month or the minutes cannot be told yet, as a second may still
            // follow. The pass after the loop decides.
            out.tokens.append({Kind::Month, {}, run(u'm')});
            out.date = true;
        } else if (lower == u'd') {
            out.tokens.append({Kind::Day, {}, run(u'd')});
            out.date = true;
        } else if (lower == u'a' && (s.mid(i, 5).compare(QStringLiteral("am/pm"), Qt::CaseInsensitive) == 0)) {
            out.tokens.append({Kind::AmPm, QStringLiteral("AM/PM"), 0});
            out.hasAmPm = true;
            i += 5;
        } else if (lower == u'a' && (s.mid(i, 3).compare(QStringLiteral("a/p"), Qt::CaseInsensitive) == 0)) {
            out.tokens.append({Kind::AmPm, QStringLiteral("A/P"), 0});
            out.hasAmPm = true;
            i += 3;
        } else if (lower == u'a') {
            out.tokens.append({Kind::Weekday, {}, run(u'a')}); // aaa 月, aaaa 月曜日
            out.date = true;
        } else if (lower == u'h') {
            out.tokens.append({Kind::Hour, {}, run(u'h')});
            out.date = true;
        } else if (lower == u's') {
            out.tokens.append({Kind::Second, {}, run(u's')});
            out.date = true;
        } else if (lower == u'g') {
            out.tokens.append({Kind::Era, {}, run(u'g')});
            out.date = true;
        } else if (lower == u'e') {
            // "e" is the era's year in a date; in a number it is the exponent.
            if (out.hasDigits && i + 1 < n && (s[i + 1] == u'+' || s[i + 1] == u'-')) {
                // The exponent joins the placeholders' text, so 0.00E+00 stays one Digits token,
                // and formatDigits takes it apart again at the E.
                out.tokens.last().text += s.mid(i, 2);
                i += 2;
                while (i < n && (s[i] == u'0' || s[i] == u'#'))
                    out.tokens.last().text += s[i++];
            } else {
                out.tokens.append({Kind::EraYear, {}, run(u'e')});
                out.date = true;
            }
        } else if (lower == u'r') {
            // rr is ggge, r the era's year (Japanese Excel).
            const int count = run(u'r');
            if (count >= 2)
                out.tokens.append({Kind::Era, {}, 3});
            out.tokens.append({Kind::EraYear, {}, 1});
            out.date = true;
        } else if (c == u'0' || c == u'#' || c == u'?' || ((c == u'.' || c == u',') && !out.date)) {
            // One run of placeholders with the separators and literals between
            // them (000-0000 for a postcode).
            if (!out.hasDigits) {
                // A point or comma gets into this branch while no date part has been read. The
                // points of ge.m.d therefore stay literals, whereas the 0 in mm:ss.0 still opens a
                // run, which formatDate fills.
                out.tokens.append({Kind::Digits, {}, 0});
                out.hasDigits = true;
            } else if (out.tokens.last().kind != Kind::Digits) {
                // Text between placeholders belongs to the digits' run.
                int k = int(out.tokens.size()) - 1;
                while (k > 0 && out.tokens[k].kind == Kind::Literal && out.tokens[k - 1].kind != Kind::Digits)
                    --k;
                // For 000-0000 the tokens are "000" and the literal "-" when the fourth 0 arrives.
                // The dash moves into the run as \- and its token goes, so the run is last again
                // and ends up as 000\-0000.
                if (k > 0 && out.tokens[k].kind == Kind::Literal && out.tokens[k - 1].kind == Kind::Digits) {
                    for (const QChar lc : out.tokens[k].text)
                        out.tokens[k - 1].text += QStringLiteral("\\") + lc;
                    out.tokens.remove(k);
                } else {
                    // Something other than text, such as a General token, lies between the two
                    // runs, so they cannot be joined and a second Digits token begins.
                    out.tokens.append({Kind::Digits, {}, 0});
                }
            }
            out.tokens.last().text += c;
            ++i;
        } else if (c == u'%') {
            // The sign is counted for the multiplication and also kept as text: 0.5 under 0%
            // becomes 50 and then "%".
            ++out.percents;
            literal(QStringLiteral("%"));
            ++i;
        } else if (c == u'@') {
            out.tokens.append({Kind::Text, {}, 0});
            ++i;
        } else if (c.isLetter() && lower == u'b' && i + 1 < n && (s[i + 1] == u'1' || s[i + 1] == u'2')) {
            i += 2; // B1/B2: a calendar choice of its own, read as the plain one
        } else {
            literal(QString(c));
            ++i;
        }
    }
    // "m" after an hour or before a second is the minutes.
    for (qsizetype k = 0; k < out.tokens.size(); ++k) {
        // Three or more letters are always a month's name. For one or two, the nearest tokens that
        // are not literals decide. In yyyy/m/d h:mm the first m has a year before and a day after
        // it and stays a month, while mm follows an hour. In mm:ss the second after it makes the
        // minutes.
        if (out.tokens[k].kind != Kind::Month || out.tokens[k].count > 2)
            continue;
        qsizetype before = k - 1;
        while (before >= 0 && out.tokens[before].kind == Kind::Literal)
            --before;
        qsizetype after = k + 1;
        while (after < out.tokens.size() && out.tokens[after].kind == Kind::Literal)
            ++after;
        if ((before >= 0 && out.tokens[before].kind == Kind::Hour)
            || (after < out.tokens.size() && out.tokens[after].kind == Kind::Second))
            out.tokens[k].kind = Kind::Minute;
    }
    return out;
}

// The width is a minimum: a longer number is shown whole.
QString padded(qint64 v, int width) { return QString::number(v).rightJustified(width, u'0'); }

QString formatDate(const Section& section, double value, bool date1904)
{
    if (!std::isfinite(value) || value < 0 || value > 2958465.999999) // Excel's last day, 9999-12-31
        return QStringLiteral("#######");
    // The serial number's whole part is the day and its fraction the time, rounded to the nearest
    // second: 1.5 is day 1 and 43200 seconds, which is 12:00.
    qint64 days = qint64(std::floor(value));
    qint64 seconds = qint64(std::llround((value - double(days)) * 86400.0));
    // Rounding can reach a full day. 0.9999999 gives 86400 seconds, which would show as hour 24,
    // so it becomes midnight of the next day.
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    QDate date;
    bool leapDay = false; // 1900-02-29, the day Excel's 1900 calendar has and no other
    if (date1904) {
        date = QDate(1904, 1, 1).addDays(days);
    } else if (days == 60) {
        leapDay = true;
    } else {
        // Two starting days leave room for serial 60. Serial 1 counted from 1899-12-31 is
        // 1900-01-01 and 59 is 1900-02-28, while 61 counted from 1899-12-30 is 1900-03-01.
        date = (days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30)).addDays(days);
    }
    // On the leap day `date` stays an invalid QDate, so whatever is derived from it has to test
    // leapDay first.
    const int year = leapDay ? 1900 : date.year();
    const int month = leapDay ? 2 : date.month();
    const int day = leapDay ? 29 : date.day();
    // 43530 seconds give hour 12, minute 725 % 60 = 5 and second 30.
    const int hour = int(seconds / 3600), minute = int(seconds / 60 % 60), second = int(seconds % 60);
    std::optional<JapaneseEra> era;
    // The era is looked up when a token first needs it, so plain dates do without the calendar.
    // The call fills `era`, which the cases below then read directly, so they must call eraOf()
    // and test its result first. QDate cannot hold the leap day, so the day after stands in for
    // it.
    auto eraOf = [&]() -> const std::optional<JapaneseEra>& {
        if (!era)
            era = japaneseEra(leapDay ? QDate(1900, 3, 1) : date);
        return era;
    };
    // Both lists of days start on Monday because QDate::dayOfWeek() counts Monday as 1, hence the
    // index weekday - 1.
    static const char16_t* const weekdays[] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};
    static const char* const englishDays[]
        = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    const int weekday = leapDay ? 3 : date.dayOfWeek(); // 1900-02-29 would be a Thursday
    QString out;
    for (const Token& t : section.tokens) {
        switch (t.kind) {
        case Kind::Literal:
            out += t.text;
            break;
        case Kind::Year:
            // 2025 is 令和7, so with the Japanese calendar yyyy gives 7 and yy gives 07. Without it,
            // or when no era is found, they give 2025 and 25.
            if (section.japaneseCalendar && eraOf())
                out += t.count <= 2 ? padded(era->year, t.count) : QString::number(era->year);
            else
                out += t.count <= 2 ? padded(year % 100, 2) : QString::number(year);
            break;
        case Kind::Month:
            // For March, m gives 3, mm 03, mmm Mar, mmmm March, and five or more letters the
            // initial M.
            if (t.count <= 2)
                out += padded(month, t.count);
            else if (t.count == 3)
                out += QString::fromLatin1(months[month - 1]).left(3);
            else if (t.count == 4)
                out += QString::fromLatin1(months[month - 1]);
            else
                out += QString::fromLatin1(months[month - 1]).left(1);
            break;
        case Kind::Day:
            // One or two letters give the day's number, three the short English name. From four
            // on, left(-1) returns the whole name.
            if (t.count <= 2)
                out += padded(day, t.count);
            else
                out += QString::fromLatin1(englishDays[weekday - 1]).left(t.count == 3 ? 3 : -1);
            break;
        case Kind::Weekday:
            out += QString::fromUtf16(weekdays[weekday - 1]) + (t.count >= 4 ? QStringLiteral("曜日") : QString());
            break;
        case Kind::Hour: {
            int h = hour;
            // On the twelve-hour clock both midnight and noon are 12, where the bare remainder
            // would give 0, and 13 becomes 1.
            if (section.hasAmPm)
                h = hour % 12 == 0 ? 12 : hour % 12;
            out += padded(h, std::min(t.count, 2));
            break;
        }
        case Kind::Minute:
            out += padded(minute, std::min(t.count, 2));
            break;
        case Kind::Second:
            out += padded(second, std::min(t.count, 2));
            break;
        case Kind::AmPm:
            out += t.text == QStringLiteral("A/P") ? (hour < 12 ? QStringLiteral("A") : QStringLiteral("P"))
                                                   : (hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
            break;
        case Kind::Era:
            // Without an era, neither its name nor its year is written. One g gives the era's
            // letter, two the first character of the name, 令, and three or more the whole name,
            // 令和.
            if (eraOf())
                out += t.count == 1 ? era->letter : t.count == 2 ? era->name.left(1) : era->name;
            break;
        case Kind::EraYear:
            if (eraOf())
                out += padded(era->year, std::min(t.count, 2));
            break;
        case Kind::Digits:
            // The time has been rounded to whole seconds above, so the places after the second are
            // filled with zeros: 90 seconds under mm:ss.0 show as 01:30.0.
            out += QString(t.text.count(u'0'), u'0');
            break; // tenths of a second
        case Kind::Text:
            break;
        }
    }
    return out;
}

// |value| rounded to `decimals` places, as digits before and after the point.
std::pair<QString, QString> roundedDigits(double value, int decimals)
{
    // Scaling first makes the rounding one step on a whole number: 1.5 with two decimals is 150,
    // split into "1" and "50". The sign is dropped here and put back by formatSection.
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
    // Below 9e15 a double still holds each whole number exactly, and it fits a qint64. Larger
    // values are printed with their decimals and lose the point, so the split below works alike
    // for both.
    QString digits = scaled < 9e15 ? QString::number(qint64(scaled))
                                   : QString::number(std::fabs(value), 'f', decimals).remove(u'.');
    // Guarantees at least one digit before the point: 0.05 with two decimals is 5, padded to "005"
    // and split into "0" and "05".
    if (digits.size() <= decimals)
        digits = digits.rightJustified(decimals + 1, u'0');
    return {digits.left(digits.size() - decimals), digits.right(decimals)};
}

QString formatDigits(const QString& pattern, double value)
{
    // The pattern's parts: integer placeholders (with literals between, kept
    // escaped), the decimals, an exponent.
    QString integerPart, fractionPart, exponent;
    bool afterPoint = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'E' || c == u'e') {
            exponent = pattern.mid(i);
            break;
        }
        if (c == u'.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        QString& part = afterPoint ? fractionPart : integerPart;
        part += c;
        // The escaped character is copied together with its backslash, so a literal E or point is
        // not taken for the exponent or the decimal point.
        if (c == u'\\' && i + 1 < pattern.size())
            part += pattern[++i];
    }
    // Commas after the last placeholder divide by a thousand each; one
    // between placeholders separates the thousands.
    int scale = 0;
    // Must come before the test for thousands, or the last comma of 0, would switch the separators
    // on. 1234567 under #,##0, has scale 1, becomes 1234.567 and shows as 1,235.
    while (integerPart.endsWith(u',') && !integerPart.endsWith(QStringLiteral("\\,"))) {
        integerPart.chop(1);
        ++scale;
    }
    const bool thousands = integerPart.contains(u',');
    integerPart.remove(u',');
    value /= std::pow(1000.0, scale);
    int decimals = 0;
    for (const QChar c : fractionPart)
        decimals += c == u'0' || c == u'#' || c == u'?';
    // Zeros demand a digit, # and ? do not, so 000 needs at least three digits and shows 7 as 007.
    int minimumInteger = 0;
    for (const QChar c : integerPart)
        minimumInteger += c == u'0';

    QString exponentText;
    if (!exponent.isEmpty() && value != 0) {
        // Zero has no logarithm, so it is kept out here and gets its own exponent text below.
        // 12345 under 0.00E+00 has e = 4 and leaves 1.2345, shown as 1.23E+04.
        int e = int(std::floor(std::log10(std::fabs(value))));
        value /= std::pow(10.0, e);
        // Rounding may lift the mantissa to 10. 99999 under 0.00E+00 is 9.9999, which would show
        // as 10.00E+04, so it is divided once more and shows as 1.00E+05.
        if (std::round(std::fabs(value) * std::pow(10.0, decimals)) >= 10 * std::pow(10.0, decimals)) {
            value /= 10;
            ++e;
        }
        // The E and its sign are not places: E+00 has four characters and a width of 2.
        const int width = int(exponent.size()) - 2;
        exponentText = QStringLiteral("E")
                       + (e < 0                        ? QStringLiteral("-")
                          : exponent.mid(1, 1) == u'+' ? QStringLiteral("+")
                                                       : QString())
                       + padded(std::abs(e), std::max(width, 1));
    } else if (!exponent.isEmpty()) {
        exponentText = QStringLiteral("E+") + padded(0, std::max(int(exponent.size()) - 2, 1));
    }

    auto [whole, fraction] = roundedDigits(value, decimals);
    // Optional decimals (#) drop their trailing zeros.
    for (qsizetype k = fractionPart.size() - 1; k >= 0 && !fraction.isEmpty(); --k) {
        // Goes from the last decimal place to the left. 1.5 under 0.0## has the fraction "500":
        // the two # drop a zero each, and the 0 placeholder stops the loop at "5".
        if (fractionPart[k] == u'#' && fraction.endsWith(u'0'))
            fraction.chop(1);
        else if (fractionPart[k] == u'0' || fractionPart[k] == u'?' || fractionPart[k] == u'#')
            break;
    }
    // With no 0 before the point a whole part of zero disappears: 0.5 under #.00 is .50.
    if (whole == QStringLiteral("0") && minimumInteger == 0)
        whole.clear();
    if (whole.size() < minimumInteger)
        whole = whole.rightJustified(minimumInteger, u'0');

    QString integerText;
    if (thousands) {
        for (qsizetype k = 0; k < whole.size(); ++k) {
            // A comma goes where the digits still to come are a multiple of three: 1234567 gets
            // one before its second digit and one before its fifth.
            if (k > 0 && (whole.size() - k) % 3 == 0)
                integerText += u',';
            integerText += whole[k];
        }
        // Literals around the placeholders stay where they are.
        qsizetype first = 0;
        while (first < integerPart.size() && integerPart[first] == u'\\')
            first += 2;
        QString lead, trail;
        for (qsizetype k = 0; k < first; k += 2)
            lead += integerPart[k + 1];
        integerText = lead + integerText;
        Q_UNUSED(trail);
    } else {
        // Fill the placeholders from the right; more digits than places go
        // before the first.
        QList<QString> slots; // a placeholder's character, or an escaped literal
        for (qsizetype k = 0; k < integerPart.size(); ++k) {
            if (integerPart[k] == u'\\' && k + 1 < integerPart.size())
                slots.append(QStringLiteral("\\") + integerPart[++k]);
            else
                slots.append(QString(integerPart[k]));
        }
        // d is the number of digits not yet placed. 1234567 under 000-0000 puts 4567 in the last
        // four places, keeps the dash since three digits are left, and ends as 123-4567.
        qsizetype d = whole.size();
        for (qsizetype k = slots.size() - 1; k >= 0; --k) {
            const QString& slot = slots[k];
            if (slot.startsWith(u'\\')) {
                // A literal shows where digits still come, or where zeros pad.
                bool digitsBefore = d > 0;
                // With no digits left, a literal stays if a 0 placeholder stands further left.
                // Under ###-#### the number 1234 has neither, so its dash is dropped.
                for (qsizetype j = k - 1; j >= 0 && !digitsBefore; --j)
                    digitsBefore = slots[j] == QStringLiteral("0");
                if (digitsBefore)
                    integerText.prepend(slot.mid(1));
            } else if (d > 0) {
                integerText.prepend(whole[--d]);
            } else if (slot == QStringLiteral("?")) {
                // A ? keeps its place with a space so that columns line up, while an unused #
                // leaves nothing.
                integerText.prepend(u' ');
            }
        }
        // 1234 under 00 fills both places with 34, and the remaining 12 goes in front.
        if (d > 0)
            integerText.prepend(whole.left(d));
    }
    QString out = integerText;
    // The point is left out when optional decimals have all gone: 5 under 0.## is 5. A pattern
    // that ends in its point, 0., keeps it and shows 5. with the point.
    if (!fraction.isEmpty() || fractionPart.contains(u'0'))
        out += u'.' + fraction;
    else if (afterPoint && decimals == 0)
        out += u'.';
    return out + exponentText;
}

QString formatSection(const Section& section, double value, bool showSign)
{
    QString out;
    bool digitsShown = false;
    for (const Token& t : section.tokens) {
        if (t.kind == Kind::Digits && !digitsShown) {
            // The percentage is applied before the rounding, so 0.125 under 0.0% gives 12.5 and
            // not a rounded 0.1 times 100.
            out += formatDigits(t.text, value * std::pow(100.0, section.percents));
            digitsShown = true;
        } else if (t.kind == Kind::Literal) {
            out += t.text;
        } else if (t.kind == Kind::Text) {
            // Written without its sign, because the minus is put in front of the finished text
            // below.
            out += generalNumber(std::fabs(value));
        }
    }
    // Tokens that wrote nothing, such as the empty literal of [$-411] standing alone, would leave
    // the cell blank. The plain number is shown instead.
    if (!digitsShown && !section.tokens.isEmpty() && out.isEmpty())
        return generalNumber(value);
    // A minus needs a digit other than zero in the result: -0.001 under 0.00 shows 0.00, not
    // -0.00. It goes before the literals too, so -5 under "¥"#,##0 is -¥5.
    if (showSign && value != 0 && out.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        out.prepend(u'-');
    return out;
}

} // namespace

QString builtInFormatCode(int id)
{
    // An id that is not listed gives an empty text, which formatNumber shows as General, so the
    // result can be passed straight on.
    switch (id) {
    case 0:
        return QStringLiteral("General");
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 5:
        // The negative section writes its own minus, because formatNumber hands it the absolute
        // value and asks for no sign: -1234 shows as ¥-1,234.
        return QStringLiteral("\"¥\"#,##0;\"¥\"\\-#,##0");
    case 6:
        return QStringLiteral("\"¥\"#,##0;[Red]\"¥\"\\-#,##0");
    case 7:
        return QStringLiteral("\"¥\"#,##0.00;\"¥\"\\-#,##0.00");
    case 8:
        return QStringLiteral("\"¥\"#,##0.00;[Red]\"¥\"\\-#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 12:
        return QStringLiteral("# ?/?");
    case 13:
        return QStringLiteral("# ?"
                              "?/?"
                              "?");
    case 14:
        return QStringLiteral("yyyy/m/d");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("yyyy/m/d h:mm");
    case 27:
    case 36:
    case 50:
    case 57:
        // Code 411 carries no calendar, so it is the letters g and e that bring in the era and its
        // year.
        return QStringLiteral("[$-411]ge.m.d");
    case 28:
    case 29:
    case 51:
    case 54:
    case 58:
        return QStringLiteral("[$-411]ggge\"年\"m\"月\"d\"日\"");
    case 30:
        return QStringLiteral("m/d/yy");
    case 31:
        return QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
    case 32:
        return QStringLiteral("h\"時\"mm\"分\"");
    case 33:
        return QStringLiteral("h\"時\"mm\"分\"ss\"秒\"");
    case 34:
    case 52:
    case 55:
        return QStringLiteral("yyyy\"年\"m\"月\"");
    case 35:
    case 53:
    case 56:
        return QStringLiteral("m\"月\"d\"日\"");
    case 37:
        return QStringLiteral("#,##0;-#,##0");
    case 38:
        return QStringLiteral("#,##0;[Red]-#,##0");
    case 39:
        return QStringLiteral("#,##0.00;-#,##0.00");
    case 40:
        return QStringLiteral("#,##0.00;[Red]-#,##0.00");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mm:ss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    case 49:
        return QStringLiteral("@");
    default:
        return QString();
    }
}

QString generalNumber(double value)
{
    // Has to come first, since converting an infinity or NaN to qint64 below would be undefined.
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    // Whole numbers below 1e15 are printed in full without an exponent, and going through an
    // integer also turns -0.0 into 0.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // Fifteen significant digits hide the binary remainder: 0.1 + 0.2 shows as 0.3.
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e < 0)
        return text;
    // 1E+20 as Excel writes it, not 1e+20.
    QString mantissa = text.left(e), power = text.mid(e + 1);
    const QChar sign = power[0];
    power = power.mid(1);
    // Takes leading zeros off the power but keeps at least two digits, as in 1.5E-07.
    while (power.size() > 2 && power.startsWith(u'0'))
        power.remove(0, 1);
    return mantissa + u'E' + sign + power;
}

bool isDateFormat(const QString& code)
{
    // The first section alone decides, so yyyy/m/d;@ counts as a date. Letters inside quotes are
    // literals and do not make one.
    const QStringList parts = sections(code);
    return !parts.isEmpty() && tokenize(parts.first()).date;
}

QString formatNumber(double value, const QString& code, bool date1904)
{
    // Standard has to be caught here, as tokenize would read its s, a and d as parts of a date.
    if (code.isEmpty() || code.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0
        || code.compare(QStringLiteral("Standard"), Qt::CaseInsensitive) == 0)
        return generalNumber(value);
    const QStringList parts = sections(code);
    // A section of its own for negative numbers and one for zero; the first
    // section shows a negative number with its minus sign.
    qsizetype chosen = 0;
    // With two sections zero stays with the first, and it takes a third to treat it apart. The
    // fourth, for text, is not chosen for a number.
    if (value < 0 && parts.size() >= 2)
        chosen = 1;
    else if (value == 0 && parts.size() >= 3)
        chosen = 2;
    const Section section = tokenize(parts[chosen]);
    // The value keeps its sign here, so a negative one ends as the # marks of formatDate.
    if (section.date)
        return formatDate(section, value, date1904);
    // An empty section among several hides the number: -5 under 0;; shows nothing. A lone section
    // without tokens, such as [Red], shows the plain number.
    if (section.tokens.isEmpty())
        return parts.size() > 1 ? QString() : generalNumber(value);
    return formatSection(section, chosen == 0 ? value : std::fabs(value), chosen == 0 && value < 0);
}

} // namespace ramidoku::workbook
