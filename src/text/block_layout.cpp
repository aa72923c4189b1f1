#include "text/block_layout.h"

#include <QRect>
#include <QRegularExpression>

#include "document/document_session.h"

#include "charcode/cp932.h"
#include "charcode/numeric.h"
#include "paint/pane_units.h"
#include "platform/button_captions.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace ramidoku {
namespace {

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';
const QString kAuto = QStringLiteral("自動");
const QChar kIdeoSpace(u'\u3000');

bool isBreak(QChar c) { return c == CR || c == LF; }

// The folding of the block being set: a stand-in for a base character with its
// selector (、 with U+FE00, its corner-justified form) keeps its base's width
// and line-break rules.
const chars::Folding* activeFolding = nullptr;

struct ActiveFolding {
    const chars::Folding* before;
    explicit ActiveFolding(const chars::Folding& f) : before(activeFolding) { activeFolding = &f; }
    ~ActiveFolding() { activeFolding = before; }
    ActiveFolding(const ActiveFolding&) = delete;
    ActiveFolding& operator=(const ActiveFolding&) = delete;
};

QChar ruleUnit(QChar c)
{
    if (activeFolding && activeFolding->isStandIn(c)) {
        const QString unit = activeFolding->unfold(c);
        // A 縦中横 run fills a cell as a kanji does, and breaks as one.
        if (chars::isTateChuYokoRun(unit))
            return QChar(u'\u4E00');
        const char32_t base = chars::baseOf(unit);
        if (base <= 0xFFFF)
            return QChar(char16_t(base));
    }
    return c;
}

bool half(QChar c) { return chars::isHalfWidth(ruleUnit(c).unicode()); }
int halfCells(QChar c) { return half(c) ? 1 : 2; }

int countHalfWidth(const QString& s)
{
    int n = 0;
    for (QChar c : s)
        n += half(c);
    return n;
}

// The full-width form a prohibited character is tested in.
QChar fullWidth(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u'\'')
        return QChar(u'’');
    if (u >= 0x21 && u <= 0x7E)
        return QChar(char16_t(u + 0xFEE0));
    switch (u) {
    case 0xFF61:
        return QChar(u'。');
    case 0xFF62:
        return QChar(u'「');
    case 0xFF63:
        return QChar(u'」');
    case 0xFF64:
        return QChar(u'、');
    default:
        return c;
    }
}

} // namespace

// Reads the number a text begins with and ignores the rest: "12.5pt" gives 12.5, "1e3" gives 1.
// Text without a leading number gives 0, as does a sign or a point alone.
double leadingNumber(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    const int start = i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    bool digits = false;
    // isDigit() also accepts digits of other scripts and full-width ones; the limit of 0x80 keeps
    // to ASCII.
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 0x80) {
        ++i;
        digits = true;
    }
    if (i < n && text.at(i) == u'.') {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 0x80) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}

namespace kinsoku {

bool isLineHeadProhibited(QChar c)
{
    static const QString set = QStringLiteral("、。）」｝？！’，．");
    return set.contains(fullWidth(ruleUnit(c)));
}

bool Is_KinsokuTail(QChar c)
{
    static const QString set = QStringLiteral("（「｛〔［〈《『【");
    return set.contains(ruleUnit(c));
}

// Counts the prohibited characters in a row from `position` (from 1). When a carriage return ends
// the run the result is -(count + 2), which keeps it apart from a plain count even when no
// character precedes the return: "。」あ" gives 2, "。\r" gives -3, "\r" gives -2. Past the end of the
// wording it is 0.
int Count_KinsokuHead(const QString& wording, int position)
{
    int count = 0;
    for (int i = position; i <= wording.size(); ++i) {
        const QChar c = wording.at(i - 1);
        if (c == CR)
            return -(count + 2);
        if (!isLineHeadProhibited(c))
            return count;
        ++count;
    }
    return count;
}

} // namespace kinsoku

