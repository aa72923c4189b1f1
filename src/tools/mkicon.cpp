// Draws the program's icon: a wooden nameplate with a name set down it, the
// kind of plate the program makes. One drawing gives both the scalable SVG and
// the PNG sizes of the hicolor theme, so they can never disagree; the PNGs are
// painted from the shapes at each size, not scaled down from a large picture.
//
//   ramidoku-mkicon HICOLOR_FOLDER
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <QTextStream>

namespace {

// Side of the square drawing area in drawing units. svg() writes the same 256 as literal text in
// its width, height and viewBox, so a change here has to be made there too.
constexpr double kCanvas = 256.0;
// Spans 58 to 198 across and 10 to 246 down, centred on 128 both ways. The shadow, moved by 5,
// reaches 203 and 251 and so stays inside the canvas.
const QRectF kPlate(58, 10, 140, 236);
constexpr double kCorner = 16;
constexpr double kRim = 7;
const QColor kRimColour(0x5a, 0x36, 0x1c);
const QColor kWoodLight(0xf0, 0xd6, 0xa4);
const QColor kWoodDark(0xd2, 0xa4, 0x62);
const QColor kInk(0x1c, 0x14, 0x10);
const QColor kShadow(0, 0, 0, 60);
// The face's strokes are thin for a plate seen across a room, and vanish at
// the small sizes: the characters get a rim of ink of this width.
constexpr double kInkRim = 6;

// The name, one character under the other as on a doorplate.
QPainterPath nameOutline()
{
    // Needs the QGuiApplication to exist, since fonts are looked up through it. At 100 pixels the
    // outlines come out in the units of the canvas.
    QRawFont font = QRawFont::fromFont(QFont(QStringLiteral("IPAexMincho")));
    font.setPixelSize(100);
    QPainterPath name;
    // Overlapping contours stay filled instead of cutting holes in each other. svg() states the
    // same rule as fill-rule "nonzero".
    name.setFillRule(Qt::WindingFill);
    const QString characters = QStringLiteral("山田");
    for (int i = 0; i < characters.size(); ++i) {
        const QList<quint32> glyphs = font.glyphIndexesForString(characters.mid(i, 1));
        if (glyphs.isEmpty())
            continue;
        QPainterPath glyph = font.pathForGlyph(glyphs.first());
        const QRectF box = glyph.boundingRect();
        // Centred across the plate, the two characters sharing its height.
        const QPointF centre(kPlate.center().x(), kPlate.top() + kPlate.height() * (0.28 + 0.44 * i));
        // Aligns the middle of the glyph's drawn shape, not its advance or baseline, with the
        // centre. The centres lie at heights 76.08 and 179.92, equally far from the plate's middle
        // at 128.
        name.addPath(glyph.translated(centre - box.center()));
    }
    return name;
}

// Runs from corner to corner of the whole plate although it fills only the part inside the rim.
// svg() repeats these end points and colours.
QLinearGradient wood()
{
    QLinearGradient g(kPlate.topLeft(), kPlate.bottomRight());
    g.setColorAt(0, kWoodLight);
    g.setColorAt(1, kWoodDark);
    return g;
}

QPainterPath roundedRect(const QRectF& r, double radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

// Paints from back to front, each shape covering part of the last, so the order matters: the rim
// is what the smaller wood rectangle leaves visible. svg() repeats the same shapes, offsets and
// radii, and a change to one must be made in the other.
void paint(QPainter& p, const QPainterPath& name)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kShadow);
    p.drawPath(roundedRect(kPlate.translated(5, 5), kCorner));
    p.setBrush(kRimColour);
    p.drawPath(roundedRect(kPlate, kCorner));
    p.setBrush(wood());
    // The wood is 126 by 222 with a corner radius of 12.5.
    p.drawPath(roundedRect(kPlate.adjusted(kRim, kRim, -kRim, -kRim), kCorner - kRim / 2));
    p.setBrush(kInk);
    // The pen is centred on the outline, so a width of 6 thickens a stroke by 3 on each side. It
    // scales with the painter: in the 16-pixel icon it is 0.375 pixels wide.
    p.setPen(QPen(kInk, kInkRim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(name);
}

QString svgPathData(const QPainterPath& path)
{
    QString d;
    QTextStream s(&d);
    // Five significant digits, not five decimals: 123.456 is written as 123.46.
    s.setRealNumberPrecision(5);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            s << 'M' << e.x << ',' << e.y;
            break;
        case QPainterPath::LineToElement:
            s << 'L' << e.x << ',' << e.y;
            break;
        case QPainterPath::CurveToElement: {
            // Qt stores a cubic curve as three elements: the first control point, then the second
            // and the end point as data elements. All three are written at once and the two extra
            // ones skipped, so the data case below has nothing to write.
            const auto c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            s << 'C' << e.x << ',' << e.y << ' ' << c2.x << ',' << c2.y << ' ' << end.x << ',' << end.y;
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d;
}

// Leaves out the alpha, which is why svg() writes the shadow's opacity separately: 60 of 255,
// about 0.235.
QString svgColour(const QColor& c) { return c.name(QColor::HexRgb); }

QByteArray svg(const QPainterPath& name)
{
    QString out;
    QTextStream s(&out);
    const QRectF inner = kPlate.adjusted(kRim, kRim, -kRim, -kRim);
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!-- ラミドク: a wooden nameplate with a name set down it -->\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
      << "  <defs>\n"
      << "    <linearGradient id=\"wood\" gradientUnits=\"userSpaceOnUse\" x1=\"" << kPlate.left() << "\" y1=\""
      << kPlate.top() << "\" x2=\"" << kPlate.right() << "\" y2=\"" << kPlate.bottom() << "\">\n"
      << "      <stop offset=\"0\" stop-color=\"" << svgColour(kWoodLight) << "\"/>\n"
      << "      <stop offset=\"1\" stop-color=\"" << svgColour(kWoodDark) << "\"/>\n"
      << "    </linearGradient>\n"
      << "  </defs>\n"
      << "  <rect x=\"" << kPlate.left() + 5 << "\" y=\"" << kPlate.top() + 5 << "\" width=\"" << kPlate.width()
      << "\" height=\"" << kPlate.height() << "\" rx=\"" << kCorner << "\" fill=\"#000000\" fill-opacity=\""
      << kShadow.alphaF() << "\"/>\n"
      << "  <rect x=\"" << kPlate.left() << "\" y=\"" << kPlate.top() << "\" width=\"" << kPlate.width()
      << "\" height=\"" << kPlate.height() << "\" rx=\"" << kCorner << "\" fill=\"" << svgColour(kRimColour) << "\"/>\n"
      << "  <rect x=\"" << inner.left() << "\" y=\"" << inner.top() << "\" width=\"" << inner.width() << "\" height=\""
      << inner.height() << "\" rx=\"" << kCorner - kRim / 2 << "\" fill=\"url(#wood)\"/>\n"
      << "  <path fill=\"" << svgColour(kInk) << "\" fill-rule=\"nonzero\" stroke=\"" << svgColour(kInk)
      << "\" stroke-width=\"" << kInkRim << "\" stroke-linejoin=\"round\" d=\"" << svgPathData(name) << "\"/>\n"
      << "</svg>\n";
    return out.toUtf8();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // Everything before the last slash is the folder: "a/b/c.svg" gives "a/b". If it cannot be
    // created, opening the file fails and reports it.
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which chooses its platform plugin when constructed.
    // Offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().size() != 2) {
        err << "usage: ramidoku-mkicon HICOLOR_FOLDER\n";
        return 1;
    }
    const QString root = QDir::cleanPath(app.arguments().at(1));
    const QPainterPath name = nameOutline();
    if (name.isEmpty()) {
        err << "ramidoku-mkicon: the IPAex Mincho face is not installed\n";
        return 2;
    }
    if (!writeFile(root + QStringLiteral("/scalable/apps/ramidoku.svg"), svg(name))) {
        err << "ramidoku-mkicon: cannot write the SVG into " << root << '\n';
        return 2;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before painting.
        img.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved.
            QPainter p(&img);
            // Maps the canvas onto the image: for size 16 the factor is 0.0625 and the plate is
            // 8.75 pixels wide.
            p.scale(size / kCanvas, size / kCanvas);
            paint(p, name);
        }
        // One arg() fills both places, so 48 gives "/48x48/apps".
        const QString dir = root + QStringLiteral("/%1x%1/apps").arg(size);
        QDir().mkpath(dir);
        if (!img.save(dir + QStringLiteral("/ramidoku.png"))) {
            err << "ramidoku-mkicon: cannot write " << dir << "/ramidoku.png\n";
            return 2;
        }
    }
    return 0;
}
