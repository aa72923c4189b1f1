/*
 * Stores a code in the spare strings of a picture item and reads it back. setCode and codeOf are
 * the two directions and share the marker and the keyword functions, so a change to one must be
 * matched in the other. The picture file itself comes from a function installed at run time, and
 * until one is set no copy is made.
 */
#include "document/code_item.h"

namespace ramidoku {
namespace {

// Compared whole and case-sensitively: with a changed text here, codes in existing documents would
// count as plain pictures.
const QString kMarker = QStringLiteral("RAMIDOKU-CODE 1");

CodeCopyWriter codeCopyWriter = nullptr;

} // namespace

const QList<CodeKind>& codeKinds()
{
    // codeKindFromKeyword searches this list, so a kind left out of it could be stored by setCode
    // but not read back.
    static const QList<CodeKind> all{CodeKind::Qr,  CodeKind::Jan13, CodeKind::Jan8,  CodeKind::Code128,
                                     CodeKind::Nw7, CodeKind::Itf,   CodeKind::Postal};
    return all;
}

QString codeKindKeyword(CodeKind kind)
{
    switch (kind) {
    case CodeKind::Qr:
        return QStringLiteral("qr");
    case CodeKind::Jan13:
        return QStringLiteral("jan13");
    case CodeKind::Jan8:
        return QStringLiteral("jan8");
    case CodeKind::Code128:
        return QStringLiteral("code128");
    case CodeKind::Nw7:
        return QStringLiteral("nw7");
    case CodeKind::Itf:
        return QStringLiteral("itf");
    case CodeKind::Postal:
        return QStringLiteral("postal");
    }
    return QString();
}

std::optional<CodeKind> codeKindFromKeyword(const QString& keyword)
{
    // Spaces around the keyword and its case are ignored: " QR " finds "qr".
    for (CodeKind k : codeKinds())
        if (codeKindKeyword(k) == keyword.trimmed().toLower())
            return k;
    return std::nullopt;
}

QString codeKindCaption(CodeKind kind)
{
    switch (kind) {
    case CodeKind::Qr:
        return QStringLiteral("QRコード");
    case CodeKind::Jan13:
        return QStringLiteral("JAN-13");
    case CodeKind::Jan8:
        return QStringLiteral("JAN-8");
    case CodeKind::Code128:
        return QStringLiteral("Code 128");
    case CodeKind::Nw7:
        return QStringLiteral("NW-7");
    case CodeKind::Itf:
        return QStringLiteral("ITF");
    case CodeKind::Postal:
        return QStringLiteral("カスタマバーコード");
    }
    return QString();
}

bool isCodeItem(const LayoutItem& it) { return it.is(ItemKind::Picture) && it.spare()[0] == kMarker; }

std::optional<CodeSpec> codeOf(const LayoutItem& it)
{
    if (!isCodeItem(it))
        return std::nullopt;
    const std::optional<CodeKind> kind = codeKindFromKeyword(it.spare()[1]);
    if (!kind)
        return std::nullopt;
    CodeSpec c;
    c.kind = *kind;
    c.content = it.spare()[2];
    bool ok = false;
    const int frame = it.spare()[3].toInt(&ok);
    // The range is checked before the cast, so "40000" gives 0 instead of a wrapped number; "3"
    // gives 3.
    c.sourceFrame = ok && frame > 0 && frame <= 32767 ? int16_t(frame) : int16_t(0);
    return c;
}

void setCode(LayoutItem& it, const CodeSpec& code, const QString& copy)
{
    it.kind = int16_t(ItemKind::Picture);
    it.text = copy;
    it.editSpare()[0] = kMarker;
    it.editSpare()[1] = codeKindKeyword(code.kind);
    it.editSpare()[2] = code.content;
    // Frame 0 is stored as an empty string, which codeOf fails to convert and so reads as 0 again.
    it.editSpare()[3] = code.sourceFrame > 0 ? QString::number(code.sourceFrame) : QString();
}

void setCodeCopyWriter(CodeCopyWriter writer) { codeCopyWriter = writer; }

QString writeCodeCopyFor(const LayoutItem& it, const QString& folder)
{
    // On an empty result copyPictures leaves the item's old path in place.
    return codeCopyWriter && isCodeItem(it) ? codeCopyWriter(it, folder) : QString();
}

} // namespace ramidoku