// Takes the next line from `position` (from 1) and moves `position` past what it used; an empty
// string means the wording is used up. The line-end rule may insert a character into `wording`, so
// a caller that merely counts lines must work on a copy or restore the text. With one cell or less
// per line, each call returns a single character and no rule applies.
QString Get_OneLine(QString& wording, int& position, int cellsPerLine, const LineBreakRules& rules)
{
    if (cellsPerLine <= 1) {
        if (position > wording.size())
            return QString();
        return QString(wording.at(position++ - 1));
    }
    QString line;
    int i = 0;
    // Pads a short line with half-width spaces to its full cell count. Moji_Layout divides the
    // rectangle by the cells in the line, so without the padding the characters of a short line
    // would be spread over the whole length.
    auto fill = [&] {
        while (i / 2 < cellsPerLine) {
            line += u' ';
            ++i;
        }
    };
    while (i / 2 < cellsPerLine) {
        if (position > wording.size()) {
            if (line.isEmpty())
                return line;
            fill();
            return line;
        }
        const QChar c = wording.at(position++ - 1);
        // A carriage return and the line feed after it are consumed as one break.
        if (isBreak(c)) {
            if (position <= wording.size() && isBreak(wording.at(position - 1)))
                ++position;
            fill();
            return line;
        }
        line += c;
        i += halfCells(c);
        // The line is full when its half cells, rounded up to cells, reach the wanted count: for 4
        // cells, 7 half cells give floor(3.5 + 0.5) = 4, and so do 8. Stopping at 7 keeps a
        // full-width character from running half a cell over.
        if (int(std::floor(i / 2.0 + 0.5)) != cellsPerLine)
            continue;
        // The line is full.
        if (rules.lineEnd && kinsoku::Is_KinsokuTail(c)) {
            // An opening bracket never ends a line: an ideographic space takes its
            // place, and it begins the next line.
            line[line.size() - 1] = kIdeoSpace;
            // `position` already points past the bracket. After reading the 4th character it is 5;
            // the space goes in at index 3 and pushes the bracket to index 4, which is position 5,
            // so the next call starts with it.
            wording.insert(position - 2, kIdeoSpace);
            return line;
        }
        const int k = rules.lineHead ? kinsoku::Count_KinsokuHead(wording, position) : 0;
        // The hanging characters go beyond cellsPerLine. Moji_Layout then counts more cells in the
        // line and narrows the pitch, so the line still ends inside its rectangle.
        if (k > 0) {
            line += wording.mid(position - 1, k);
            position += k;
        } else if (k < 0) {
            // Closing characters hang at the line end and the line break after them
            // is absorbed, so a full line is not followed by an empty one. Only a
            // real break is skipped: a carriage return and the line feed after it.
            const int hung = -k - 2;
            // For "。\r" k is -3 and hung is 1: one mark joins the line and `position` moves by 2,
            // past the mark and the return.
            line += wording.mid(position - 1, hung);
            position += hung + 1;
            if (position <= wording.size() && wording.at(position - 1) == LF)
                ++position;
        }
        return line;
    }
    return line;
}

// A quick count that leaves the wording untouched. A half-width character is taken together with
// the one after it as a single cell, and the line-end rule is left out, so the result can differ
// from the lines Get_OneLine makes.
int Count_Lines(int cellsPerLine, const QString& wording, const LineBreakRules& rules)
{
    int lines = 0;
    int count = 0;
    int i = 1;
    const int len = int(wording.size());
    while (i <= len) {
        const QChar c = wording.at(i - 1);
        ++i;
        if (c == LF) {
            ++lines;
            count = 0;
            continue;
        }
        // The line feed does the counting, so a return followed by a line feed is one break.
        if (c == CR)
            continue;
        ++count;
        if (half(c))
            ++i; // the other half of the cell
        if (count >= cellsPerLine) {
            const int k = rules.lineHead ? kinsoku::Count_KinsokuHead(wording, i) : 0;
            // A negative k steps over the break too: "。\r\n" gives -3, which skips the mark, the
            // return and the line feed.
            i += k >= 0 ? k : -k;
            ++lines;
            count = 0;
        }
    }
    if (count > 0)
        ++lines;
    return lines;
}

namespace {

// The lines `Get_OneLine` really makes of the wording (line-end rule included),
// counted on a copy.
int linesMade(const QString& wording, int cellsPerLine, const LineBreakRules& rules)
{
    // Get_OneLine may insert spaces, which must not reach the real wording. The loop still ends:
    // at two cells or more, a line that inserts one character has read at least two.
    QString trial = wording;
    int position = 1;
    int count = 0;
    while (position <= trial.size()) {
        Get_OneLine(trial, position, cellsPerLine, rules);
        ++count;
    }
    return count;
}

} // namespace

// The state of one block while it is being set.
struct BlockLayout::Block {
    QString& wording;
    int32_t x0, y0, x1, y1;
    int32_t width, height;
    int charSpacing = 0;
    int lineSpacing = 0;
    int Len = 0;
    int hw = 0;
    int cells = 0;
    int pairs = 0;
    bool placeholder = false;
    int16_t ownerTable = kFreeText;
    QString alignment = {};
    int32_t colour = 0;
    int16_t boldFlag = kBoldFromSettings;
    LineBreakRules rules = {};
    int crCount() const { return int(wording.count(QChar(CR))); }
};

BlockLayout::BlockLayout(DocumentSession& session, TextSettings& settings, const ViewState& view)
    : s_(session), settings_(settings), view_(view)
{}

bool BlockLayout::message(const QString& text, const QString& first, const QString& second)
{
    return s_.prompter().confirmBox(text, first, second) == 1;
}

// Runs after a block that was set without being stopped.
void BlockLayout::finish()
{
    settings_.font = rememberedFont_;
    s_.pane().setSelection(s_.pane().selectionStart(), 0);
    if (showDrawHint)
        showDrawHint();
}

void BlockLayout::setReading(const QString& reading, int percent)
{
    reading_ = reading.trimmed();
    readingPercent_ = std::clamp(percent, 20, 100);
}

