/*
 * Turns the initial settings into plain control values for the settings dialog and back again, and
 * decides whether that dialog and the free-size dialog may close. On opening, initDialogValues
 * fills an InitDialogValues from the settings; on finishing, finishInitDialog checks the usual
 * font, has storeInitDialogValues write the values over the held settings, then saves them.
 * Numbers travel as text, so parsing happens on the way back, and text that does not parse leaves
 * its field alone. The free sizes take a separate path: checked, put into the PaperTable, then
 * copied from there to the settings.
 */
#include "app/init_dialog.h"

#include "charcode/numeric.h"
#include "platform/button_captions.h"

#include <algorithm>
#include <cmath>

namespace ramidoku {
namespace {

const QString kAuto = QStringLiteral("自動");

// A check box stores 1 when ticked, but a field that already held another "on"
// value (files from older versions carry -1) keeps it.
int16_t flag(bool on, int16_t original)
{
    if (!on)
        return 0;
    // With -1 stored, a ticked box gives -1 again; with 0 stored, it gives 1. Unticking stores 0,
    // so the old "on" value is then gone.
    return original != 0 ? original : int16_t(1);
}

// The field is written only after both the parse and toInt16Checked succeed, so an empty box, or a
// number toInt16Checked turns down, leaves the previous value in place.
void storeInt16(const QString& text, int16_t& field)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return;
    if (const auto n = toInt16Checked(v))
        field = *n;
}

// An empty box counts as "自動" and stores 0. `before` must hold the settings as they were ahead of
// the store, since its size text is what tells an untouched box from an edited one.
void storeCharSize(const QString& text, const InitialSettings& before, RecVariant& field)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == kAuto) {
        field = RecVariant::fromInt16(0);
        return;
    }
    // An untouched box keeps the stored value exactly as it was.
    if (t == before.charSizeText())
        return;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !(v >= 0))
        return;
    // "12" is stored as the Int16 12 and "10.5" as the Single 10.5. A whole number that
    // toInt16Checked turns down falls through to Single as well.
    if (v == std::floor(v)) {
        if (const auto n = toInt16Checked(v)) {
            field = RecVariant::fromInt16(*n);
            return;
        }
    }
    RecVariant single;
    single.type = RecVariant::Single;
    single.realValue = float(v);
    field = single;
}

} // namespace

InitDialogValues initDialogValues(const InitialSettings& s)
{
    InitDialogValues v;
    // A stored row outside the list shows as the nearest end of it, and finishing the dialog then
    // stores that shown row.
    v.paperRow = std::clamp<int>(s.initialPaper, 0, PaperTable::Listed - 1);
    v.vertical = s.defaultVertical != 0;
    v.textPaneFontSize = QString::number(s.textPaneFontSize);
    v.charSize = s.charSizeText();
    v.sizeInPoints = s.sizeInPoints != 0;
    v.charSpacing = QString::number(s.defaultCharSpacing);
    v.lineSpacing = QString::number(s.defaultLineSpacing);
    v.selectionColour = s.selectionColor;
    v.kinsokuLineHead = s.kinsokuLineHead != 0;
    v.kinsokuLineEnd = s.kinsokuLineEnd != 0;
    v.gridShown = s.defaultGrid.gridShown != 0;
    v.gridPitch = QString::number(s.defaultGrid.gridSpacing);
    v.gridColour = s.defaultGrid.gridColor;
    v.gridColourMajor = s.defaultGrid.gridColorMajor;
    v.gridSnap = s.defaultGrid.gridSnap != 0;
    v.toolTips = s.showToolTips != 0;
    v.shape = s.defaultShape;

    v.fontList = s.fontList.values;
    v.defaultFont = s.defaultFont;
    v.bold = s.defaultBold != 0;
    v.upright = s.defaultUpright != 0;
    v.charColour = s.defaultCharColor;
    v.tabChars = QString::number(s.tabChars);
    v.imeOnSave = s.imeOnSave != 0;
    v.savePrinterPaperSize = s.savePrinterPaperSize != 0;
    for (int i = 0; i < 4; ++i)
        v.windowTexts[i] = s.windowTexts[i];
    v.imageEditorPath = s.imageEditorPath;
    return v;
}

