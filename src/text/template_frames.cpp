/*
 * Turns the numbered text frames of a stored design into set text, and fills codes that borrow a
 * frame's wording. The wording comes through a function from frame number to text; the pane
 * versions pass one that looks the number up in the pane's marker list. Filling a page collects
 * the readings first, then replaces the frames one by one, then fills the codes and clears the
 * counter. The session's counter and the document's FrameCount are written together, so that they
 * stay equal.
 */
#include "text/template_frames.h"

#include "document/document_session.h"

#include "document/code_item.h"
#include "platform/text_pane.h"
#include "text/block_layout.h"

#include <QHash>
#include <QRegularExpression>

namespace ramidoku {

bool isFrameBar(QChar c) { return c == QChar(u'|') || c == QChar(u'｜'); }

namespace {

// Gives -1 when no bar is left. A negative start counts as 0, and a start past the end finds
// nothing.
int nextBar(const QString& text, int from)
{
    for (int i = qMax(0, from); i < text.size(); ++i)
        if (isFrameBar(text[i]))
            return i;
    return -1;
}

// The number the characters start with (digits after optional leading blanks),
// 0 when they do not start with one.
int markerNumber(const QString& s)
{
    int i = 0;
    while (i < s.size() && (s[i] == QChar(u' ') || s[i] == QChar(u'\t')))
        ++i;
    int value = 0;
    bool any = false;
    // The limit is tested before each digit, so the value never passes 999999 and cannot overflow:
    // "1234567" gives 123456. Reading stops at the first other character, so "3a" gives 3, while
    // "E" gives 0 and matches no frame numbered from 1.
    while (i < s.size() && s[i] >= QChar(u'0') && s[i] <= QChar(u'9') && value < 100000) {
        value = value * 10 + (s[i].unicode() - u'0');
        any = true;
        ++i;
    }
    return any ? value : 0;
}

} // namespace

void writeFrameMarkerList(TextPane& pane, int frameCount)
{
    QString text = pane.text();
    const int first = nextBar(text, 0);
    int insertAt = text.size();
    if (first >= 0) {
        int last = first;
        while (last < text.size() - 1) {
            const int next = nextBar(text, last + 1);
            if (next < 0)
                break;
            last = next;
        }
        // Wording between the old markers goes with them: in "ab|1|x|E|cd" the bars run from 2
        // through 8, seven characters are taken out, and the new list goes in at 2 between "ab"
        // and "cd". A lone bar is removed by itself.
        text.remove(first, last - first + 1);
        insertAt = first;
    }
    QString list;
    for (int n = 1; n <= frameCount; ++n)
        list += QStringLiteral("|") + QString::number(n) + QStringLiteral("|\r\n\r\n");
    list += QStringLiteral("|E|");
    text.insert(insertAt, list);
    // The text must be in the pane before the caret is placed, since the position counts in the
    // new text. With no frames the list is just "|E|", also three characters long, so the caret
    // lands after that.
    pane.setText(text);
    pane.focusAt(insertAt + 3); // after "|1|"
}

// Walks the markers from the start of the text, pairing an opening bar with the next bar as its
// close. The result is handed over as the pane's selection; when nothing is found the selection is
// left empty at its old start.
bool Find_MojiWakuText(TextPane& pane, int frameNo)
{
    const QString text = pane.text();
    pane.setSelection(pane.selectionStart(), 0);
    int pos = 0;
    for (;;) {
        const int open = nextBar(text, pos);
        if (open < 0)
            return false;
        const int close = nextBar(text, open + 1);
        // A marker closed by the very last character of the text has nothing after it and ends the
        // search as not found, which is also how a closing "|E|" ends it.
        if (close < 0 || close == text.size() - 1)
            return false;
        if (close - open > 1 && markerNumber(text.mid(open + 1, close - open - 1)) == frameNo) {
            const int start = close + 1;
            const int following = nextBar(text, start);
            // In "|1|山田\r\n\r\n|2|" the wording starts at 3 and the next bar is at 9; dropping
            // four line-break characters brings the end to 5, so two characters are selected.
            // Wording made only of line breaks gives an empty selection, yet still returns true.
            int end = following < 0 ? int(text.size()) : following; // exclusive
            while (end > start && (text[end - 1] == QChar(u'\r') || text[end - 1] == QChar(u'\n')))
                --end;
            pane.setSelection(start, end - start);
            return true;
        }
        pos = close + 2;
    }
}

// "After" means later in the item list, not a higher number. With frames 1 to 4 in list order,
// deleting the second and third lowers the fourth twice, to 2. Indices out of range or of other
// kinds of item are passed over; each index should be listed once, because each entry lowers the
// counter.
void lowerFrameNumbers(DocumentSession& s, const QList<int16_t>& deleted)
{
    bool any = false;
    for (int16_t d : deleted) {
        if (d < 1 || d > s.doc.ItemCount() || !s.doc.item(d).is(ItemKind::TextFrame))
            continue;
        any = true;
        --s.frameCounter;
        for (int k = d + 1; k <= s.doc.ItemCount(); ++k)
            if (s.doc.item(k).is(ItemKind::TextFrame))
                --s.doc.item(k).frameNo;
    }
    if (any)
        s.doc.FrameCount = s.frameCounter;
}

namespace {

// The wording of frame `frameNo` in the pane's marker list; empty when there is none.
QString paneWordingOf(TextPane& pane, int frameNo)
{
    // The lookup works through the selection, so reading a wording moves the pane's selection.
    if (!Find_MojiWakuText(pane, frameNo))
        return QString();
    return pane.text().mid(pane.selectionStart(), pane.selectionLength());
}

} // namespace

QString frameWordingIn(const QString& wording, int frameNo)
{
    // A pane of its own for this call lets the same lookup run without touching the session's
    // pane.
    MemoryTextPane pane;
    pane.setText(wording);
    return paneWordingOf(pane, frameNo);
}

void fillTemplateFrames(DocumentSession& s, TextSettings& settings, const ViewState& view,
                        const std::function<QString(int)>& wordingOf)
{
    if (s.frameCounter == 0)
        return;
    // A loaded design may bring items flagged as selected; none stays flagged.
    s.Reset_MojiSel();
    s.takeBackup();

    // The blocks are set in layout units, as if the view were not magnified.
    ViewState normal = view;
    normal.ViewScale = 1;
    normal.ViewOrigin = QPoint(0, 0);

    // Frames that hold another frame's reading (furigana) are set with it.
    QHash<int, std::pair<QString, int>> readings;
    // Collected before the loop below, which removes the reading frames: a base frame later in the
    // list would no longer find its reading. If two frames name the same base, the later one
    // counts.
    for (const LayoutItem& it : s.doc.Items)
        if (const std::optional<ReadingFrame> r = readingFrameOf(it))
            readings.insert(r->baseFrame, {wordingOf(it.frameNo), r->percent});

    int handled = 0;
    int k = 1;
    while (k <= s.doc.ItemCount() && handled < s.frameCounter) {
        // A copy, because the item is taken out of the list before its rectangle and style are
        // used. k is not advanced after a frame, as the removal moves the next item into its
        // place.
        const LayoutItem frame = s.doc.item(k);
        if (!frame.is(ItemKind::TextFrame)) {
            ++k;
            continue;
        }
        ++handled;
        s.SelectedItems = {int16_t(k)};
        // A reading frame gets no wording of its own and is only removed; its text is set with its
        // base frame through `readings`.
        QString wording = readingFrameOf(frame) ? QString() : wordingOf(frame.frameNo);
        s.doc.Items.removeAt(k - 1);
        if (!wording.isEmpty()) {
            // The layout is given the caller's settings object, so the frame's style is written
            // into it and the whole object is put back afterwards. Settings not overwritten here,
            // such as tateChuYoko, apply to the block as they stand.
            const TextSettings saved = settings;
            settings.font = frame.fontName;
            // Bit 0 is bold and bit 1 italic, so a fontStyle of 3 sets both.
            settings.bold = (frame.fontStyle & 1) != 0;
            settings.italic = (frame.fontStyle & 2) != 0;
            settings.vertical = frame.vertical == 1;
            settings.seitai = frame.upright != 0;
            settings.sizeText
                = frame.sizeSpec().isEmpty() ? QStringLiteral("自動") : frame.sizeSpec().toDisplayString();
            settings.charSpacingText = QString::number(frame.charSpacing);
            settings.lineSpacingText = QString::number(frame.lineSpacing);
            // A name's frame keeps its wording on one line; other frames leave
            // the line-count setting as it is.
            if (frame.lineCountSpec().toDisplayString() == kFitOneLine)
                settings.lineCountText = kFitOneLine;
            BlockLayout layout(s, settings, normal);
            if (const auto reading = readings.constFind(frame.frameNo); reading != readings.constEnd())
                layout.setReading(reading->first, reading->second);
            QString align = QStringLiteral("Left");
            layout.Bunsyou_Layout(wording, {frame.x, frame.y, frame.x + frame.w, frame.y + frame.h}, false, kFreeText,
                                  align, 0, kBoldFromSettings);
            settings = saved;
        }
        // The block just set comes flagged as selected; a filled page has no selection.
        s.Reset_MojiSel();
    }

    fillCodesFromFrames(s, wordingOf);
    // With the counter at 0 a second call returns at once.
    s.frameCounter = 0;
    s.doc.FrameCount = 0;
    // Lookups in the pane leave the last wording found selected; this drops the selection.
    s.pane().setSelection(s.pane().selectionStart(), 0);
    s.host().redrawPage();
}

void cmdFillMojiWaku_Click(DocumentSession& s, TextSettings& settings, const ViewState& view)
{
    fillTemplateFrames(s, settings, view, [&s](int frameNo) { return paneWordingOf(s.pane(), frameNo); });
}

void fillCodesFromFrames(DocumentSession& s)
{
    fillCodesFromFrames(s, [&s](int frameNo) { return paneWordingOf(s.pane(), frameNo); });
}

void fillCodesFromFrames(DocumentSession& s, const std::function<QString(int)>& wordingOf)
{
    // Runs backwards so that removing an item does not shift those still to be visited.
    for (qsizetype i = s.doc.Items.size(); i-- > 0;) {
        // Read through a const list, so that looking at an item does not detach the shared data.
        const std::optional<CodeSpec> code = codeOf(std::as_const(s.doc.Items)[i]);
        if (!code || code->sourceFrame <= 0)
            continue;
        QString wording = wordingOf(code->sourceFrame);
        // A code holds one line: the frame's line breaks are not part of it.
        wording
            = wording.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts).join(u' ').trimmed();
        if (wording.isEmpty()) {
            // Like a frame without wording, a code without content goes.
            s.doc.Items.removeAt(i);
            continue;
        }
        // Clearing sourceFrame makes the code an ordinary one that later runs pass over. Lines "A"
        // and "B" of the frame arrive here as "A B".
        CodeSpec filled = *code;
        filled.content = wording;
        filled.sourceFrame = 0;
        setCode(s.doc.Items[i], filled, s.doc.Items[i].text);
    }
}

} // namespace ramidoku
