/*
 * Turns the start-up settings into a byte record and back, and moves that record between memory
 * and disk. A single field list serves both the writer and the reader, so encoding and decoding
 * follow the same order. Loading begins with the built-in values and reads the record over them,
 * so a field that a short record does not reach keeps its built-in value. Saving encodes the whole
 * record in memory before the file is touched.
 */
#include "app/initial_settings.h"

#include "document/atomic_file.h"
#include "document/document_file.h"
#include "document/record_fields.h"
#include "platform/button_captions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ramidoku {
namespace {

// Position alone tells the fields apart, since no name is passed to `io`. Moving, adding or
// removing a call here shifts what is read from existing files, for this profile and for all that
// follows it in the record.
template <typename Io, typename R> void visitProfile(Io& io, R& p)
{
    io(p.profileName);
    io(p.ftpAddress);
    io(p.ftpFolder);
    io(p.ftpUser);
    io(p.ftpPassword);
    io(p.homePageAddress);
    io(p.mailAddress);
    io(p.pageWidth);
    io(p.thumbWidth);
    io(p.thumbHeight);
    io(p.imageFormat);
    io(p.extension);
    io(p.profileText1);
    io(p.profileText2);
}

// `R` is const when `Io` is the writer and plain when it is the reader, which assigns to the
// fields as it goes. The call order is the record's layout, so it must stay as it is even where
// the struct is rearranged.
template <typename Io, typename R> void visitSettings(Io& io, R& s)
{
    io(s.initialPaper);
    io(s.fontList);
    io(s.fontListCount);
    io(s.defaultFont);
    io(s.defaultBold);
    io(s.defaultVertical);
    io(s.defaultUpright);
    io(s.freeWidths);
    io(s.freeHeights);
    io(s.freeSpare);
    fields::visit(io, s.defaultShape);
    fields::visit(io, s.defaultGrid);
    io(s.defaultLineCount);
    io(s.defaultCharSize);
    io(s.defaultCharSpacing);
    io(s.defaultLineSpacing);
    io(s.selectionColor);
    io(s.defaultCharColor);
    io(s.textPaneFontSize);
    fields::visit(io, s.defaultPrinter);
    io(s.sizeInPoints);
    io(s.imeOnSave);
    io(s.settingsWord1);
    io(s.showToolTips);
    io(s.savePrinterPaperSize);
    io(s.kinsokuLineHead);
    io(s.kinsokuLineEnd);
    io(s.tabChars);
    // The profiles lie one after another with no count before them, so the size of the array is
    // part of the layout too.
    for (auto& p : s.publishProfiles)
        visitProfile(io, p);
    io(s.spareTexts1);
    io(s.spareTexts2);
    io(s.windowTexts);
    io(s.imageEditorPath);
    io(s.spareText);
}

// Colours keep red in the lowest byte, then green, then blue: 0x0000FF is red, and 0x00F0E0D0 is
// blue 240, green 224, red 208.
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kWhite = 0xFFFFFF;

} // namespace