LayoutOutcome BlockLayout::Bunsyou_Layout(QString& wording, LayoutFrame f, bool framePixels, int16_t ownerTable,
                                          QString& alignment, int32_t colour, int16_t boldFlag)
{
    // The reading handed in, or one the wording gives with its own mark.
    QString reading = std::exchange(reading_, QString());
    static const QRegularExpression mark(QStringLiteral("\\{ふりがな:([^{}]{1,64})\\}"));
    QString base = wording;
    if (ownerTable == kFreeText && base.contains(QStringLiteral("{ふりがな:"))) {
        const QRegularExpressionMatch m = mark.match(base);
        if (m.hasMatch()) {
            if (reading.isEmpty())
                reading = m.captured(1).trimmed();
            base.remove(m.capturedStart(), m.capturedLength());
        }
    }
    if (reading.isEmpty() || ownerTable != kFreeText)
        return setBlock(wording, f, framePixels, ownerTable, alignment, colour, boldFlag);
    if (framePixels)
        f = {toInt32(layoutX(f.x0, view_)), toInt32(layoutY(f.y0, view_)), toInt32(layoutX(f.x1, view_)),
             toInt32(layoutY(f.y1, view_))};
    const LayoutOutcome out = setWithReading(base, f, reading, ownerTable, alignment, colour, boldFlag);
    return out;
}

LayoutOutcome BlockLayout::setWithReading(QString& wording, LayoutFrame f, const QString& reading, int16_t ownerTable,
                                          QString& alignment, int32_t colour, int16_t boldFlag)
{
    // The reading takes a band of the frame: above the block, or on its right
    // when the text runs down; the block is fitted into the rest.
    const bool vertical = settings_.vertical;
    const double share = readingPercent_ / 100.0 / (1 + readingPercent_ / 100.0);
    const int32_t band = toInt32((vertical ? double(f.x1) - f.x0 : double(f.y1) - f.y0) * share);
    const LayoutFrame rest
        = vertical ? LayoutFrame{f.x0, f.y0, f.x1 - band, f.y1} : LayoutFrame{f.x0, f.y0 + band, f.x1, f.y1};
    const int before = s_.doc.ItemCount();
    const LayoutOutcome out = setBlock(wording, rest, false, ownerTable, alignment, colour, boldFlag);
    const int placed = placed_;
    if (out != LayoutOutcome::Placed || s_.doc.ItemCount() <= before)
        return out;
    // Over the block's characters as set: centred on them, as large as the
    // band allows and no larger than its share of their size.
    QRect inked;
    int size = 0;
    for (int i = before + 1; i <= s_.doc.ItemCount(); ++i) {
        const LayoutItem& it = s_.doc.item(i);
        if (!it.is(ItemKind::Char) || it.text == QStringLiteral("^"))
            continue;
        inked |= QRect(it.x, it.y, it.w, it.h);
        size = std::max(size, vertical ? it.w : it.h);
    }
    if (inked.isEmpty())
        return out;
    const int cells = std::max(1, int(chars::count(reading)) - countHalfWidth(reading) / 2);
    double r = std::min(double(band), size * readingPercent_ / 100.0);
    const double span = vertical ? double(f.y1) - f.y0 : double(f.x1) - f.x0;
    r = std::min(r, span / cells);
    const double length = r * cells;
    if (r < 2)
        return out;
    LayoutFrame line;
    if (vertical) {
        const double mid = inked.top() + inked.height() / 2.0;
        const double top = std::clamp(mid - length / 2, double(f.y0), double(f.y1) - length);
        line = {toInt32(inked.right() + 1.0), toInt32(top), toInt32(inked.right() + 1.0 + r), toInt32(top + length)};
    } else {
        const double mid = inked.left() + inked.width() / 2.0;
        const double left = std::clamp(mid - length / 2, double(f.x0), double(f.x1) - length);
        line = {toInt32(left), toInt32(inked.top() - r), toInt32(left + length), inked.top()};
    }
    const bool upright = std::exchange(settings_.seitai, true);
    Moji_Layout(line, reading, ownerTable, colour, boldFlag);
    settings_.seitai = upright;
    placed_ += placed;
    return out;
}

