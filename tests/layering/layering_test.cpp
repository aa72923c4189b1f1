// The layer map of the source tree, checked: a file includes only from its own
// folder and the folders its layer may use. The map here is the one
// docs/ARCHITECTURE.md draws; a new folder takes its place in both.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// From the bottom up: a folder may include itself, every folder before it
// when `below`, and the folders of `also`.
struct Layer {
    const char* folder;
    bool below = true;
    QStringList also = {};
};

const QList<Layer>& layers()
{
    static const QList<Layer> map{
        {"charcode"},
        // Workbooks read into sheets of cells: Qt Core and their own libraries only.
        {"workbook", false, {QStringLiteral("charcode")}},
        // The ports; their real implementations need nothing above.
        {"platform", false, {QStringLiteral("charcode")}},
        {"document"},
        {"app"},
        {"crest"},
        {"paint"},
        {"text"},
        {"canvas"},
        {"relief"},
        {"cutter"},
        // The PDF rewriter: Qt Core and zlib only.
        {"pdf", false},
        {"platform/cups", false, {QStringLiteral("charcode"), QStringLiteral("platform")}},
        {"print"},
        {"batch"},
        {"sheets"},
        // The command line never reaches the widgets.
        {"cli"},
        {"tools"},
        {"ui/widgets"},
        {"ui/dialogs"},
        // The window and its menus are one layer: the window puts the menus on
        // its bar, and each menu works over the window's public side.
        {"ui/main_window", true, {QStringLiteral("ui/menus")}},
        {"ui/menus"},
        {"ui"},
    };
    return map;
}

int layerIndex(const QString& folder)
{
    for (int i = 0; i < layers().size(); ++i)
        if (folder == QLatin1String(layers()[i].folder))
            return i;
    return -1;
}

// The folder of the tree a path inside it belongs to: the longest layer folder
// it starts with ("platform/cups/cups_ppd.h" → "platform/cups").
QString folderOf(const QString& path)
{
    QString best;
    for (const Layer& l : layers()) {
        const QString f = QLatin1String(l.folder);
        if (path.startsWith(f + u'/') && f.size() > best.size())
            best = f;
    }
    return best;
}

bool mayInclude(const QString& from, const QString& to)
{
    const int a = layerIndex(from), b = layerIndex(to);
    const Layer& layer = layers()[a];
    return from == to || (layer.below && b < a) || layer.also.contains(to);
}

// Every include of the tree under `src` that its layer may not use, as
// "file: include", and every folder the map does not know.
QStringList layeringViolations(const QString& src)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
    QStringList out;
    QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = QDir(src).relativeFilePath(file);
        const QString from = folderOf(rel);
        if (from.isEmpty()) {
            out << rel + QStringLiteral(": a folder the layer map does not know");
            continue;
        }
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QRegularExpressionMatch m = include.match(QString::fromUtf8(line));
            if (!m.hasMatch())
                continue;
            const QString to = folderOf(m.captured(1));
            // Includes beside the file ("cp932_table.h") and of other trees
            // (the generated headers) are not the map's.
            if (to.isEmpty())
                continue;
            if (!mayInclude(from, to))
                out << rel + QStringLiteral(": ") + m.captured(1);
        }
    }
    out.sort();
    return out;
}

TEST(Layering, EveryIncludeIsOneItsLayerMayUse)
{
    const QStringList violations = layeringViolations(QStringLiteral(RAMIDOKU_SOURCE_DIR "/src"));
    EXPECT_TRUE(violations.isEmpty()) << violations.join(u'\n').toStdString();
}

// The check itself: an include that points upward, a dialog reaching for the
// main window, the PDF rewriter reaching for the document and a folder nobody
// placed are each found; what the map allows is not.
TEST(Layering, AnUpwardIncludeIsFound)
{
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const auto put = [&](const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(tree.filePath(path)).path());
        QFile f(tree.filePath(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    put(QStringLiteral("document/a.cpp"),
        "#include \"document/a.h\"\n#include \"charcode/cp932.h\"\n#include \"ui/main_window/frm_zel.h\"\n");
    put(QStringLiteral("ui/dialogs/frm_x.cpp"),
        "#include \"sheets/tag_sheet.h\"\n#include \"ui/main_window/frm_zel.h\"\n");
    put(QStringLiteral("ui/menus/x_menu.cpp"),
        "#include \"ui/main_window/frm_zel.h\"\n#include \"ui/dialogs/frm_x.h\"\n");
    put(QStringLiteral("ui/main_window/frm_zel.cpp"), "#include \"ui/menus/x_menu.h\"\n");
    put(QStringLiteral("pdf/pdf_x.cpp"), "#include \"pdf/pdf_syntax.h\"\n#include \"document/layout_document.h\"\n");
    put(QStringLiteral("platform/cups/c.cpp"), "#include \"platform/prompter.h\"\n#include \"print/print_job.h\"\n");
    put(QStringLiteral("newpart/n.cpp"), "#include \"document/a.h\"\n");
    EXPECT_EQ(layeringViolations(tree.path()),
              (QStringList{QStringLiteral("document/a.cpp: ui/main_window/frm_zel.h"),
                           QStringLiteral("newpart/n.cpp: a folder the layer map does not know"),
                           QStringLiteral("pdf/pdf_x.cpp: document/layout_document.h"),
                           QStringLiteral("platform/cups/c.cpp: print/print_job.h"),
                           QStringLiteral("ui/dialogs/frm_x.cpp: ui/main_window/frm_zel.h")}));
}

// Every row of the glossary names a file that exists and holds the name, and a
// test that exists.
TEST(Glossary, EveryNameResolvesToItsFile)
{
    QFile f(QStringLiteral(RAMIDOKU_SOURCE_DIR "/docs/GLOSSARY.md"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    static const QRegularExpression row(QStringLiteral("^\\| `([^`]+)` \\|.*\\| ([^ |]+) \\| ([^ |]+) \\|$"));
    int rows = 0;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QRegularExpressionMatch m = row.match(line);
        if (!m.hasMatch())
            continue;
        ++rows;
        const QString name = m.captured(1);
        QFile file(QStringLiteral(RAMIDOKU_SOURCE_DIR "/") + m.captured(2));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly))
            << name.toStdString() << ": no file " << m.captured(2).toStdString();
        EXPECT_TRUE(QString::fromUtf8(file.readAll())
                        .contains(QRegularExpression(QStringLiteral("\\b") + name + QStringLiteral("\\b"))))
            << name.toStdString() << " is not in " << m.captured(2).toStdString();
        EXPECT_TRUE(QFile::exists(QStringLiteral(RAMIDOKU_SOURCE_DIR "/") + m.captured(3)))
            << name.toStdString() << ": no test " << m.captured(3).toStdString();
    }
    EXPECT_GT(rows, 40);
}

} // namespace