// Fields not named here keep the values from their declarations. LoadInitialSettings uses the
// result as the base that the file is read over.
InitialSettings InitialSettings::shipped()
{
    InitialSettings s;
    // A row of the paper table counted from 0; row 10 there is 210 x 297 mm.
    s.initialPaper = 10; // Ａ４(縦)
    s.defaultFont = QStringLiteral("ＭＳ 明朝");
    s.defaultVertical = 0;
    s.defaultUpright = -1;
    // Label and free sizes (rows 2..5): a common 12-up label, a square, a long
    // strip for door plates and a large sign.
    s.freeWidths = {0, 0, 86, 100, 300, 450, 0};
    // Pairs with the widths index by index: row 2 is 86 x 42 mm, row 3 is 100 x 100, row 4 is 300
    // x 100 and row 5 is 450 x 300.
    s.freeHeights = {0, 0, 42, 100, 100, 300, 0};
    s.defaultShape.lineColor = kBlack;
    s.defaultShape.lineWidth = 1;
    s.defaultShape.lineStyle = 0;
    s.defaultShape.fillStyle = 1; // no fill
    s.defaultShape.fillColor = kWhite;
    s.defaultShape.cornerRadius = 20;
    s.defaultShape.drawMode = 100; // clip size, per cent
    s.defaultShape.clipShape = 0;
    s.defaultShape.scale = {100, 100};
    s.defaultShape.options[0] = QStringLiteral("0");
    s.defaultGrid.gridShown = 0;
    s.defaultGrid.gridSpacing = 10;
    s.defaultGrid.gridColor = 0x00F0E0D0; // pale blue
    s.defaultGrid.gridColorMajor = 0x00D0A080; // stronger blue every fifth line
    s.defaultGrid.gridSnap = 0;
    s.defaultLineCount = RecVariant::fromString(QStringLiteral("自動"));
    // The size holds the number 0, which charSizeText turns into the word, whereas the line count
    // above holds the word itself.
    s.defaultCharSize = RecVariant::fromInt16(0);
    s.defaultCharSpacing = 0;
    s.defaultLineSpacing = 20;
    s.selectionColor = 0x0000FF; // clear red
    s.defaultCharColor = kBlack;
    s.textPaneFontSize = 12;
    s.sizeInPoints = 0;
    s.showToolTips = 1;
    s.kinsokuLineHead = 1;
    s.kinsokuLineEnd = 1;
    s.tabChars = 1;
    return s;
}

QString InitialSettings::charSizeText() const
{
    const QString text = defaultCharSize.toDisplayString();
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (defaultCharSize.isEmpty() || (ok && v == 0))
        return QStringLiteral("自動");
    return text;
}

QByteArray encodeInitialSettings(const InitialSettings& s)
{
    RecordWriter w;
    visitSettings(w, s);
    return w.takeBytes();
}

void decodeInitialSettings(const QByteArray& bytes, InitialSettings& out)
{
    RecordReader r(bytes);
    visitSettings(r, out);
}

InitialSettings LoadInitialSettings(const QString& settingsFolder, const QString& programFolder, Prompter& prompter)
{
    InitialSettings s = InitialSettings::shipped();
    const QString path = settingsFolder + u'/' + kInitParamFile;
    try {
        if (!QFileInfo::exists(path)) {
            // The result is not needed: if the folder cannot be made, the copy into it fails and
            // throws.
            QDir().mkpath(settingsFolder);
            // Through the atomic writer: a full disk leaves no half-copied settings.
            if (!copyFileAtomically(programFolder + u'/' + kInitRefFile, path, nullptr, 1 << 20))
                throw std::runtime_error("no settings file");
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot open");
        // A settings record is a few kilobytes; anything past a megabyte is not one.
        const QByteArray bytes = f.read(1 << 20);
        decodeInitialSettings(bytes, s);
    } catch (const std::exception&) {
        // A failed copy, a file that will not open and a record that ends early all arrive here.
        // The message is the only sign of the failure, as the caller receives a record either way.
        prompter.confirmBox(QStringLiteral("初期設定ファイルがありません。"), kCaptionOk, QString());
    }
    return s;
}

bool SaveInitialSettings(const InitialSettings& s, const QString& settingsFolder, Prompter& prompter)
{
    const QString path = settingsFolder + u'/' + kInitParamFile;
    prompter.setBusy(true);
    QDir().mkpath(settingsFolder);
    const bool ok = writeFileAtomically(path, encodeInitialSettings(s));
    // Ends the busy state on success and failure alike, and before the message box waits for the
    // user.
    prompter.setBusy(false);
    if (!ok)
        prompter.messageBox(QStringLiteral("登録できません。") + u'\n' + path
                            + QStringLiteral(" が’読み取り専用'になっている可能性があります。"));
    return ok;
}

} // namespace ramidoku