LayoutOutcome BlockLayout::setBlock(QString& wording, LayoutFrame f, bool framePixels, int16_t ownerTable,
                                    QString& alignment, int32_t colour, int16_t boldFlag)
{
    rememberedFont_ = settings_.font;
    placed_ = 0;
    stopped_ = false;
    // The font of a glyph reference serves this block only, also when the layout
    // stops early.
    struct RestoreFont {
        TextSettings& s;
        QString font;
        ~RestoreFont() { s.font = font; }
    } restore{settings_, settings_.font};
    // The caller gets its wording back with its own characters, however the
    // layout ends.
    folding_ = chars::Folding();
    struct Unfold {
        BlockLayout& l;
        QString& wording;
        ~Unfold()
        {
            wording = l.folding_.unfold(wording);
            l.inBlock_ = false;
        }
    } unfold{*this, wording};

    try {
        if (framePixels) {
            f = {toInt32OrThrow(layoutX(f.x0, view_)), toInt32OrThrow(layoutY(f.y0, view_)),
                 toInt32OrThrow(layoutX(f.x1, view_)), toInt32OrThrow(layoutY(f.y1, view_))};
        }
        Block b{wording, f.x0, f.y0, f.x1, f.y1, 0, 0};
        b.width = toInt32OrThrow(double(f.x1) - f.x0);
        b.height = toInt32OrThrow(double(f.y1) - f.y0);
        if (b.width < 2 || b.height < 2)
            return LayoutOutcome::NoChange;
        b.charSpacing = toInt16OrThrow(leadingNumber(settings_.charSpacingText));
        b.lineSpacing = toInt16OrThrow(leadingNumber(settings_.lineSpacingText));
        b.ownerTable = ownerTable;
        b.colour = colour;
        b.boldFlag = boldFlag;
        b.rules = {settings_.kinsokuLineHead, settings_.kinsokuLineEnd};
        b.alignment = alignment;

        // Glyph references at the start of the wording.
        if (crestNames && (wording.startsWith(QStringLiteral("<:")) || wording.startsWith(QStringLiteral("＜：")))) {
            qsizetype close = wording.indexOf(u'>', 2);
            if (close < 0)
                close = wording.indexOf(u'＞', 2);
            if (close >= 0) {
                if (const auto crest = crestNames(wording.mid(2, close - 2))) {
                    wording = crest->character;
                    settings_.font = crest->fontName;
                }
            }
        }
        if (wording.startsWith(QStringLiteral("[:")) || wording.startsWith(QStringLiteral("「："))) {
            qsizetype colon = wording.indexOf(u':', 2);
            if (colon < 0)
                colon = wording.indexOf(u'：', 2);
            qsizetype close = wording.indexOf(u']', 2);
            if (close < 0)
                close = wording.indexOf(u'」', 2);
            if (colon >= 0 && close >= 0 && close > colon) {
                settings_.font = wording.mid(2, colon - 2);
                wording = wording.mid(colon + 1, close - colon - 1);
            }
        }

        wording.replace(QChar(u'\t'), QString(std::max(0, settings_.tabChars), kIdeoSpace));
        wording = foldTateChuYoko(wording);
        inBlock_ = true;
        const ActiveFolding rules(folding_);
        if (wording.size() > 32766)
            throw NumericOverflow();
        b.hw = countHalfWidth(wording);
        if (b.hw % 2 == 1) {
            wording.prepend(u'^');
            ++b.hw;
            b.placeholder = true;
        }
        b.Len = int(wording.size());
        b.cells = toInt16OrThrow(b.Len - b.hw / 2.0);
        b.pairs = b.Len - b.cells;
        reserveFor_ = b.Len;

        LayoutOutcome out;
        if (settings_.lineCountText.trimmed() == kFitOneLine) {
            out = fitOnOneLine(b);
        } else if (settings_.lineCountText.trimmed() != kAuto) {
            out = givenLineCount(b, toInt16OrThrow(leadingNumber(settings_.lineCountText)));
        } else if (settings_.sizeText.trimmed() != kAuto) {
            const double value = leadingNumber(settings_.sizeText);
            float size;
            if (settings_.sizeInPoints) {
                const int32_t longer = std::max(s_.doc.PaperWidthMm, s_.doc.PaperHeightMm);
                size = longer > 0 ? float(value * view_.PaneAvailHeight * 25.4 * 10.0 / longer / 72.0) : 0.0f;
            } else {
                size = float(10.0 * value);
            }
            out = givenSize(b, size);
        } else {
            out = automatic(b);
        }
        alignment = b.alignment;
        if (out == LayoutOutcome::Placed && !stopped_)
            finish();
        return placed_ > 0 ? LayoutOutcome::Placed : out;
    } catch (const NumericOverflow&) {
        s_.prompter().confirmBox(QStringLiteral("Bunsyou_Layout() でオーバーフローしました。"), kCaptionOk, QString());
        return placed_ > 0 ? LayoutOutcome::Placed : LayoutOutcome::NoChange;
    }
}

QString BlockLayout::foldTateChuYoko(QString wording)
{
    // {縦中横:AB} marks a run of up to four half-width characters; the mark
    // goes, and in vertical text the run becomes one unit.
    static const QRegularExpression mark(QStringLiteral("\\{縦中横:([\\x21-\\x7A\\x7C\\x7E]{1,4})\\}"));
    QList<std::pair<qsizetype, qsizetype>> marked;
    if (wording.contains(QStringLiteral("{縦中横:"))) {
        QString out;
        qsizetype at = 0;
        QRegularExpressionMatchIterator it = mark.globalMatch(wording);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            out += QStringView(wording).mid(at, m.capturedStart() - at);
            marked.append({out.size(), m.capturedLength(1)});
            out += m.captured(1);
            at = m.capturedEnd();
        }
        out += QStringView(wording).mid(at);
        wording = out;
    }
    if (!settings_.vertical || (marked.isEmpty() && settings_.tateChuYoko < 2))
        return folding_.fold(wording);
    const int automatic = settings_.tateChuYoko;
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    return folding_.fold(wording, [&](const QString& text, qsizetype i) -> qsizetype {
        for (const auto& [start, length] : marked)
            if (start == i)
                return length;
        // A run of half-width digits as long as the setting allows, and no
        // longer: a longer number stays as it is.
        if (automatic < 2 || !isDigit(text.at(i)) || (i > 0 && isDigit(text.at(i - 1))))
            return 0;
        qsizetype n = 0;
        while (i + n < text.size() && isDigit(text.at(i + n)))
            ++n;
        return n >= 2 && n <= automatic ? n : 0;
    });
}

