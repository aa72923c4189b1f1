#pragma once
// Forward declarations of the page's types, for headers that only pass them by
// reference or pointer. Such a header includes this instead of
// document_session.h, and its .cpp includes what it uses: a change to the item
// record then rebuilds the files that use items, not every file that names one.
#include <cstdint>

namespace ramidoku {

struct LayoutDocument;
struct LayoutItem;
class ItemList;
struct ShapeStyle;
struct PrinterSetup;
struct GridSettings;
struct EngraveSetup;
class DocumentSession;
class PageHost;
class Prompter;
class TextPane;
struct ViewState;
struct OutputState;
enum class ItemKind : int16_t;

} // namespace ramidoku
