// The picture widgets: the picture part of the settings dialog, the picture
// dialog "回転画像" and the picture edit panel.
#include "canvas/picture_files.h"
#include "ui/main_window/fra_gazou_edit.h"
#include "ui/main_window/main_window_tips.h"
#include "ui/dialogs/fra_gazou_settei.h"
#include "ui/dialogs/frm_gazou_kaiten.h"
#include "ui/dialogs/frm_zukei_set.h"
#include "support/fake_prompter.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

// Drives the picture widgets without a main window and compares captions, ticked choices and the
// values they hand back. The settings dialog tests start from pictureStyle(): the style goes in
// through the constructor, controls are changed, and SetZukeiParam writes the result over a second
// style. The edit panel test depends on environment variables, which it swaps for each case and
// puts back. The rotation test works on a picture in a temporary folder; its clicks have to be
// queued before run(), which returns only when the dialog is finished.
ShapeStyle pictureStyle()
{
    ShapeStyle s;
    s.clipShape = 3;
    // The outer frame choice is kept as text: "1" has to come up as optSotoWaku(1), and ticking
    // optSotoWaku(2) has to come back as "2".
    s.options[0] = QStringLiteral("1");
    s.shadowSize = 25;
    // The frame width (4) and the line width (5) differ on purpose: if the dialog mixed the two
    // fields up, the combo would show 5 or the line width would come back changed.
    s.pictureFrameWidth = 4;
    s.lineWidth = 5;
    return s;
}

} // namespace

TEST(FrmZukeiSetPicture, PictureModeShowsThePicturePartInsteadOfTheFigurePart)
{
    FakePrompter prompter;
    FrmZukeiSet dlg(pictureStyle(), ZukeiSetMode::Picture, prompter, true);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("写真 画像設定"));
    EXPECT_TRUE(dlg.fraZukeiSettei()->isHidden());
    EXPECT_TRUE(dlg.lblZukeiTitle()->isHidden());
    FraGazouSettei* g = dlg.fraGazouSettei();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->isHidden());
    EXPECT_TRUE(g->optClip(3)->isChecked());
    EXPECT_EQ(g->optClip(1)->text(), QStringLiteral("矩形"));
    EXPECT_EQ(g->optClip(2)->text(), QStringLiteral("丸矩形"));
    EXPECT_EQ(g->optClip(3)->text(), QStringLiteral("楕円"));
    EXPECT_TRUE(g->optSotoWaku(1)->isChecked());
    EXPECT_EQ(g->optSotoWaku(2)->text(), QStringLiteral("外枠をぼかす"));
    EXPECT_EQ(g->optSotoWaku(1)->toolTip(), QStringLiteral("画像の右側、下側に影を付ける"));
    EXPECT_EQ(g->findChild<QGroupBox*>(QStringLiteral("fraGazou"))->title(), QStringLiteral("切り抜き枠の形状"));
    EXPECT_EQ(g->findChild<QGroupBox*>(QStringLiteral("fraGazou"))->toolTip(),
              QStringLiteral("切り抜き枠の形状を設定。 "));
    EXPECT_EQ(g->sldKageSize()->value(), 25);
    EXPECT_EQ(g->sldKageSize()->toolTip(), QStringLiteral("影の大きさを設定する"));
    EXPECT_EQ(g->cboGazouWakuW()->currentText(), QStringLiteral("4"));
    EXPECT_EQ(g->cboGazouWakuW()->count(), 11);

    // Each of the four picture fields gets a value unlike its starting one (shape 3 to 2, frame
    // choice 1 to 2, shadow 25 to 60, width 4 to 0), so a field that is not written back shows up.
    g->optClip(2)->setChecked(true);
    g->optSotoWaku(2)->setChecked(true);
    g->sldKageSize()->setValue(60);
    g->cboGazouWakuW()->setCurrentIndex(0);
    // The target starts as the same style that was given to the dialog. What SetZukeiParam does
    // not own must survive in it, which the line width of 5 checks.
    ShapeStyle out = pictureStyle();
    dlg.SetZukeiParam(out);
    EXPECT_EQ(out.clipShape, 2);
    EXPECT_EQ(out.options[0], QStringLiteral("2"));
    EXPECT_EQ(out.shadowSize, 60);
    EXPECT_EQ(out.pictureFrameWidth, 0);
    EXPECT_EQ(out.lineWidth, 5);
}