LayoutOutcome BlockLayout::fitOnOneLine(Block& b)
{
    // A name shrinks to this share of the frame's height before it is
    // condensed, and is condensed to half its width at most before it breaks.
    constexpr double kSmallest = 0.6;
    constexpr double kNarrowest = 0.5;
    const bool vertical = settings_.vertical;
    const double length = vertical ? b.height : b.width;
    const double across = vertical ? b.width : b.height;
    const double cs = b.charSpacing;
    const bool unbroken = !b.wording.contains(QChar(CR)) && !b.wording.contains(QChar(LF));
    if (!unbroken || b.cells < 1)
        return automatic(b);
    // One cell's length along the line when every cell shares it.
    const double cell = length / ((b.cells - 1) * cs / 100 + b.cells);
    // One line of cells `s` across, as the automatic fit places its one line:
    // from the frame's start, at its top (on the right when vertical).
    const auto lineOf = [&](double s, double along) {
        return vertical ? LayoutFrame{toInt32OrThrow(b.x1 - s), b.y0, b.x1, toInt32OrThrow(b.y0 + along)}
                        : LayoutFrame{b.x0, b.y0, toInt32OrThrow(b.x0 + along), toInt32OrThrow(b.y0 + s)};
    };
    if (cell >= kSmallest * across) {
        // As large as one line allows, no larger than the frame is high.
        const double s = std::min(across, cell);
        Moji_Layout(lineOf(s, ((b.cells - 1) * cs / 100 + b.cells) * s), b.wording, b.ownerTable, b.colour, b.boldFlag);
        return LayoutOutcome::Placed;
    }
    if (cell >= kNarrowest * kSmallest * across) {
        // Condensed (長体) at the smallest height, the whole length of the frame.
        const LayoutFrame band = lineOf(kSmallest * across, length);
        const bool upright = settings_.seitai;
        settings_.seitai = false;
        Moji_Layout(band, b.wording, b.ownerTable, b.colour, b.boldFlag);
        settings_.seitai = upright;
        return LayoutOutcome::Placed;
    }
    // Too long for one line: it breaks between family and given name, each
    // part whole on a line of its own; a name without that space is laid out
    // as any block is.
    const qsizetype space = b.wording.indexOf(kIdeoSpace);
    if (space <= 0 || space >= b.wording.size() - 1)
        return automatic(b);
    b.wording = b.wording.left(space) + QStringLiteral("\r\n") + b.wording.mid(space + 1);
    b.Len = int(b.wording.size());
    b.hw = countHalfWidth(b.wording);
    b.cells = toInt16OrThrow(b.Len - b.hw / 2.0);
    b.pairs = b.Len - b.cells;
    return givenLineCount(b, 2);
}

LayoutOutcome BlockLayout::givenLineCount(Block& b, int L)
{
    if (L < 1)
        return LayoutOutcome::NoChange;
    if (L == 1) {
        Moji_Layout({b.x0, b.y0, b.x1, b.y1}, b.wording, b.ownerTable, b.colour, b.boldFlag);
        return LayoutOutcome::Placed;
    }
    int cellsPerLine = (L + b.cells - 1) / L;
    const int crCount = b.crCount();
    if (crCount >= L
        && !message(QStringLiteral("改行数が指定された行数より多いため、全ての文章がレイアウトできません。"),
                    QStringLiteral("そのまま実行"), kCaptionCancel))
        return LayoutOutcome::NoChange;

    s_.prompter().setBusy(true);
    if (b.Len > 1 && crCount < L) {
        const QString copy = b.wording;
        while (true) {
            int position = 1;
            int count = 0;
            while (position <= b.wording.size()) {
                Get_OneLine(b.wording, position, cellsPerLine, b.rules);
                ++count;
            }
            if (count <= L)
                break;
            ++cellsPerLine;
            b.wording = copy;
            if (cellsPerLine > copy.size())
                break;
        }
    }
    s_.prompter().setBusy(false);

    int position = 1;
    if (settings_.vertical) {
        const int32_t pitch = toInt32OrThrow(double(b.width) / L);
        if (pitch < 2)
            return LayoutOutcome::NoChange;
        for (int n = 1; position <= b.wording.size(); ++n) {
            const int32_t left = toInt32OrThrow(b.x1 - double(n) * b.width / L);
            const QString line = Get_OneLine(b.wording, position, cellsPerLine, b.rules);
            Moji_Layout({left, b.y0, toInt32OrThrow(double(left) + pitch), b.y1}, line, b.ownerTable, b.colour,
                        b.boldFlag);
        }
    } else {
        const int32_t pitch = toInt32OrThrow(double(b.height) / L);
        if (pitch < 2)
            return LayoutOutcome::NoChange;
        for (int n = 1; position <= b.wording.size(); ++n) {
            const int32_t bottom = toInt32OrThrow(double(n) * b.height / L + b.y0);
            const QString line = Get_OneLine(b.wording, position, cellsPerLine, b.rules);
            Moji_Layout({b.x0, toInt32OrThrow(double(bottom) - pitch), b.x1, bottom}, line, b.ownerTable, b.colour,
                        b.boldFlag);
        }
    }
    return LayoutOutcome::Placed;
}

