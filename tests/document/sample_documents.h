/*
 * Builds the items and documents that the tests encode, list and compare. fullDocument() joins the
 * results of charItem(), fullItem() and tableItem() in one page and fills the page-wide settings,
 * while variantOfType() supplies typed values throughout. The values are part of what the tests
 * expect: the listing test spells out fullItem(0), and a codec test compares bytes built from
 * fullDocument() with a stored file, so changing a literal here means updating those too.
 */
#pragma once
// Documents with every field set, for tests that must notice a field lost or moved.
#include "document/layout_document.h"

namespace ramidoku::testing {

// Fills only the member that the type uses: intValue, realValue or text. The seed keeps
// neighbouring values of one type apart, except for Boolean and Byte, which ignore it. A type
// without a case, such as Null, gets its type code and no value.
inline RecVariant variantOfType(int16_t type, int seed)
{
    RecVariant v;
    v.type = type;
    switch (type) {
    case RecVariant::Int16:
        v.intValue = -1234 + seed;
        break;
    case RecVariant::Int32:
        v.intValue = 1234567 + seed;
        break;
    case RecVariant::Single:
        // Exact in single precision for the seeds used here, such as 2970 giving 2971.5, so a
        // round trip can be compared with ==.
        v.realValue = 1.5 + seed;
        break;
    case RecVariant::Double:
    case RecVariant::Date:
        v.realValue = 3.25 + seed;
        break;
    case RecVariant::Currency:
        v.intValue = 123450000LL + seed;
        break;
    case RecVariant::Boolean:
        v.intValue = -1;
        break;
    case RecVariant::Byte:
        // Above 127, so reading it as a signed byte would give -56 and be noticed.
        v.intValue = 200;
        break;
    case RecVariant::String:
        v.text = QStringLiteral("自動%1").arg(seed);
        break;
    default:
        break;
    }
    return v;
}

// A figure (or any other kind) in a box, made by the user (not a table cell).
inline LayoutItem figureItem(ItemKind kind, int x, int y, int w, int h)
{
    LayoutItem it;
    it.kind = int16_t(kind);
    it.x = x;
    it.y = y;
    it.w = w;
    it.h = h;
    it.ownerTable = -1;
    return it;
}

// ch is a string because one character may need a surrogate pair or a variation selector. The
// record tests also search the encoded bytes for the 自動 set below, so its value matters to them.
inline LayoutItem charItem(const QString& ch, int32_t x, int32_t y)
{
    LayoutItem it;
    it.kind = int16_t(ItemKind::Char);
    it.text = ch;
    it.fontName = QStringLiteral("ＭＳ 明朝");
    it.x = x;
    it.y = y;
    it.w = 300;
    it.h = 300;
    it.ownerTable = -1;
    it.setLineCountSpec(RecVariant::fromString(QStringLiteral("自動")));
    it.setSizeSpec(RecVariant::fromString(QStringLiteral("自動")));
    return it;
}

// The seed changes only x, y and the two variants; seed 1 gives x = 11 and y = -21. The other
// fields are the same for every seed.
inline LayoutItem fullItem(int seed)
{
    LayoutItem it;
    it.x = 10 + seed;
    it.y = -20 - seed;
    it.w = 3000;
    it.h = 4000;
    it.rotation = 45;
    it.vertical = 1;
    it.text = QStringLiteral("龍");
    it.fontName = QStringLiteral("ＭＳ Ｐゴシック");
    it.fontStyle = 3;
    it.color = 0x00FF8040;
    it.outlined = 1;
    it.selected = 0;
    it.kind = int16_t(ItemKind::Sector);
    it.editShape().lineColor = 0x123456;
    it.editShape().lineWidth = 7;
    it.editShape().lineStyle = 2;
    it.editShape().drawMode = 80;
    it.editShape().fillStyle = 5;
    it.editShape().fillColor = 0x654321;
    it.editShape().cornerRadius = 30;
    it.editShape().polyMode = 1;
    it.editShape().clipShape = 3;
    it.editShape().pictureFrameWidth = 2;
    it.editShape().shadowSize = 9;
    it.editShape().crop = {1, 2, 3, 4};
    // Empty strings between filled ones show whether each entry keeps its position.
    it.editShape().options
        = {QStringLiteral("1"), QString(), QStringLiteral("opt"), QString(), QString(), QStringLiteral("最後")};
    it.editShape().scale = {100, 90};
    it.setAngles(0.5f, 3.25f);
    it.frameNo = 2;
    it.upright = 1;
    // The two specs hold different variant types, so swapping them shows: seed 0 gives the text
    // 自動0 here and the number -1234 for the size.
    it.setLineCountSpec(variantOfType(RecVariant::String, seed));
    it.setSizeSpec(variantOfType(RecVariant::Int16, seed));
    it.charSpacing = 10;
    it.lineSpacing = 20;
    it.tinted = 1;
    it.printMark = 12345;
    it.reliefId = 10020;
    it.setMark({1, QStringLiteral("印1"), QStringLiteral("印2")});
    it.editSpare() = {QStringLiteral("a"), QString(), QString(), QString(), QString(), QStringLiteral("予備")};
    it.ownerTable = -1;
    return it;
}

inline LayoutItem tableItem(int16_t tableNo)
{
    LayoutItem it;
    it.kind = int16_t(ItemKind::Table);
    it.ownerTable = -1;
    // A reference into the item's own block, so the assignments below change the item that is
    // returned.
    TableBlock& t = it.editTable();
    t.colCount = 3;
    t.rowCount = 2;
    t.colWidth = 40;
    t.rowHeight = 20;
    t.lineWidth = 1;
    t.outerLineWidth = 5;
    t.align = QStringLiteral("右寄せ");
    t.rowMargin = 100;
    t.fontSize = 12.0f;
    t.textColor = 0x0000FF;
    t.charSpacing = 10;
    t.columns[1].colAlign = QStringLiteral("中央");
    t.columns[1].colBold = 1;
    // A high index, like row 81 below, catches code that handles only the first few entries.
    t.columns[31].colPos = 77;
    t.rows[1].rowAlign = QStringLiteral("左寄せ");
    t.rows[81].rowHeight = 33;
    t.rows[2].extraLines = 2;
    t.rows[3].lineCells.dims = {{2, 0}};
    t.rows[3].lineCells.setElements({variantOfType(RecVariant::Double, 1), variantOfType(RecVariant::Byte, 0)});
    t.dataText = QStringLiteral("氏名、よみ\r\n山田、やまだ\r\n");
    t.editIndex = -1;
    t.tableNo = tableNo;
    // The first number of each pair is a count, and the counts multiply to the number of elements
    // set: 2 x 1 = 2 here.
    t.cells.dims = {{2, 1}, {1, 0}};
    t.cells.setElements({variantOfType(RecVariant::Currency, 0), variantOfType(RecVariant::Null, 0)});
    t.fillColor = 0xFFFFFF;
    t.colMargin = 2;
    t.lineColor = 1;
    t.outerLineColor = 2;
    t.hLinesOnly = 1;
    t.outerHLinesOnly = 1;
    t.rowFillColor = 0xEEEEEE;
    t.rowFillStart = 3;
    t.rowFillStep = 1;
    t.rowFillOn = 1;
    t.fontName = QStringLiteral("MSゴシック");
    t.textBold = 1;
    t.textItalic = 1;
    t.styleName = QStringLiteral("青の表");
    t.delimiter = 2;
    return it;
}

inline LayoutDocument fullDocument()
{
    LayoutDocument d;
    d.VersionText = QStringLiteral("14.00");
    d.Wording = QStringLiteral("株式会社ラミドク\r\n代表取締役　山田太郎");
    d.Items = {charItem(QStringLiteral("株"), 100, 200), fullItem(1), tableItem(4),
               charItem(QStringLiteral("A"), 400, 200)};
    d.PaperIndex = 10;
    d.PaperWidthMm = 210;
    d.PaperHeightMm = 297;
    d.FrameCount = 3;
    d.Printer.colorMode = 1;
    d.Printer.copies = 2;
    d.Printer.deviceName = QStringLiteral("事務所のプリンタ");
    d.Printer.orientation = 2;
    d.Printer.printQuality = 600;
    d.Printer.zoom = 95;
    d.Printer.paperSizeCorrection = 0;
    // The second argument is a seed, not the value stored: 9 gives -1225, 2100 gives 1236667 and
    // 2970 gives 2971.5.
    d.Printer.paperSize = variantOfType(RecVariant::Int16, 9);
    d.Printer.paperWidth = variantOfType(RecVariant::Int32, 2100);
    d.Printer.paperHeight = variantOfType(RecVariant::Single, 2970);
    d.Printer.upsideDown = 1;
    d.Printer.mirror = 1;
    d.LayoutAreaHeight = 612;
    const int16_t types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 17};
    // Cycles through the 11 type codes, so param 11 starts again at code 0. Passing i as the seed
    // keeps most repeats of a type different.
    for (int i = 0; i < 51; ++i)
        d.Engrave.params[i] = variantOfType(types[i % 11], i);
    d.Engrave.machineName = QStringLiteral("彫刻機");
    d.Engrave.turn90 = 1;
    d.Engrave.turn180 = 0;
    d.Engrave.mirror = 1;
    d.Engrave.portName = QStringLiteral("COM1");
    d.Engrave.outerFrame = 1;
    d.Engrave.outside = 1;
    d.Engrave.engList = DynArray<int32_t>::of({7, -8, 9});
    d.Engrave.options = {1, 2, 3, 4, 5, 255};
    // Each field has its own number, so two exchanged fields do not compare equal.
    d.Seal = {1, 2, 3, 4, 5, 6, 7, 8};
    d.Grid = {1, 10, 0x00C0C0C0, 0x00808080, 1};
    d.PaperColour = 0x00E0FFFF;
    d.DocSpare = {QString(), QStringLiteral("x"), QString(), QString(), QString(), QStringLiteral("末")};
    return d;
}

} // namespace ramidoku::testing