void storeInitDialogValues(const InitDialogValues& v, InitialSettings& s)
{
    // Taken ahead of the first write: the "on" values to keep and the old size text are read from
    // this copy while `s` is being overwritten.
    const InitialSettings before = s;
    if (v.paperRow >= 0 && v.paperRow < PaperTable::Listed)
        s.initialPaper = static_cast<int16_t>(v.paperRow);
    // Direction and uprightness store -1 for a newly chosen "on", where flag() would store 1; a
    // nonzero value already there is kept.
    s.defaultVertical = v.vertical ? (before.defaultVertical != 0 ? before.defaultVertical : int16_t(-1)) : 0;
    storeInt16(v.textPaneFontSize, s.textPaneFontSize);
    // No control carries the line count, so each store sets it to "自動" whatever it held.
    s.defaultLineCount = RecVariant::fromString(kAuto);
    storeCharSize(v.charSize, before, s.defaultCharSize);
    s.sizeInPoints = flag(v.sizeInPoints, before.sizeInPoints);
    storeInt16(v.charSpacing, s.defaultCharSpacing);
    storeInt16(v.lineSpacing, s.defaultLineSpacing);
    s.selectionColor = v.selectionColour;
    s.kinsokuLineHead = flag(v.kinsokuLineHead, before.kinsokuLineHead);
    s.kinsokuLineEnd = flag(v.kinsokuLineEnd, before.kinsokuLineEnd);
    s.defaultGrid.gridShown = flag(v.gridShown, before.defaultGrid.gridShown);
    storeInt16(v.gridPitch, s.defaultGrid.gridSpacing);
    s.defaultGrid.gridColor = v.gridColour;
    s.defaultGrid.gridColorMajor = v.gridColourMajor;
    s.defaultGrid.gridSnap = flag(v.gridSnap, before.defaultGrid.gridSnap);
    s.showToolTips = flag(v.toolTips, before.showToolTips);
    s.defaultShape = v.shape;

    // The list of fonts goes back as it came; a record that never had one keeps
    // having none.
    if (!(v.fontList.isEmpty() && !s.fontList.allocated)) {
        s.fontList.allocated = true;
        s.fontList.values = v.fontList;
    }
    // Capped before the cast, because a longer list's size would not fit the 16-bit count.
    s.fontListCount = static_cast<int16_t>(std::min<qsizetype>(v.fontList.size(), 32767));
    s.defaultFont = v.defaultFont;
    s.defaultBold = flag(v.bold, before.defaultBold);
    s.defaultUpright = v.upright ? (before.defaultUpright != 0 ? before.defaultUpright : int16_t(-1)) : 0;
    s.defaultCharColor = v.charColour;
    storeInt16(v.tabChars, s.tabChars);
    s.imeOnSave = flag(v.imeOnSave, before.imeOnSave);
    s.savePrinterPaperSize = flag(v.savePrinterPaperSize, before.savePrinterPaperSize);
    for (int i = 0; i < 4; ++i)
        s.windowTexts[i] = v.windowTexts[i];
    s.imageEditorPath = v.imageEditorPath;
}

bool confirmUsualFont(InitDialogValues& v, const QStringList& fonts, Prompter& prompter)
{
    if (!v.defaultFont.isEmpty() || fonts.isEmpty())
        return true;
    // Set before the question, so the font stays in `v` even after "いいえ", and the next call with
    // the same values returns true without asking.
    v.defaultFont = fonts.first();
    return prompter.confirmBox(QStringLiteral("「通常使用する書体」は「") + v.defaultFont
                                   + QStringLiteral("」で宜しいですか？"),
                               kCaptionOk, kCaptionNo)
           == 1;
}

// Declining the font leaves `held` untouched. Once past that check, `held` takes the new values
// before the file is written, so a failed save returns false with them already in `held`.
bool finishInitDialog(InitDialogValues& v, const QStringList& fonts, InitialSettings& held,
                      const QString& settingsFolder, Prompter& prompter)
{
    if (!confirmUsualFont(v, fonts, prompter))
        return false;
    storeInitDialogValues(v, held);
    return SaveInitialSettings(held, settingsFolder, prompter);
}

QStringList textPaneSizeChoices()
{
    return {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
            QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
            QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
            QStringLiteral("28"), QStringLiteral("36")};
}

QStringList charSizeChoices()
{
    // The first entry is the same text storeCharSize compares with, so choosing it stores 0.
    return QStringList{kAuto} + numberSteps(6, 24, 1) + numberSteps(25, 100, 5) + numberSteps(120, 400, 20)
           + numberSteps(500, 1000, 100);
}

QStringList spacingChoices() { return numberSteps(0, 100, 5); }

QStringList gridPitchChoices() { return numberSteps(2, 50, 1) + numberSteps(55, 100, 5); }

QStringList tabCharChoices() { return numberSteps(1, 8, 1); }

QString gridPitchMmText(int pitchPx, double mmPerPixel)
{
    // Works in whole tenths of a millimetre: 2 pixels at 0.25 mm give 5 and read ".5"; 48 pixels
    // give 120 and read "12.0".
    const int32_t tenths = toInt32(pitchPx * mmPerPixel * 10.0);
    const QString whole = tenths / 10 == 0 ? QString() : QString::number(tenths / 10);
    return whole + u'.' + QString::number(std::abs(tenths % 10));
}

QStringList initDialogNotes()
{
    return {QStringLiteral("ソフトを立ち上げた時の初期値を設定します。"),
            QStringLiteral("「初期設定のみで設定可能」欄以外の設定はレイアウト実行画面で変更できます。")};
}

bool confirmFreeSizes(const std::array<QString, 4>& widths, const std::array<QString, 4>& heights, PaperTable& table,
                      InitialSettings& settings, Prompter& prompter)
{
    // Checked before anything is put into the table, so a refused size never
    // reaches a paper list.
    if (const auto problem = checkFreeSizes(widths, heights)) {
        prompter.confirmBox(problem->message, problem->button, QString());
        return false;
    }
    // The parses go unchecked here because checkFreeSizes has already accepted all eight texts;
    // this loop must stay behind that check.
    for (int i = 0; i < 4; ++i)
        table.setSize(PaperTable::FirstUserRow + i, toInt32(widths[i].trimmed().toDouble()),
                      toInt32(heights[i].trimmed().toDouble()));
    // Copies from the table, so it has to follow the loop that fills in the four rows.
    table.copyFreeSizesTo(settings);
    return true;
}

} // namespace ramidoku