LayoutOutcome BlockLayout::givenSize(Block& b, float s)
{
    if (s < 1) {
        message(QStringLiteral("文字サイズが小さすぎます。"));
        return LayoutOutcome::NoChange;
    }
    const double cs = b.charSpacing, ls = b.lineSpacing;
    const int32_t charPitch = toInt32OrThrow(s * (1 + cs / 100));
    const int32_t linePitch = toInt32OrThrow(s * (1 + ls / 100));
    const int crCount = b.crCount();
    const QString full = QStringLiteral("全部の文字が範囲内に収まりません。");

    if (settings_.vertical) {
        const int cellsPerLine = toInt16OrThrow(double(b.height) / charPitch);
        if (cellsPerLine < 1) {
            message(QStringLiteral("文章が範囲内に収まりません。文字サイズを小さくしてください。"));
            return LayoutOutcome::NoChange;
        }
        if (cellsPerLine < b.Len || b.pairs != 0 || crCount != 0) {
            const int32_t bottom = toInt32OrThrow(((cellsPerLine - 1) * cs / 100 + cellsPerLine) * s + b.y0);
            int position = 1;
            for (int c = 0; position <= b.wording.size(); ++c) {
                const int32_t left = toInt32OrThrow(b.x1 - double(s) - double(c) * linePitch);
                if (left < 0) {
                    message(full);
                    stopped_ = true;
                    return LayoutOutcome::Placed;
                }
                const int32_t right = toInt32OrThrow(double(s) + left);
                const QString line = Get_OneLine(b.wording, position, cellsPerLine, b.rules);
                Moji_Layout({left, b.y0, right, bottom}, line, b.ownerTable, b.colour, b.boldFlag);
            }
        } else {
            const int32_t left = toInt32OrThrow(b.x1 - double(s));
            const int32_t bottom = toInt32OrThrow(((b.Len - 1) * cs / 100 + b.Len) * s + b.y0);
            Moji_Layout({left, b.y0, b.x1, bottom}, b.wording, b.ownerTable, b.colour, b.boldFlag);
        }
        return LayoutOutcome::Placed;
    }

    if (b.ownerTable >= 1) {
        return tableCell(b, s);
    }
    const int fw = b.Len - b.hw;
    const int32_t natural = fw > 0 ? toInt32OrThrow((b.hw / 2.0 + fw + ((fw - 1) / 100.0 + b.hw / 200.0) * cs) * s)
                                   : toInt32OrThrow((b.hw / 2.0 + (b.hw - 1) * cs / 200.0) * s);
    const bool fits = crCount == 0 && (b.placeholder ? natural - s / 2.0 <= b.width : natural <= b.width);
    if (fits) {
        Moji_Layout({b.x0, b.y0, toInt32OrThrow(double(b.x0) + natural), toInt32OrThrow(s + double(b.y0))}, b.wording,
                    b.ownerTable, b.colour, b.boldFlag);
        return LayoutOutcome::Placed;
    }
    const int cellsPerLine = toInt16OrThrow(double(b.width) / charPitch);
    const int32_t right = toInt32OrThrow(((cellsPerLine - 1) * cs / 100 + cellsPerLine) * s + b.x0);
    int position = 1;
    for (int k = 0; position <= b.wording.size(); ++k) {
        const int32_t bottom = toInt32OrThrow(s + double(b.y0) + double(k) * linePitch);
        if (bottom > 10 * int32_t(view_.PaneHeightPx)) {
            message(full);
            stopped_ = true;
            return LayoutOutcome::Placed;
        }
        const int32_t top = toInt32OrThrow(bottom - double(s));
        const QString line = Get_OneLine(b.wording, position, cellsPerLine, b.rules);
        Moji_Layout({b.x0, top, right, bottom}, line, b.ownerTable, b.colour, b.boldFlag);
    }
    return LayoutOutcome::Placed;
}

LayoutOutcome BlockLayout::tableCell(Block& b, float)
{
    // Table cells set in the table's own size and spacing.
    const TableBlock& t = s_.current.table();
    const double fs = t.fontSize;
    const double cs = t.charSpacing;
    auto naturalOf = [&](int len, int hw) {
        const int fw = len - hw;
        return fw > 0 ? toInt32OrThrow((hw / 2.0 + fw + ((fw - 1) / 100.0 + hw / 200.0) * cs) * fs)
                      : toInt32OrThrow((hw / 2.0 + (hw - 1) * cs / 200.0) * fs);
    };
    const int32_t natural = naturalOf(b.Len, b.hw);
    if ((b.placeholder && fs / 2 + b.width < natural) || (!b.placeholder && b.width < natural))
        b.alignment = QStringLiteral("Left");
    const double m = 20.0 / view_.ViewScale;
    int32_t left, right;
    // The "^" placeholder takes the first half cell and draws nothing, so the
    // drawn text is half a cell narrower than `natural` and ends at `right`:
    // a right-aligned cell ends two pane pixels inside its edge either way, and
    // a centred one centres what is drawn.
    if (b.alignment == QStringLiteral("Right")) {
        right = toInt32OrThrow(b.x1 - m);
        left = toInt32OrThrow(double(right) - natural);
    } else if (b.alignment == QStringLiteral("Center")) {
        const double e = double(b.x1) - b.x0 - natural;
        right = b.placeholder ? toInt32OrThrow(b.x1 - (e + fs / 2) / 2) : toInt32OrThrow(b.x1 - e / 2);
        left = toInt32OrThrow(double(right) - natural);
    } else {
        left = toInt32OrThrow(b.x0 + m);
        right = toInt32OrThrow(double(left) + natural);
    }
    if (b.wording.contains(u'＆')) {
        const QStringList parts = b.wording.split(u'＆');
        for (int j = 0; j < parts.size(); ++j) {
            QString line = parts.at(j);
            int hw = countHalfWidth(line);
            if (hw % 2 == 1) {
                line.prepend(u'^');
                ++hw;
            }
            const int32_t top = toInt32OrThrow(j * fs + b.y0 + t.rowMargin * fs / 200);
            const int32_t bottom = toInt32OrThrow(fs + top);
            const int32_t l = toInt32OrThrow(fs / 2 + b.x0);
            Moji_Layout({l, top, toInt32OrThrow(double(l) + naturalOf(int(line.size()), hw)), bottom}, line,
                        b.ownerTable, b.colour, b.boldFlag);
        }
    } else {
        const int32_t top = toInt32OrThrow((double(b.y0) + b.y1 - fs) / 2);
        Moji_Layout({left, top, right, toInt32OrThrow(fs + top)}, b.wording, b.ownerTable, b.colour, b.boldFlag);
    }
    return LayoutOutcome::Placed;
}

