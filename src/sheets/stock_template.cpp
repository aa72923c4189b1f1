/*
 * Writes stocks as a label template XML document and saves a user's own sheet as one such file.
 * saveUserStock is the full path: userStockProblem must find nothing wrong, the folder is made,
 * and the trimmed sheet goes through stockTemplatesXml to a file named by userStockFileName.
 * stockTemplatesXml itself checks nothing and takes a list of any length, so a caller using it
 * directly answers for the figures. Messages for the user are in Japanese, and an empty one means
 * there is no problem.
 */
#include "sheets/stock_template.h"

#include "document/atomic_file.h"

#include <QDir>
#include <QXmlStreamWriter>
#include <cmath>

namespace ramidoku {
namespace {

// A length to a hundredth of a millimetre, as short as it goes ("14mm", "42.3mm").
QString mm(double v)
{
    // Two decimals are always printed, so the trimming stops at the point at the latest: 42.30
    // becomes "42.3", while 10.00 becomes "10." and then "10", keeping its own zero.
    QString t = QString::number(std::round(v * 100) / 100, 'f', 2);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t + QStringLiteral("mm");
}

void writeSheet(QXmlStreamWriter& xml, const LabelStock& s)
{
    xml.writeStartElement(QStringLiteral("Template"));
    xml.writeAttribute(QStringLiteral("brand"), s.maker);
    xml.writeAttribute(QStringLiteral("part"), s.part);
    // The measured size decides, not paperName. Upright A4 goes by name alone; anything else, A4
    // across included, carries its width and height, as "297mm" and "210mm".
    const bool a4 = std::abs(s.paperWidthMm - 210) < 0.05 && std::abs(s.paperHeightMm - 297) < 0.05;
    if (a4) {
        xml.writeAttribute(QStringLiteral("size"), QStringLiteral("A4"));
    } else {
        xml.writeAttribute(QStringLiteral("size"), QStringLiteral("Other"));
        xml.writeAttribute(QStringLiteral("width"), mm(s.paperWidthMm));
        xml.writeAttribute(QStringLiteral("height"), mm(s.paperHeightMm));
    }
    xml.writeAttribute(QStringLiteral("_description"), s.description);
    // Attributes written after an empty element still belong to it until the next element starts,
    // so "category" lands on Meta.
    xml.writeEmptyElement(QStringLiteral("Meta"));
    xml.writeAttribute(QStringLiteral("category"), QStringLiteral("label"));
    // Each case opens the label element and leaves it open, so that the layouts written afterwards
    // nest inside it.
    switch (s.shape) {
    case LabelStock::Shape::Round:
    case LabelStock::Shape::Cd:
        xml.writeStartElement(s.shape == LabelStock::Shape::Cd ? QStringLiteral("Label-cd")
                                                               : QStringLiteral("Label-round"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("0"));
        // The radius comes from the width alone, as a round label's box is square: 42.3 mm across
        // gives "21.15mm".
        xml.writeAttribute(QStringLiteral("radius"), mm(s.labelWidthMm / 2));
        break;
    case LabelStock::Shape::Ellipse:
    case LabelStock::Shape::Rectangle:
        xml.writeStartElement(s.shape == LabelStock::Shape::Ellipse ? QStringLiteral("Label-ellipse")
                                                                    : QStringLiteral("Label-rectangle"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("width"), mm(s.labelWidthMm));
        xml.writeAttribute(QStringLiteral("height"), mm(s.labelHeightMm));
        xml.writeAttribute(QStringLiteral("round"), QStringLiteral("0mm"));
        break;
    }
    for (const StockLayout& l : s.layouts) {
        xml.writeEmptyElement(QStringLiteral("Layout"));
        xml.writeAttribute(QStringLiteral("nx"), QString::number(l.nx));
        xml.writeAttribute(QStringLiteral("ny"), QString::number(l.ny));
        xml.writeAttribute(QStringLiteral("x0"), mm(l.x0));
        xml.writeAttribute(QStringLiteral("y0"), mm(l.y0));
        xml.writeAttribute(QStringLiteral("dx"), mm(l.dx));
        xml.writeAttribute(QStringLiteral("dy"), mm(l.dy));
    }
    xml.writeEndElement(); // the label
    xml.writeEndElement(); // Template
}

} // namespace

// An empty `sheets` still gives a well-formed document with an empty root element.
QByteArray stockTemplatesXml(const QList<LabelStock>& sheets, const QString& comment)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    if (!comment.isEmpty()) {
        // "--" cannot stand inside a comment.
        QString c = comment;
        c.replace(QStringLiteral("--"), QStringLiteral("- -"));
        // The line breaks also keep a comment that ends in "-" apart from the closing mark.
        xml.writeComment(u'\n' + c + u'\n');
    }
    xml.writeStartElement(QStringLiteral("Glabels-templates"));
    for (const LabelStock& s : sheets)
        writeSheet(xml, s);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// Returns the first problem found. Names and sizes are tested before the grid, since the pitch and
// edge sums below need usable sizes.
QString userStockProblem(const LabelStock& s)
{
    if (s.maker.trimmed().isEmpty() || s.part.trimmed().isEmpty())
        return QStringLiteral("メーカー名と品番を入力してください。");
    // Written as a negated "greater than" so that NaN is refused along with zero and negative
    // sizes; "<= 0" would let NaN through.
    if (!(s.paperWidthMm > 0 && s.paperHeightMm > 0))
        return QStringLiteral("用紙の大きさを指定してください。");
    if (!(s.labelWidthMm > 0 && s.labelHeightMm > 0))
        return QStringLiteral("ラベルの幅と高さを入力してください。");
    if (s.layouts.isEmpty() || s.layouts.first().nx < 1 || s.layouts.first().ny < 1)
        return QStringLiteral("列数と行数は 1 以上にしてください。");
    // A hundredth of a millimetre to spare: the figures are typed to a tenth.
    constexpr double kSpare = 0.005;
    for (const StockLayout& l : s.layouts) {
        // A single column has no pitch to speak of, so its dx may be 0. With more, 91 mm labels at
        // a step of 90.9 mm are refused as overlapping, while 90.996 mm passes within kSpare.
        if (l.nx > 1 && l.dx < s.labelWidthMm - kSpare)
            return QStringLiteral("横のピッチ (%1 mm) がラベルの幅 (%2 mm) より小さく、ラベルが重なります。")
                .arg(l.dx, 0, 'g', 6)
                .arg(s.labelWidthMm, 0, 'g', 6);
        if (l.ny > 1 && l.dy < s.labelHeightMm - kSpare)
            return QStringLiteral("縦のピッチ (%1 mm) がラベルの高さ (%2 mm) より小さく、ラベルが重なります。")
                .arg(l.dy, 0, 'g', 6)
                .arg(s.labelHeightMm, 0, 'g', 6);
        // The far edge of the last label is nx - 1 steps plus one label width: 14 + 1 × 91 + 91 =
        // 196 mm fits on 210 mm. A third column would reach 287 mm and be reported as 77.0 mm
        // over.
        const double right = l.x0 + (l.nx - 1) * l.dx + s.labelWidthMm;
        const double bottom = l.y0 + (l.ny - 1) * l.dy + s.labelHeightMm;
        if (right > s.paperWidthMm + kSpare)
            return QStringLiteral("右端のラベルが用紙の幅 (%1 mm) を %2 mm はみ出します。")
                .arg(s.paperWidthMm, 0, 'g', 6)
                .arg(right - s.paperWidthMm, 0, 'f', 1);
        if (bottom > s.paperHeightMm + kSpare)
            return QStringLiteral("下端のラベルが用紙の高さ (%1 mm) を %2 mm はみ出します。")
                .arg(s.paperHeightMm, 0, 'g', 6)
                .arg(bottom - s.paperHeightMm, 0, 'f', 1);
    }
    // The general test for any stock runs last, so that the more specific messages above come
    // first.
    if (const QString why = implausibleStock(s); !why.isEmpty())
        return QStringLiteral("この用紙は使えません (%1)。").arg(why);
    return QString();
}

QString userStockFileName(const LabelStock& s)
{
    // Maker "Hisago" and part "OP 3010" give "user-Hisago_OP_3010.xml".
    QString name = s.maker.trimmed() + u'_' + s.part.trimmed();
    // Path separators, characters some file systems refuse, spaces and control characters become
    // "_", which also keeps the file directly in the stock folder. Japanese letters stay as they
    // are.
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>'
            || c == u'|' || c.isSpace() || c.category() == QChar::Other_Control)
            c = u'_';
    return QStringLiteral("user-") + name + QStringLiteral(".xml");
}

bool saveUserStock(const QString& stockFolder, const LabelStock& sheet, QString* error)
{
    // Checked before anything touches the disk, so a refused sheet leaves no folder behind.
    if (const QString why = userStockProblem(sheet); !why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    // mkpath makes missing parent folders too, and succeeds when the folder is already there.
    if (!QDir().mkpath(stockFolder)) {
        if (error)
            *error = QStringLiteral("%1 を作成できません。").arg(stockFolder);
        return false;
    }
    // The check above ignores spaces around maker and part, so they are trimmed here as well; the
    // names inside the file then agree with the file's own name.
    LabelStock s = sheet;
    s.maker = s.maker.trimmed();
    s.part = s.part.trimmed();
    // The path depends only on maker and part, so saving a sheet again under the same names goes
    // to the same file. The result and `error` come from the writer.
    return writeFileAtomically(QDir(stockFolder).filePath(userStockFileName(s)), stockTemplatesXml({s}), error);
}

} // namespace ramidoku
