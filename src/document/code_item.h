#pragma once
// Codes on the page: QR codes, JAN (EAN) and other barcodes, the postal customer
// barcode. A code is stored as a picture item, so that every reader of the
// format shows it: the item's file is a rendered copy of the code, and its kind,
// content and source frame sit in the item's spare strings, which readers carry
// without using. The program draws a code from those, never from the copy.
//
//   spare[0]  "RAMIDOKU-CODE 1"   marks the item as a code (and its layout's version)
//   spare[1]  the kind's keyword  "qr", "jan13", "jan8", "code128", "nw7", "itf", "postal"
//   spare[2]  the content         what the code holds
//   spare[3]  the source frame    "3": the content is frame 3's wording when a template is filled
#include "document/layout_item.h"

#include <QList>
#include <QString>
#include <optional>

namespace ramidoku {

enum class CodeKind { Qr, Jan13, Jan8, Code128, Nw7, Itf, Postal };

struct CodeSpec {
    CodeKind kind = CodeKind::Qr;
    QString content;
    int16_t sourceFrame = 0; // 0: the content as typed
    bool operator==(const CodeSpec&) const = default;
};

// Every kind, in the order the code dialog offers them.
const QList<CodeKind>& codeKinds();
// "qr", "jan13" … as the command line and the stored item name them.
QString codeKindKeyword(CodeKind kind);
std::optional<CodeKind> codeKindFromKeyword(const QString& keyword);
// "QRコード", "JAN-13", "JAN-8", "Code 128", "NW-7", "ITF", "カスタマバーコード".
QString codeKindCaption(CodeKind kind);
// QR codes are square; every other kind is as wide as its frame.
inline bool isSquareCode(CodeKind kind) { return kind == CodeKind::Qr; }

bool isCodeItem(const LayoutItem& it);
// A picture that is a picture, not a code.
inline bool isPlainPicture(const LayoutItem& it) { return it.is(ItemKind::Picture) && !isCodeItem(it); }
// The code an item stands for; nothing when it is not a code (or names no kind
// this program knows).
std::optional<CodeSpec> codeOf(const LayoutItem& it);
// Makes `it` a code picture item showing `copy` (the rendered copy's path).
void setCode(LayoutItem& it, const CodeSpec& code, const QString& copy);

// Writes the copy of code item `it` for readers that know nothing of codes into
// `folder` and returns its path (empty when it could not). The drawing layer
// sets it; a save brings every code's copy up to date through it.
using CodeCopyWriter = QString (*)(const LayoutItem& it, const QString& folder);
void setCodeCopyWriter(CodeCopyWriter writer);
// The copy of `it` through the writer; empty when there is none.
QString writeCodeCopyFor(const LayoutItem& it, const QString& folder);

} // namespace ramidoku
