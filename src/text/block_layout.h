#pragma once
// Setting wording into a frame: how many lines, how long each line, how large
// the characters, where the lines break (prohibited characters kept off line
// starts and ends), and one character item per visible character.
#include "charcode/characters.h"
#include "crest/crest_catalogue.h"
#include "document/document_fwd.h"
#include "document/reading_frame.h"
#include "paint/view_state.h"
#include "platform/button_captions.h"
#include "text/text_settings.h"

#include <QString>
#include <functional>
#include <optional>

namespace ramidoku {

struct LayoutFrame {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Resolves a crest name of the wording's "<:name>" reference to the crest's font
// name and character; nothing when the catalogue does not know it.
using CrestNameResolver = std::function<std::optional<CrestGlyph>(const QString& crestName)>;

enum class LayoutOutcome {
    Placed, // the block was set (possibly only partly, after a message)
    NoChange, // stopped before anything was placed
};

// Line breaking on its own, for the layout and for tests.
namespace kinsoku {
bool isLineHeadProhibited(QChar c); // after conversion to the full-width form
bool Is_KinsokuTail(QChar c);
// Look-ahead from the 1-based position: the number of line-head-prohibited
// characters that follow, or −(count + 2) when a carriage return ends the run.
int Count_KinsokuHead(const QString& wording, int position);
} // namespace kinsoku

struct LineBreakRules {
    bool lineHead = true;
    bool lineEnd = true;
};

// The next line from the 1-based `position` (advanced past it); may insert an
// ideographic space into the wording before a character kept off a line end.
QString Get_OneLine(QString& wording, int& position, int cellsPerLine, const LineBreakRules& rules);
int Count_Lines(int cellsPerLine, const QString& wording, const LineBreakRules& rules);

// What free text (in no table) passes to Bunsyou_Layout: no owning table, and
// the bold of the text settings rather than a cell's own bold flag.
inline constexpr int16_t kFreeText = -1;
inline constexpr int16_t kBoldFromSettings = 2;

// The line-count setting of a name's frame: kept on one line (smaller, then
// condensed to half its width at most) before it breaks, and then only at the
// full-width space between family and given name.
inline const QString kFitOneLine = QStringLiteral("1行に収める");

class BlockLayout {
public:
    BlockLayout(DocumentSession& session, TextSettings& settings, const ViewState& view);

    // Called for every item right after it was appended, to draw it at once.
    std::function<void(LayoutItem&)> drawItem;
    // Shows the drawing hints again when a block is finished.
    std::function<void()> showDrawHint;
    CrestNameResolver crestNames;

    // Sets `wording` into `frame`. With `framePixels` the frame is in pane pixels
    // as shown (possibly magnified), otherwise in layout units. Free text passes
    // ownerTable kFreeText, alignment "Left" and boldFlag kBoldFromSettings; table
    // cells pass their table number, alignment and bold flag, with the table item
    // in the current-item buffer.
    LayoutOutcome Bunsyou_Layout(QString& wording, LayoutFrame frame, bool framePixels, int16_t ownerTable,
                                 QString& alignment, int32_t colour, int16_t boldFlag);

    // Furigana: the reading the next block gets, small characters (`percent`
    // of the block's size) centred over it, or to its right when vertical; the
    // block keeps the frame's rest. A wording may give its own as
    // {ふりがな:やまだ　たろう}.
    void setReading(const QString& reading, int percent = kReadingPercent);

    // Places one line in its rectangle (layout units).
    void Moji_Layout(LayoutFrame rect, const QString& line, int16_t ownerTable, int32_t colour, int16_t boldFlag);

    int placedCount() const { return placed_; }

private:
    struct Block;
    LayoutOutcome givenLineCount(Block& b, int lines);
    LayoutOutcome givenSize(Block& b, float s);
    LayoutOutcome automatic(Block& b);
    LayoutOutcome fitOnOneLine(Block& b);
    LayoutOutcome setBlock(QString& wording, LayoutFrame frame, bool framePixels, int16_t ownerTable,
                           QString& alignment, int32_t colour, int16_t boldFlag);
    LayoutOutcome setWithReading(QString& wording, LayoutFrame frame, const QString& reading, int16_t ownerTable,
                                 QString& alignment, int32_t colour, int16_t boldFlag);
    QString reading_;
    int readingPercent_ = kReadingPercent;
    // The wording folded for the layout, each 縦中横 run of vertical text one unit.
    QString foldTateChuYoko(QString wording);
    LayoutOutcome tableCell(Block& b, float fs);
    void finish();
    bool message(const QString& text, const QString& first = kCaptionOk, const QString& second = QString());

    DocumentSession& s_;
    TextSettings& settings_;
    const ViewState& view_;
    int placed_ = 0;
    bool stopped_ = false; // a stop after some lines were placed: no finish
    int reserveFor_ = 0; // items the block may place, reserved at its first
    QString rememberedFont_;
    // The block's characters longer than one UTF-16 unit (𠮷, 葛 with its
    // selector) stand as one unit each while lines are broken and cells
    // counted, so each is one cell and one item.
    chars::Folding folding_;
    bool inBlock_ = false;
};

} // namespace ramidoku