LayoutOutcome BlockLayout::automatic(Block& b)
{
    const bool vertical = settings_.vertical;
    const double length = vertical ? b.height : b.width;
    const double across = vertical ? b.width : b.height;
    const double cs = b.charSpacing, ls = b.lineSpacing;

    int n = toInt16OrThrow(std::sqrt(b.cells * across / length));
    if (n == 0)
        n = 1;
    int cellsPerLine = b.cells / n;
    if (cellsPerLine == 0)
        cellsPerLine = 1;
    // The quick count ignores the line-end rule, which can push a character into
    // one more line than planned; the spread below puts the last line on the
    // frame's far edge, so the lines it really makes must be the ones counted.
    // With every cell on one line and no line breaks, the one-line placement
    // sets the whole wording on that line, whatever a line taken with
    // Get_OneLine would leave over (it counts a line half a cell short as full).
    const bool unbroken = !b.wording.contains(QChar(CR)) && !b.wording.contains(QChar(LF));
    auto countLines = [&](int perLine) {
        if (perLine >= b.cells && unbroken)
            return 1;
        return std::max(Count_Lines(perLine, b.wording, b.rules), linesMade(b.wording, perLine, b.rules));
    };
    int lines = countLines(cellsPerLine);
    float s = float(length / ((cellsPerLine - 1) * cs / 100 + cellsPerLine));
    while (!((lines - 1) * double(s) * ls / 100 * 0.8 <= across - lines * double(s) + 1)) {
        if (cellsPerLine >= b.cells) {
            // All on one line: as tall as the frame, and no longer than it. A
            // line of all the cells may still count as two (a half-width
            // character rounds the count up), and at the frame's full height
            // it would run past its end.
            s = float(std::min(double(across), length / ((b.cells - 1) * cs / 100 + b.cells)));
            cellsPerLine = b.cells;
            lines = 1;
            break;
        }
        cellsPerLine = toInt16OrThrow(cellsPerLine + 1);
        s = float(length / ((cellsPerLine - 1) * cs / 100 + cellsPerLine));
        if (s < 2)
            return LayoutOutcome::NoChange;
        lines = countLines(cellsPerLine);
    }
    const int crCount = b.crCount();
    if (lines == 1 && crCount > 0) {
        lines = std::max(crCount + 1, linesMade(b.wording, cellsPerLine, b.rules));
        s = float(across / lines);
    }
    if (lines > 1) {
        int position = 1;
        if (vertical) {
            for (int c = 0; position <= b.wording.size(); ++c) {
                const int32_t left = c == 0 ? toInt32OrThrow(b.x1 - double(s))
                                            : toInt32OrThrow(b.x1 - c * (b.width - double(s)) / (lines - 1) - s);
                const int32_t right = toInt32OrThrow(double(s) + left);
                const QString line = Get_OneLine(b.wording, position, cellsPerLine, b.rules);
                Moji_Layout({left, b.y0, right, b.y1}, line, b.ownerTable, b.colour, b.boldFlag);
            }
        } else {
            for (int k = 0; position <= b.wording.size(); ++k) {
                const int32_t bottom = k == 0 ? toInt32OrThrow(double(s) + b.y0)
                                              : toInt32OrThrow((b.height - double(s)) * k / (lines - 1) + b.y0 + s);
                const int32_t top = toInt32OrThrow(bottom - double(s));
                const QString line = Get_OneLine(b.wording, position, cellsPerLine, b.rules);
                Moji_Layout({b.x0, top, b.x1, bottom}, line, b.ownerTable, b.colour, b.boldFlag);
            }
        }
        return LayoutOutcome::Placed;
    }
    // One line.
    const int cells = b.cells;
    const bool singlePair = b.pairs > 0 && cells == 1;
    // The search may end on one line of fewer cells than the wording has: a
    // 「）」 or 「。」 the line-head rule hangs on its end. The line holds every
    // cell, so it is sized for every cell, or the hung one runs past the frame.
    if (!singlePair)
        s = float(std::min(double(s), length / ((cells - 1) * cs / 100 + cells)));
    const double along = singlePair ? s * (cs / 200 + 1) : ((cells - 1) * cs / 100 + cells) * s;
    if (vertical) {
        Moji_Layout({toInt32OrThrow(b.x1 - double(s)), b.y0, b.x1, toInt32OrThrow(b.y0 + along)}, b.wording,
                    b.ownerTable, b.colour, b.boldFlag);
    } else {
        Moji_Layout({b.x0, b.y0, toInt32OrThrow(b.x0 + along), toInt32OrThrow(double(s) + b.y0)}, b.wording,
                    b.ownerTable, b.colour, b.boldFlag);
    }
    return LayoutOutcome::Placed;
}

