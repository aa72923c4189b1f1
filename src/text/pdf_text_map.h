#pragma once
// What each glyph drawn into a PDF was drawn for. The PDF engine writes each
// face's glyphs as numbers in the order it first meets them, and tells a
// reader what they say by looking each glyph up backwards in the face's
// character map: the first character that gives the glyph. That is the Kangxi
// radical ⼭ (U+2F2D) for 山 in faces that map both to one glyph, and nothing at
// all for a vertical form (、。「」ー) or a variant glyph (葛󠄂), which no
// character gives. So while a PDF is drawn, every glyph is noted here with the
// characters of its item, face by face in the engine's order, and the finished
// file's text maps are written from these notes (print/pdf_text).
#include <QHash>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QString>

namespace ramidoku {

class PdfTextMap {
public:
    struct Face {
        QByteArray postscriptName; // as the engine names the font (/BaseFont)
        QRawFont font; // to check the engine's own map against
        QList<quint32> glyphs; // in the order first drawn
        QStringList texts; // the characters each was first drawn for
        QHash<quint32, qsizetype> index;
    };

    // Notes `glyph` of `font`, drawn for `text`.
    void record(const QRawFont& font, quint32 glyph, const QString& text);
    // The faces noted, by PostScript name.
    const QHash<QByteArray, Face>& faces() const { return faces_; }

    // The map being kept for what `p` paints on, if any.
    static PdfTextMap* of(const QPainter& p);

    // Whether an outlined character's glyph goes under its outline unseen, so
    // that the file reads as its words. Only for PDF files: a print job's PDF
    // may go to a cutting machine's driver, which would cut the glyph too.
    bool outlinesAsText = false;

private:
    QHash<QByteArray, Face> faces_;
    QHash<QString, QByteArray> names_; // PostScript name by family and style
};

// Keeps a map for everything painted on `device` while it lives.
class PdfTextRecording {
public:
    explicit PdfTextRecording(const QPaintDevice* device, bool outlinesAsText = false);
    ~PdfTextRecording();
    PdfTextRecording(const PdfTextRecording&) = delete;
    PdfTextRecording& operator=(const PdfTextRecording&) = delete;
    const PdfTextMap& map() const { return map_; }

private:
    const QPaintDevice* device_;
    PdfTextMap map_;
};

// The PostScript name of a face (name 6 of its naming table), as PDF engines
// name the fonts they embed.
QByteArray postscriptNameOf(const QRawFont& font);

} // namespace ramidoku