TEST(FrmZukeiSetPicture, APictureWithoutAClipShapeCanTakeTheRectangle)
{
    FakePrompter prompter;
    ShapeStyle style = pictureStyle();
    // The buttons are numbered 1 to 3, so 0 matches none of them.
    style.clipShape = 0;
    FrmZukeiSet dlg(style, ZukeiSetMode::Picture, prompter, true);
    FraGazouSettei* g = dlg.fraGazouSettei();
    // Nothing is ticked for a shape the dialog does not offer...
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(g->optClip(i)->isChecked()) << i;
    // With no button ticked, writing back must not invent a shape: 0 goes in and 0 comes out.
    ShapeStyle kept = style;
    dlg.SetZukeiParam(kept);
    EXPECT_EQ(kept.clipShape, 0);
    // ...so "矩形" can be chosen, and it takes.
    g->optClip(1)->click();
    EXPECT_TRUE(g->optClip(1)->isChecked());
    ShapeStyle out = style;
    dlg.SetZukeiParam(out);
    EXPECT_EQ(out.clipShape, 1);
}

TEST(FrmZukeiSetPicture, InitialSettingsShowBothPartsAndFiguresOnlyTheirs)
{
    FakePrompter prompter;
    FrmZukeiSet init(pictureStyle(), ZukeiSetMode::InitialSettings, prompter, false);
    EXPECT_FALSE(init.fraZukeiSettei()->isHidden());
    EXPECT_FALSE(init.fraGazouSettei()->isHidden());
    // The last constructor argument is false here and the tool tip is empty; the first test passes
    // true and finds the text.
    EXPECT_TRUE(init.fraGazouSettei()->optSotoWaku(1)->toolTip().isEmpty());
    FrmZukeiSet figure(pictureStyle(), ZukeiSetMode::Figure, prompter, false);
    EXPECT_TRUE(figure.fraGazouSettei()->isHidden());
    // A figure's settings leave the picture fields alone.
    ShapeStyle out = pictureStyle();
    // The button is ticked although its part is hidden. Without this change the final check would
    // pass even if figure mode wrote the picture fields; with it, a clip shape of 1 would replace
    // the 3.
    figure.fraGazouSettei()->optClip(1)->setChecked(true);
    figure.SetZukeiParam(out);
    EXPECT_EQ(out.clipShape, 3);
}

TEST(FraGazouEdit, CaptionsAndCropButtons)
{
    // The paint button names the program this machine starts.
    const QByteArray saved = qgetenv("RAMIDOKU_PAINT");
    // The environment belongs to the whole process, so both values are kept to be put back for the
    // tests that run later.
    const QByteArray savedPath = qgetenv("PATH");
    // The cases cover a known program by bare name, a known one by full path (the folder is
    // dropped and the display name used), an unknown one whose name is shown as it stands, and an
    // empty setting. The last also needs a PATH without programs; otherwise a paint program
    // installed on the machine could supply the caption.
    const struct {
        const char* paint;
        const char* path;
        QString caption;
        QString tip;
    } cases[] = {
        {"pinta", nullptr, QStringLiteral("Pinta"), QStringLiteral("「Pinta」を起動し、より複雑な画像編集をする。")},
        {"/opt/paint/bin/kolourpaint", nullptr, QStringLiteral("KolourPaint"),
         QStringLiteral("「KolourPaint」を起動し、より複雑な画像編集をする。")},
        {"my-editor", nullptr, QStringLiteral("my-editor"),
         QStringLiteral("「my-editor」を起動し、より複雑な画像編集をする。")},
        {"", "/nonexistent-path-for-paint", QStringLiteral("ペイント"),
         QStringLiteral("画像編集のプログラムを起動し、より複雑な画像編集をする。")},
    };
    for (const auto& c : cases) {
        qputenv("RAMIDOKU_PAINT", c.paint);
        if (c.path)
            qputenv("PATH", c.path);
        QGroupBox box;
        // The frame is built anew for each case, after the environment is set, so the caption is
        // worked out from this case's values. The tool tip list below is asked for again for the
        // same reason.
        EXPECT_EQ(buildGazouEditFrame(&box, nullptr).cmdMsPaint->text(), c.caption) << c.paint;
        QString tip;
        for (const ToolTip& t : mainWindowToolTips())
            if (t.control == QStringLiteral("cmdMsPaint"))
                tip = t.text;
        EXPECT_EQ(tip, c.tip) << c.paint;
        // PATH is put back in each round, also when the case left it alone, so the round with an
        // empty search path cannot affect what follows.
        qputenv("PATH", savedPath);
    }
    qputenv("RAMIDOKU_PAINT", saved);
    QGroupBox frame;
    const GazouEditButtons b = buildGazouEditFrame(&frame, nullptr);
    EXPECT_EQ(b.cmdGazouTrim->text(), QStringLiteral("枠の形状、影"));
    // This has to stop the test on failure, because the lines below index the list up to 3.
    ASSERT_EQ(b.crop.size(), 4);
    EXPECT_EQ(b.crop[0]->text(), QStringLiteral("枠移動 （横）"));
    EXPECT_EQ(b.crop[1]->text(), QStringLiteral("枠移動 （縦）"));
    EXPECT_EQ(b.crop[2]->text(), QStringLiteral("枠サイズ （横）"));
    EXPECT_EQ(b.crop[3]->text(), QStringLiteral("枠サイズ （縦）"));
    // The object names do not count up with the list: entry 0 is cmdEdit_10 and entry 3 is
    // cmdEdit_7. Code that looks a button up by name must not derive the number from the position.
    EXPECT_EQ(b.crop[0]->objectName(), QStringLiteral("cmdEdit_10"));
    EXPECT_EQ(b.crop[3]->objectName(), QStringLiteral("cmdEdit_7"));
    for (QPushButton* c : b.crop)
        EXPECT_TRUE(c->isEnabled());
}