void BlockLayout::Moji_Layout(LayoutFrame rect, const QString& rawLine, int16_t ownerTable, int32_t colour,
                              int16_t boldFlag)
{
    // A line handed in from outside a block is folded here, as a block folds
    // its wording.
    chars::Folding own;
    const QString ownLine = inBlock_ ? QString() : own.fold(rawLine);
    const QString& line = inBlock_ ? rawLine : ownLine;
    const chars::Folding& folding = inBlock_ ? folding_ : own;
    const ActiveFolding rules(folding);
    try {
        const int len = int(line.size());
        const int hw = countHalfWidth(line);
        const int g = len - hw / 2;
        const double rw = double(rect.x1) - rect.x0;
        const double rh = double(rect.y1) - rect.y0;
        if (g < 1 || rw < 2 || rh < 2)
            return;

        LayoutItem& cur = s_.current;
        cur.kind = int16_t(ItemKind::Char);
        cur.color = colour;
        cur.vertical = settings_.vertical ? 1 : 0;
        cur.rotation = 0;
        cur.outlined = 0;
        cur.frameNo = 0;
        cur.printMark = 0;
        cur.reliefId = 0;
        cur.setMark(MarkInfo());
        cur.ownerTable = ownerTable;
        if (ownerTable >= 1) {
            // Cells never join the selection, whatever the table item carried.
            cur.selected = 0;
            const TableBlock& t = cur.table();
            cur.fontName = t.fontName;
            cur.fontStyle = int16_t(2 * t.textItalic + (boldFlag == 1 ? 1 : t.textBold));
        } else {
            cur.fontName = settings_.font;
            cur.fontStyle = int16_t(2 * (settings_.italic ? 1 : 0) + (settings_.bold ? 1 : 0));
            cur.upright = settings_.seitai ? 1 : 0;
            cur.setLineCountSpec(RecVariant::fromString(kAuto));
            cur.setSizeSpec(RecVariant::fromString(settings_.sizeText));
            cur.charSpacing = toInt16OrThrow(leadingNumber(settings_.charSpacingText));
            cur.lineSpacing = toInt16OrThrow(leadingNumber(settings_.lineSpacingText));
        }

        const bool vertical = settings_.vertical;
        const double length = vertical ? rh : rw;
        const double thickness = vertical ? rw : rh;
        const double startAlong = vertical ? rect.y0 : rect.x0;
        const double startAcross = vertical ? rect.x0 : rect.y0;
        float N = float(length / g);
        if (N < 2)
            return;
        double boxAlong, boxAcross, offset = 0;
        if (!settings_.seitai) {
            boxAlong = toInt32OrThrow(N);
            boxAcross = thickness;
        } else if (N >= thickness) {
            boxAlong = boxAcross = thickness;
            if (g > 1) {
                const QChar last = line.at(len - 1);
                if (half(last) && last != u' ')
                    N = float(thickness + 2 * (length - g * thickness) / (2 * g - 1));
                else
                    N = float(thickness + (length - g * thickness) / (g - 1));
            }
        } else {
            boxAlong = boxAcross = toInt32OrThrow(N);
            offset = toInt32OrThrow(thickness - N) / 2;
        }
        int k = 0;
        for (QChar c : line) {
            if (!isBreak(c) && c != u' ' && c != u'^') {
                const int32_t along = toInt32OrThrow(k * double(N) / 2 + startAlong);
                const int32_t acrossPos = toInt32OrThrow(startAcross + offset);
                cur.text = folding.unfold(c);
                if (vertical) {
                    cur.x = acrossPos;
                    cur.y = along;
                    cur.w = toInt32OrThrow(boxAcross);
                    cur.h = toInt32OrThrow(boxAlong);
                } else {
                    cur.x = along;
                    cur.y = acrossPos;
                    cur.w = toInt32OrThrow(boxAlong);
                    cur.h = toInt32OrThrow(boxAcross);
                }
                if (reserveFor_ > 0) {
                    // Room for the whole block at its first character, so the
                    // page grows once instead of through several copies.
                    s_.doc.Items.reserve(s_.doc.Items.size() + reserveFor_);
                    reserveFor_ = 0;
                }
                s_.PutTo_Layout();
                ++placed_;
                if (drawItem) {
                    LayoutItem drawn = s_.doc.Items.last();
                    drawItem(drawn);
                }
            }
            k += halfCells(c);
        }
    } catch (const NumericOverflow&) {
        s_.prompter().messageBox(QStringLiteral("文字数 = ") + QString::number(s_.doc.ItemCount()));
        s_.prompter().messageBox(QStringLiteral("Moji_Layout() でオーバーフローしました。"));
        throw ProgramEnd("Moji_Layout overflow");
    }
}

} // namespace ramidoku
