/*
 * Turns printer settings, queue states and typed text into the strings and yes/no decisions that
 * the print form shows. Stored settings come in as variants: variantNumber() makes numbers of
 * them, printerPaperMm() makes a size in millimetres, and printerPaperText() makes the label. The
 * paper warning takes two steps, since checkPrinterPaper() compares sizes and
 * warningVisibleAfter() combines its result with the setting and the present visibility. Nothing
 * here touches a widget or a printer, and the only data kept between calls is the constant
 * paper-name table.
 */
#include "print/print_texts.h"

#include "charcode/numeric.h"

namespace ramidoku {

// The four ranges meet without sharing a value (90 then 91, 110 then 115, 200 then 220), so no
// zoom is listed twice. A changed bound must keep that.
QStringList zoomChoices()
{
    QStringList list;
    for (int z = 5; z <= 90; z += 5)
        list << QString::number(z);
    for (int z = 91; z <= 110; ++z)
        list << QString::number(z);
    for (int z = 115; z <= 200; z += 5)
        list << QString::number(z);
    for (int z = 220; z <= 400; z += 20)
        list << QString::number(z);
    return list;
}

QStringList copiesChoices()
{
    QStringList list;
    for (int n = 1; n <= 50; ++n)
        list << QString::number(n);
    return list;
}

QStringList colourChoices() { return {QStringLiteral("カラー"), QStringLiteral("白黒")}; }
QStringList tateYokoChoices() { return {QStringLiteral("標準"), QStringLiteral("回転")}; }
QStringList jyougeChoices() { return {QStringLiteral("標準"), QStringLiteral("下から")}; }

QString printQualityText(int16_t quality)
{
    // One field carries two kinds of value: negative codes name a quality level, while a positive
    // number is itself the resolution.
    switch (quality) {
    case -4:
        return QStringLiteral("高品質");
    case -3:
        return QStringLiteral("中品質");
    case -2:
        return QStringLiteral("低品質");
    case -1:
        return QStringLiteral("簡易印刷");
    default:
        break;
    }
    if (quality > 0)
        return QString::number(quality) + QStringLiteral(" ") + QStringLiteral("DPI");
    return QString();
}

// Built once, on the first call, and returned by reference, so the reference stays valid for the
// rest of the run.
const std::array<QString, 257>& paperNameTable()
{
    static const std::array<QString, 257> table = [] {
        static const char* const names[] = {"LETTER",
                                            "LETTERSMALL",
                                            "TABLOID",
                                            "LEDGER",
                                            "LEGAL",
                                            "STATEMENT",
                                            "EXECUTIVE",
                                            "A3",
                                            "A4",
                                            "A4SMALL",
                                            "A5",
                                            "B4",
                                            "B5",
                                            "FOLIO",
                                            "QUARTO",
                                            "10X14in",
                                            "11X17in",
                                            "NOTE",
                                            "ENV_9",
                                            "ENV_10",
                                            "ENV_11",
                                            "ENV_12",
                                            "ENV_14",
                                            "CSHEET",
                                            "DSHEET",
                                            "ESHEET",
                                            "ENV_DL",
                                            "ENV_C5",
                                            "ENV_C3",
                                            "ENV_C4",
                                            "ENV_C6",
                                            "ENV_C65",
                                            "ENV_B4",
                                            "ENV_B5",
                                            "ENV_B6",
                                            "ENV_ITALY",
                                            "ENV_MONARCH",
                                            "ENV_PERSONAL",
                                            "FANFOLD_US",
                                            "FANFOLD_STD_GERMAN",
                                            "FANFOLD_LGL_GERMAN"};
        std::array<QString, 257> t;
        // Counting starts at 1 so that a paper code is its own index: "LETTER" lands at 1 and "A4"
        // at 9. Place 0 and the places after the last name stay empty strings, which
        // paperNameFor() reads as "no name". The order of the names is therefore part of the data;
        // inserting one shifts every code after it.
        int code = 1;
        for (const char* n : names)
            t[code++] = QString::fromLatin1(n);
        return t;
    }();
    return table;
}

QString paperNameFor(int32_t code)
{
    // The range test must come first, because it guards the array access for negative or
    // driver-defined codes. Code 9 gives "A4"; 0, 42 and 300 give "#0", "#42" and "#300".
    if (code >= 1 && code <= 256 && !paperNameTable()[code].isEmpty())
        return paperNameTable()[code];
    return QStringLiteral("#") + QString::number(code);
}

std::optional<double> variantNumber(const RecVariant& v)
{
    switch (v.type) {
    case RecVariant::Empty:
        return 0.0;
    case RecVariant::Int16:
    case RecVariant::Int32:
    case RecVariant::Byte:
    case RecVariant::Boolean:
        return double(v.intValue);
    case RecVariant::Currency:
        // Currency is held as an integer in ten-thousandths, so 12345 stands for 1.2345.
        return double(v.intValue) / 10000.0;
    case RecVariant::Single:
    case RecVariant::Double:
        return v.realValue;
    case RecVariant::String: {
        bool ok = false;
        const double d = v.text.trimmed().toDouble(&ok);
        if (ok)
            return d;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// The stored sizes are in tenths of a millimetre: 2100 × 2970 becomes 210 × 297. A value that is
// no number becomes 0, which printerPaperText() and checkPrinterPaper() both take as "no fixed
// paper".
QSize printerPaperMm(const PrinterSetup& setup)
{
    const auto w = variantNumber(setup.paperWidth);
    const auto h = variantNumber(setup.paperHeight);
    return QSize(w ? toInt32(*w / 10.0) : 0, h ? toInt32(*h / 10.0) : 0);
}

QString printerPaperText(const PrinterSetup& setup)
{
    const auto code = variantNumber(setup.paperSize);
    const QSize mm = printerPaperMm(setup);
    // All three values are needed for a named size. A numeric code with a zero width or height
    // still ends in "長尺", the text for paper without a fixed length.
    if (code && mm.width() > 0 && mm.height() > 0)
        return paperNameFor(toInt32(*code)) + QStringLiteral(" 　 ") + QString::number(mm.width())
               + QStringLiteral(" X ") + QString::number(mm.height());
    return QStringLiteral("長尺");
}

QString layoutPaperText(const QString& paperName, int32_t widthMm, int32_t heightMm)
{
    return paperName + QStringLiteral("  ") + QString::number(widthMm) + QStringLiteral("X")
           + QString::number(heightMm);
}

QString orientationNoteText(bool landscape, bool printerHasPaper)
{
    // Without a paper there is nothing to turn against, so `landscape` is ignored and the note
    // says that the layout's own direction is used.
    if (!printerHasPaper)
        return QStringLiteral("レイアウトの用紙の向きで印刷します。");
    return landscape ? QStringLiteral("用紙を横向きにして印刷します。")
                     : QStringLiteral("用紙を縦向きのまま印刷します。");
}

QString paperWarningText()
{
    return QStringLiteral("用紙サイズ（プリンタ）が用紙サイズ（レイアウト）より小さいため,") + u'\r'
           + QStringLiteral("　　レイアウトの一部が印刷できない可能性があります。");
}

PaperCheck checkPrinterPaper(QSize printerMm, QSize layoutMm, int zoom, bool rotated, bool cuttingFamily)
{
    // Enlarging does not raise the size asked for: a zoom of 150 is judged as 100, while 50 halves
    // both sides.
    const double z = std::min(zoom, 100);
    PaperCheck c;
    // Turning swaps the sides before the comparison: a 297 × 210 layout at 100 needs 210 × 297. A
    // cutting machine is compared unturned even when "回転" is chosen.
    if (rotated && !cuttingFamily)
        c.needed = QSize(toInt32(layoutMm.height() * z / 100.0), toInt32(layoutMm.width() * z / 100.0));
    else
        c.needed = QSize(toInt32(layoutMm.width() * z / 100.0), toInt32(layoutMm.height() * z / 100.0));
    // One millimetre of slack absorbs the rounding to whole millimetres on both sides. For a
    // needed 210 × 297, a 209 × 296 paper still fits and a 208 × 297 one does not.
    const bool fits = printerMm.width() + 1 >= c.needed.width() && printerMm.height() + 1 >= c.needed.height();
    // A paper with a zero side cannot be judged, so it hides the warning just as a fitting one
    // does.
    c.hide = fits || printerMm.width() <= 0 || printerMm.height() <= 0;
    return c;
}

bool warningVisibleAfter(const PaperCheck& check, bool paperSizeSettingOn, bool visibleBefore)
{
    if (check.hide)
        return false;
    // With the setting off, a paper that is too small does not raise the warning, but one already
    // showing stays.
    return paperSizeSettingOn ? true : visibleBefore;
}

int deviceFamily(const QString& name, const QString& description)
{
    // All three beginnings are tried on the name before the description is looked at, so the name
    // wins when the two disagree. A queue named "カッティング1" with a description starting "マックス" is
    // family 3, not 1.
    for (const QString& s : {name, description}) {
        if (s.startsWith(QStringLiteral("マックス")))
            return 1;
        if (s.startsWith(QStringLiteral("ローランド")))
            return 2;
        if (s.startsWith(QStringLiteral("カッティング")))
            return 3;
    }
    return 0;
}

// Compares the whole text where deviceFamily() compares beginnings: "カッティング2" belongs to family 3
// yet gets no mirror choice.
bool offersMirror(const QString& name, const QString& description)
{
    return name == QStringLiteral("カッティング") || description == QStringLiteral("カッティング");
}

QString printerUnusableMessage()
{
    return QStringLiteral("この機種は使用できません。") + QStringLiteral("\r\n")
           + QStringLiteral("使用可能なプリンターを選択してください。");
}

// Surrounding blanks are allowed. Empty text, "1.5" and numbers too large for an int fail in
// toInt, so `ok` has to be tested along with the range.
bool copiesTextAccepted(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= kMaxCopies;
}

QString copiesRefusedMessage() { return QStringLiteral("部数は 1 から %1 までの数で指定して下さい。").arg(kMaxCopies); }

QString driverWriteFailedMessage() { return QStringLiteral("このプリンターは使用出来できません。"); }

QString printFailureMessage(const QString& queue, const QueueState& problem)
{
    QString text;
    switch (problem.kind) {
    // A queue that reports Ready but whose print failed gets the same wording as a refusal.
    case QueueState::Ready:
    case QueueState::Refused:
        text = QStringLiteral("プリンター「%1」が印刷を受け付けませんでした");
        break;
    case QueueState::Missing:
        text = QStringLiteral("プリンター「%1」が見つかりません（削除されたか、名前が変わりました）");
        break;
    case QueueState::Stopped:
        text = QStringLiteral("プリンター「%1」は停止しています");
        break;
    case QueueState::NotAccepting:
        text = QStringLiteral("プリンター「%1」は印刷を受け付けていません");
        break;
    case QueueState::NoServer:
        text = QStringLiteral("印刷サービス（CUPS）に接続できないため、プリンター「%1」に印刷できません");
        break;
    case QueueState::SpoolFull:
        text = QStringLiteral("印刷サービスのディスクに空きがないため、プリンター「%1」に印刷できません");
        break;
    case QueueState::NotAllowed:
        text = QStringLiteral("プリンター「%1」への印刷が許可されていません");
        break;
    }
    // Each case leaves exactly one %1 for the queue's name. The reason is appended after this
    // substitution, so a percent sign in the service's own words stays as it is.
    text = text.arg(queue);
    if (!problem.reason.isEmpty())
        text += QStringLiteral("（") + problem.reason + QStringLiteral("）");
    return text + QStringLiteral("。") + QStringLiteral("\r\n") + QStringLiteral("印刷は行われていません。");
}

QString driverFailureMessage(const QString& queue, const QString& why)
{
    QString text = QStringLiteral("プリンター「%1」のドライバーで印刷データを作れませんでした").arg(queue);
    if (!why.isEmpty())
        text += QStringLiteral("（") + why + QStringLiteral("）");
    return text + QStringLiteral("。") + QStringLiteral("\r\n") + QStringLiteral("印刷は行われていません。");
}

QString printDataNote(const QueueDriver& driver)
{
    // The brackets belong to the model's name, so a driver without one leaves no empty pair in the
    // sentence.
    const QString model
        = driver.model.isEmpty() ? QString() : QStringLiteral("「") + driver.model + QStringLiteral("」");
    switch (driver.kind) {
    case QueueDriver::Filters:
        return QStringLiteral("印刷データ：ドライバー%1の出力").arg(model);
    case QueueDriver::FiltersMissing:
        return QStringLiteral("印刷データ：PDF（ドライバー%1をこのコンピューターで実行できません）").arg(model);
    case QueueDriver::None:
        break;
    }
    return QStringLiteral("印刷データ：PDF（ドライバーのないプリンター）");
}

QString undrawnCharactersQuestion(const QList<UndrawnMention>& undrawn)
{
    QString text = QStringLiteral("次の文字はどの書体にもないため、書かれたとおりには印刷されません。\n");
    for (const UndrawnMention& u : undrawn) {
        QStringList points;
        // Going through UCS-4 makes a surrogate pair one code point. A character built of several,
        // such as a base with a combining mark, lists each: "U+304B U+3099".
        for (char32_t c : u.character.toUcs4())
            points.append(QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper());
        // The character and its code points go in together, then the item number, and the line
        // last. As the line is the user's own text, a "%1" in it must not be present while places
        // are still being filled.
        text += QStringLiteral("「%1」（%2、%3 文字目、「%4」の行）\n")
                    .arg(u.character, points.join(u' '))
                    .arg(u.item)
                    .arg(u.line);
    }
    return text + QStringLiteral("印刷しますか。");
}

} // namespace ramidoku