TEST(FrmGazouKaiten, ChoosesTurnsAndHandsBackTheTurnedCopy)
{
    QTemporaryDir dir;
    // Twice as wide as high, so a quarter turn is visible in the size alone: 64 × 32 becomes 32 ×
    // 64.
    QImage src(64, 32, QImage::Format_RGB32);
    src.fill(Qt::white);
    const QString file = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(src.save(file));
    FakePrompter prompter;
    prompter.fileAnswers = {file};
    const QString work = dir.filePath(QStringLiteral("GazouTmp"));
    FrmGazouKaiten dlg(prompter, dir.path(), work);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("回転画像"));
    EXPECT_EQ(dlg.cmdKaitenOK()->text(), QStringLiteral("O K"));
    EXPECT_EQ(dlg.cmdKaitenCancel()->text(), QStringLiteral("中 止"));

    QString result;
    // Queued before run(), because the dialog's event loop has to deliver it; a click placed after
    // run() would come too late.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(dlg.optRot(0)->isChecked());
        // The turned picture is 32 × 64, a ratio of 1 to 2, and the preview keeps it: 75 wide for
        // 150 high.
        EXPECT_EQ(dlg.picRot(1)->pixmap().size(), QSize(75, 150));
        // A click on the 90° preview chooses it; OK released with Shift gives the 1400 limit.
        QTest::mouseClick(dlg.picRot(1), Qt::LeftButton);
        EXPECT_TRUE(dlg.optRot(1)->isChecked());
        QTest::mouseClick(dlg.cmdKaitenOK(), Qt::LeftButton, Qt::ShiftModifier);
    });
    result = dlg.run();
    // The result goes to the work folder, and its name is built from the base name "photo", the
    // 90° turn and the 1400 limit.
    EXPECT_EQ(result, work + QStringLiteral("/photo_DobraX90_1400.bmp"));
    // The limit does not enlarge: the longer side is 64, far below 1400, so the copy keeps its
    // pixels and just swaps its sides.
    EXPECT_EQ(QImage(result).size(), QSize(32, 64));
    EXPECT_EQ(prompter.fileCaptions, QStringList{QStringLiteral("回転画像")});

    // Cancelled chooser: empty, no message.
    prompter.fileAnswers = {std::nullopt};
    // The same dialog object is run a second time, so this also shows that the earlier result is
    // not handed out again.
    EXPECT_EQ(dlg.run(), QString());
    EXPECT_TRUE(prompter.shown.isEmpty());
}
