// Placing pictures, the picture dialog's checks and turns, editing in the paint
// program and the picture settings of the selection.
#include "canvas/picture_commands.h"
#include "canvas/picture_files.h"
#include "support/session_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>

using namespace ramidoku;
using namespace ramidoku::testing;

namespace {

QImage solid(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Each test gets a temporary folder of its own, which also serves as the program folder. The
// environment object is shared beyond the test, so SetUp fills it in and TearDown must reset it;
// otherwise a later test would look in a folder that has been deleted.
struct PictureCommands : SessionFixture {
    QTemporaryDir dir;

    void SetUp() override
    {
        SessionFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        pictureEnvironment().programFolder = dir.path();
        // Scaled screen copies are kept between calls, so any left by an earlier test are dropped
        // before this one starts.
        clearScreenCopies();
    }
    void TearDown() override { pictureEnvironment() = PictureEnvironment(); }

    // The extension of `name` decides the format written. The check is EXPECT because ASSERT
    // cannot be used in a function that returns a value; a failed save still returns the path.
    QString save(const QImage& img, const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(img.save(path));
        return path;
    }
    // Nothing in the fixture creates this folder, so the tests also rely on the commands making it
    // before they write into it.
    QString workFolder() const { return dir.filePath(QStringLiteral("GazouTmp")); }
};

// Takes the place of the modal settings window: it notes the mode it was opened in and answers at
// once with whatever the test put into `answer`.
class ScriptedDialog : public FigureSettingsDialog {
public:
    std::optional<ShapeStyle> answer; // nothing: cancelled
    QList<ZukeiSetMode> modes;
    bool showModal(ShapeStyle& settings, ZukeiSetMode mode) override
    {
        // Noted before the answer is looked at, so a cancelled call is recorded too. On
        // cancelling, `settings` stays as it came in.
        modes.append(mode);
        if (!answer)
            return false;
        settings = *answer;
        return true;
    }
};

} // namespace

// Rectangles are given as left, top, right, bottom. In the first case the drag is 200 × 100 and
// the picture 1 : 2, so height 100 stays and the width becomes 50, giving a right edge of 60. With
// an 80 % clip, a side of 80 becomes 80 ÷ 0.8 = 100 around the centre 140, which is 90 to 190.
TEST(PicturePlacing, FitsTheDraggedFrameToThePicture)
{
    // An upright picture keeps the dragged height, any other the dragged width.
    EXPECT_EQ(fitPlacedPicture({10, 10, 210, 110}, QSize(100, 200), 100), (DragRect{10, 10, 60, 110}));
    // Width 200 stays and the height becomes 200 × 300 ÷ 400 = 150, so the bottom edge moves from
    // 310 to 160.
    EXPECT_EQ(fitPlacedPicture({10, 10, 210, 310}, QSize(400, 300), 100), (DragRect{10, 10, 210, 160}));
    // A clip size of 80 % grows the frame about its centre so the crop frame covers the drag.
    EXPECT_EQ(fitPlacedPicture({100, 100, 180, 180}, QSize(50, 50), 80), (DragRect{90, 90, 190, 190}));
    ShapeStyle none;
    none.drawMode = 80;
    // The 80 in drawMode counts only once a clip shape is set; until then the picture is placed at
    // its full 100 %.
    EXPECT_EQ(placingClipSize(none), 100);
    none.clipShape = 3;
    EXPECT_EQ(placingClipSize(none), 80);
}

TEST_F(PictureCommands, PlacingAsksUntilAFileIsChosen)
{
    const QString file = save(solid(300, 200, qRgb(255, 0, 0)), QStringLiteral("photo.png"));
    int asked = 0;
    // The first call acts like a file dialog closed without a choice, the second returns the file.
    // `asked` lives outside the lambda so that the number of rounds can be checked.
    auto chooser = [&] { return ++asked < 2 ? QString() : file; };
    std::optional<LayoutItem> it = placePicture(prompter, chooser, {10, 10, 110, 110}, view, ShapeStyle(), 100);
    ASSERT_TRUE(it);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(it->text, file);
    EXPECT_EQ(it->kind, int16_t(ItemKind::Picture));
    // Items store tenths of a pixel: the dragged width of 100 pixels becomes 1000.
    EXPECT_EQ(it->w, 1000);
    EXPECT_EQ(it->h, 670); // 100 × 200 ÷ 300 = 66.7 pixels
    EXPECT_EQ(it->shape().scale, (std::array<int16_t, 2>{100, 100}));
    // Two rounds give two messages, so the prompt comes before every call of the chooser,
    // including the one that succeeds.
    ASSERT_EQ(prompter.shown.size(), 2);
    for (const Shown& m : prompter.shown)
        EXPECT_EQ(m, (Shown{QStringLiteral("confirm"), QStringLiteral("画像ファイルを選択してください。"),
                            QStringLiteral("ＯＫ"), QStringLiteral("中止")}));

    // Stopping: the second message and no item.
    prompter.shown.clear();
    // An answer of 0 declines the first prompt. `asked` is already 2, so the chooser would hand
    // over the file if it were called; the empty result therefore comes from the refusal alone.
    prompter.confirmAnswers = {0};
    EXPECT_FALSE(placePicture(prompter, chooser, {10, 10, 110, 110}, view, ShapeStyle(), 100));
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[1], (Shown{QStringLiteral("confirm"), QStringLiteral("画像の描画を中止します。"),
                                        QStringLiteral("ＯＫ"), QString()}));
}

TEST_F(PictureCommands, ChosenFileChecks)
{
    // No choice at all and an unsupported name both end in Empty, but only the unsupported name
    // brings up a message.
    EXPECT_EQ(acceptChosenPicture(prompter, std::nullopt).step, ChosenPictureStep::Empty);
    EXPECT_TRUE(prompter.shown.isEmpty());

    EXPECT_EQ(acceptChosenPicture(prompter, QStringLiteral("/x/notes.txt")).step, ChosenPictureStep::Empty);
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("サポートされている画像ファイルではありません。\r\n描画できる画像ファイルは "
                             "「jpg」 「gif」 「bmp」です。"));

    // An earlier turned copy comes back at once, unread.
    const ChosenPicture earlier = acceptChosenPicture(prompter, QStringLiteral("/w/photo_dobrax90_700.bmp"));
    // The path does not exist and its marker is in lower case, while turned copies are saved with
    // "_DobraX". The name alone decides, and letter case does not matter.
    EXPECT_EQ(earlier.step, ChosenPictureStep::Result);
    EXPECT_EQ(earlier.path, QStringLiteral("/w/photo_dobrax90_700.bmp"));

    const QString png = save(solid(30, 20, qRgb(0, 0, 255)), QStringLiteral("logo.png"));
    const ChosenPicture shown = acceptChosenPicture(prompter, png);
    EXPECT_EQ(shown.step, ChosenPictureStep::Previews);
    EXPECT_EQ(shown.image.size(), QSize(30, 20));
    // The 30 × 20 picture is 20 × 30 after the quarter turn, and the preview enlarges that five
    // times to 100 × 150.
    EXPECT_EQ(turnPreview(shown.image, 90).size(), QSize(100, 150));
}

TEST_F(PictureCommands, TurningSavesABitmapUnderItsTurnedName)
{
    QImage src(640, 480, QImage::Format_RGB32);
    src.fill(qRgb(255, 255, 255));
    // Only the left column varies, because a quarter turn makes it the top row. Its red value
    // tells neighbouring pixels apart, so a row read in the wrong direction would be noticed.
    for (int y = 0; y < 480; ++y)
        src.setPixel(0, y, qRgb(y % 256, 0, 0));
    const QString file = save(src, QStringLiteral("photo.png"));
    // A turn of 0 degrees hands back the chosen path itself; no copy is named in the work folder.
    EXPECT_EQ(turnChosenPicture(prompter, file, 0, 700, workFolder()), file);

    const QString turned = turnChosenPicture(prompter, file, 90, 700, workFolder());
    EXPECT_EQ(turned, workFolder() + QStringLiteral("/photo_DobraX90_700.bmp"));
    const QImage back(turned);
    ASSERT_EQ(back.size(), QSize(480, 640));
    // The left column is read from the bottom up: x = 0 comes from y = 479 and x = 479 from y = 0.
    // PNG and BMP both keep pixels exactly, so they can be compared for equality.
    for (int x = 0; x < 480; ++x)
        ASSERT_EQ(back.pixel(x, 0), src.pixel(0, 479 - x));

    // Over the limit: the longer side comes down to it.
    const QString big = save(solid(1600, 800, qRgb(0, 255, 0)), QStringLiteral("wide.jpg"));
    const QString small = turnChosenPicture(prompter, big, 270, 700, workFolder());
    // Turned by 270 degrees, 1600 × 800 becomes 800 × 1600. Bringing the longer side down to 700
    // halves the other in proportion, to 350.
    EXPECT_EQ(QImage(small).size(), QSize(350, 700));
    EXPECT_TRUE(prompter.shown.isEmpty());

    // The file went away before OK, or does not decode: the size limit's step fails.
    EXPECT_EQ(turnChosenPicture(prompter, dir.filePath(QStringLiteral("gone.bmp")), 180, 700, workFolder()), QString());
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("エラーＡが発生しました。"));
    QFile broken(dir.filePath(QStringLiteral("broken.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // Emptied so that the message checked next can only come from the second failure, whose text
    // is the same as the first.
    prompter.shown.clear();
    EXPECT_EQ(turnChosenPicture(prompter, broken.fileName(), 90, 700, workFolder()), QString());
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("エラーＡが発生しました。"));
}

namespace {

// A stand-in for the paint program: it records its arguments and paints a new,
// wider picture over the file it was given.
QString writeEditorScript(const QString& folder, const QString& replacement)
{
    const QString script = folder + QStringLiteral("/paint.sh");
    QFile f(script);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // %1 is the folder and %2 the replacement picture. The script writes the number of arguments
    // on one line and the first argument after it without a line end, then copies the replacement
    // over that argument. The quotes keep paths with spaces whole.
    f.write(
        QStringLiteral("#!/bin/sh\necho \"$#\" > \"%1/args\"\nprintf '%s' \"$1\" >> \"%1/args\"\ncp \"%2\" \"$1\"\n")
            .arg(folder, replacement)
            .toUtf8());
    // Closing writes out the buffered text; the script must be complete, and no longer open for
    // writing, before it is started.
    f.close();
    // Without the execute permission the script could not be started as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

} // namespace

TEST_F(PictureCommands, PaintProgramEditsACopyAndThePictureTakesItsProportions)
{
    // A file name that a shell would take apart.
    const QString file = save(solid(100, 100, qRgb(255, 0, 0)), QStringLiteral("my photo;rm -rf x.png"));
    const QString wider = save(solid(300, 100, qRgb(0, 0, 255)), QStringLiteral("wider.png"));
    // This variable names the program to start. It belongs to the whole process, so the test
    // removes it again at its end.
    qputenv("RAMIDOKU_PAINT", writeEditorScript(dir.path(), wider).toUtf8());
    LayoutItem pic;
    pic.kind = int16_t(ItemKind::Picture);
    pic.ownerTable = -1;
    pic.x = pic.y = 1000;
    pic.w = pic.h = 1000;
    pic.text = file;
    pic.editShape().scale = {100, 100};
    pic.selected = 1;
    s.doc.Items = {pic};
    // The selection is kept twice, as a flag on the item and as this list of numbers counted from
    // 1, so 1 here means Items[0]. Both are set to agree.
    s.SelectedItems = {1};

    SystemPaintProgram paint;
    MsPaintJikkou(s, view, paint, workFolder());
    const QString copy = workFolder() + QStringLiteral("/my photo;rm -rf x_DobraXP.png");
    EXPECT_EQ(s.doc.Items[0].text, copy);
    QFile args(dir.filePath(QStringLiteral("args")));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // An argument count of 1 shows that the space and the semicolon in the name arrived as part of
    // one argument, not split or run by a shell.
    EXPECT_EQ(QString::fromUtf8(args.readAll()), QStringLiteral("1\n") + copy);
    // One smallest step larger, then the edited picture's 3 : 1.
    EXPECT_EQ(s.doc.Items[0].w, 1020);
    // The edited picture is 300 × 100, so the height follows from the width: 1020 × 100 ÷ 300 =
    // 340.
    EXPECT_EQ(s.doc.Items[0].h, 340);
    EXPECT_TRUE(prompter.shown.isEmpty());

    // Editing the copy again adds one more "P".
    MsPaintJikkou(s, view, paint, workFolder());
    EXPECT_EQ(s.doc.Items[0].text, workFolder() + QStringLiteral("/my photo;rm -rf x_DobraXPP.png"));

    const QString missing = dir.filePath(QStringLiteral("no-such-editor"));
    qputenv("RAMIDOKU_PAINT", missing.toUtf8());
    const QString before = s.doc.Items[0].text;
    MsPaintJikkou(s, view, paint, workFolder());
    // The second line says what was looked for, and how to name another program.
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("「Paint」を起動出来ませんでした。\r\n環境変数 RAMIDOKU_PAINT のプログラム「") + missing
                  + QStringLiteral("」が見つからないか、起動できません。"));
    // A program that cannot be started leaves the item on the copy it had before.
    EXPECT_EQ(s.doc.Items[0].text, before);
    // Without a choice, and none of the known programs on the PATH.
    const QByteArray path = qgetenv("PATH");
    qunsetenv("RAMIDOKU_PAINT");
    // The test folder holds none of the four programs searched for, so the search must fail even
    // on a machine that has one installed. The real PATH is put back straight after the call.
    qputenv("PATH", dir.path().toUtf8());
    MsPaintJikkou(s, view, paint, workFolder());
    qputenv("PATH", path);
    EXPECT_EQ(
        prompter.lastMessage(),
        QStringLiteral("「Paint」を起動出来ませんでした。\r\npinta、kolourpaint、gimp、mtpaint のどれも見つかりません。"
                       "別のプログラムは環境変数 RAMIDOKU_PAINT で指定できます。"));
    EXPECT_EQ(s.doc.Items[0].text, before);
    // The program named here cannot start, yet the next message is about the file type: the
    // picture's name is checked before a start failure could be reported.
    qputenv("RAMIDOKU_PAINT", missing.toUtf8());

    s.doc.Items[0].text = QStringLiteral("/x/notes.txt");
    MsPaintJikkou(s, view, paint, workFolder());
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("描画できる画像ファイルは 「jpg」 「gif」 「bmp」です。"));
    qunsetenv("RAMIDOKU_PAINT");
}

TEST_F(PictureCommands, ThePaintCopyOfAJpegIsLossless)
{
    // A noisy picture, which JPEG would change at every save.
    QImage noisy(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x * 5 + y * 91) % 256));
    const QString file = save(noisy, QStringLiteral("photo.jpg"));
    // The reference is the decoded JPEG, not `noisy`, because saving as JPEG has already changed
    // the pixels once. From here on nothing more may be lost.
    const QImage decoded = decodePicture(file).convertToFormat(QImage::Format_RGB32);
    // A paint program that only opens and saves: the picture must come back the same.
    const QString script = dir.filePath(QStringLiteral("keep.sh"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("RAMIDOKU_PAINT", script.toUtf8());
    LayoutItem pic;
    pic.kind = int16_t(ItemKind::Picture);
    pic.ownerTable = -1;
    pic.x = pic.y = 1000;
    pic.w = 640;
    pic.h = 480;
    pic.text = file;
    pic.editShape().scale = {100, 100};
    pic.selected = 1;
    s.doc.Items = {pic};
    s.SelectedItems = {1};
    SystemPaintProgram paint;
    // The second round starts from the copy the first one left in the item, so it covers both JPEG
    // to BMP and BMP to BMP.
    for (const char* name : {"/photo_DobraXP.bmp", "/photo_DobraXPP.bmp"}) {
        MsPaintJikkou(s, view, paint, workFolder());
        const QString copy = workFolder() + QString::fromLatin1(name);
        ASSERT_EQ(s.doc.Items[0].text, copy);
        QImageReader reader(copy);
        // Qt falls back on the contents when the extension does not match, so JPEG data under a
        // .bmp name would be reported as JPEG here.
        EXPECT_EQ(reader.format(), QByteArray("bmp")) << name;
        EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), decoded) << name;
    }
    EXPECT_TRUE(prompter.shown.isEmpty());
    qunsetenv("RAMIDOKU_PAINT");
}

namespace {

// A paint program that hands the file to an instance already running: it
// returns at once and leaves the file as it was.
QString writeHandingOnScript(const QString& folder)
{
    const QString script = folder + QStringLiteral("/hand-on.sh");
    QFile f(script);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

// Runs the event loop until `done` or about three seconds have passed.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 3000) {
        // File change notices arrive through the event loop, so sleeping alone would never let the
        // watch report anything.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    // Asked once more, so a condition met during the last pass counts even if the time has run
    // out.
    return done();
}

} // namespace

// Two edits set the cases apart: `handedOff` stays false when the program changed the copy before
// returning, and is true when it returned at once with the copy untouched. The second copy is then
// watched, repainted in place, replaced, and finally no longer used by any item.
TEST_F(PictureCommands, AProgramThatHandsTheCopyOnIsToldApartAndItsSavesComeLater)
{
    const QString file = save(solid(100, 100, qRgb(255, 0, 0)), QStringLiteral("square.png"));
    LayoutItem pic;
    pic.kind = int16_t(ItemKind::Picture);
    pic.ownerTable = -1;
    pic.x = pic.y = 1000;
    pic.w = pic.h = 1000;
    pic.text = file;
    pic.editShape().scale = {100, 100};
    pic.selected = 1;
    LayoutItem other = figureItem(ItemKind::Rectangle, 100, 100, 300, 300);
    s.doc.Items = {pic, other};
    s.SelectedItems = {1};
    SystemPaintProgram paint;

    // A program that saved before it returned did not hand anything on.
    const QString wider = save(solid(300, 100, qRgb(0, 0, 255)), QStringLiteral("wider.png"));
    qputenv("RAMIDOKU_PAINT", writeEditorScript(dir.path(), wider).toUtf8());
    PaintEdit edit = MsPaintJikkou(s, view, paint, workFolder());
    EXPECT_TRUE(edit.done);
    EXPECT_FALSE(edit.handedOff);

    // One that came back at once with the copy untouched did.
    s.doc.item(1).text = file;
    s.doc.item(1).w = s.doc.item(1).h = 1000;
    qputenv("RAMIDOKU_PAINT", writeHandingOnScript(dir.path()).toUtf8());
    edit = MsPaintJikkou(s, view, paint, workFolder());
    qunsetenv("RAMIDOKU_PAINT");
    EXPECT_TRUE(edit.done);
    EXPECT_TRUE(edit.handedOff);
    ASSERT_EQ(s.doc.item(1).text, edit.copy);
    // The untouched copy is still 1 : 1, so the frame stays square whatever its size.
    EXPECT_EQ(s.doc.item(1).w, s.doc.item(1).h);

    // The copy is watched; the painting saved later comes onto the page as a
    // step of its own, whatever the user has selected meanwhile.
    int saves = 0;
    // The callback only counts. Bringing the new painting onto the page is a separate call to
    // takeRepaintedCopy, made by the test below.
    PaintCopyWatch watch(edit.copy, [&] { ++saves; });
    // The old selection is cleared first; then flag and list are both set for item 2, so the
    // picture is unselected when its new painting arrives.
    s.Reset_MojiSel();
    s.doc.item(2).selected = 1;
    s.SelectedItems = {2};
    const int depth = s.undo.depth();
    QThread::msleep(20);
    ASSERT_TRUE(solid(200, 100, qRgb(0, 255, 0)).save(edit.copy, "PNG"));
    ASSERT_TRUE(waitFor([&] { return saves == 1; }));
    ASSERT_TRUE(takeRepaintedCopy(s, view, edit.copy));
    // The new painting is 200 × 100. The tolerance leaves room for sides rounded to whole units.
    EXPECT_NEAR(double(s.doc.item(1).w) / s.doc.item(1).h, 2.0, 0.02);
    // Exactly one undo step is added, and the two checks after it show that the user's selection
    // is neither moved nor extended to the picture.
    EXPECT_EQ(s.undo.depth(), depth + 1);
    EXPECT_EQ(s.SelectedItems, QList<int16_t>{2});
    EXPECT_EQ(s.doc.item(1).selected, 0);

    // A save that replaces the file (written beside it, renamed over it) counts.
    const QString beside = edit.copy + QStringLiteral(".new");
    // The format is named because the extension ".new" does not tell Qt which one to write.
    ASSERT_TRUE(solid(100, 300, qRgb(0, 0, 0)).save(beside, "PNG"));
    QThread::msleep(20);
    // QFile::rename does not overwrite an existing file, so the copy has to go first. The watch
    // must therefore survive a moment in which its path does not exist.
    ASSERT_TRUE(QFile::remove(edit.copy));
    ASSERT_TRUE(QFile::rename(beside, edit.copy));
    EXPECT_TRUE(waitFor([&] { return saves == 2; }));
    // A copy no picture shows any more changes nothing.
    s.doc.item(1).text = file;
    EXPECT_FALSE(takeRepaintedCopy(s, view, edit.copy));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(PictureCommands, PictureSettingsOfTheSelection)
{
    LayoutItem pic;
    pic.kind = int16_t(ItemKind::Picture);
    pic.ownerTable = -1;
    pic.w = pic.h = 1000;
    pic.editShape().clipShape = 1;
    pic.editShape().drawMode = 80;
    pic.editShape().crop = {10, 10, 80, 80};
    pic.selected = 1;
    s.doc.Items = {pic};
    s.SelectedItems = {1};
    ScriptedDialog dialog;
    ShapeStyle current;

    // `answer` is still empty, so the dialog counts as cancelled: the command returns false
    // although the dialog did open, in picture mode.
    EXPECT_FALSE(cmdGazouTrim_Click(s, current, dialog));
    ASSERT_EQ(dialog.modes, QList<ZukeiSetMode>{ZukeiSetMode::Picture});

    ShapeStyle chosen = pic.shape();
    // Goes the way of the real dialog: the style is turned into controls, the controls are
    // changed, and they are written back over the same style, which keeps fields without a
    // control, such as the crop frame.
    GazouControls c = gazouControlsFromStyle(chosen);
    c.clipShape = 3;
    c.edgeEffect = 1;
    c.shadowSize = 30;
    c.frameWidth = 2;
    gazouControlsIntoStyle(c, chosen);
    dialog.answer = chosen;
    EXPECT_TRUE(cmdGazouTrim_Click(s, current, dialog));
    const ShapeStyle& got = s.doc.Items[0].shape();
    EXPECT_EQ(got.clipShape, 3);
    // The edge effect is a number in the controls but is stored as text in the first option.
    EXPECT_EQ(got.options[0], QStringLiteral("1"));
    EXPECT_EQ(got.shadowSize, 30);
    EXPECT_EQ(got.pictureFrameWidth, 2);
    EXPECT_EQ(got.crop, (std::array<int16_t, 4>{10, 10, 80, 80})); // the crop frame stays

    // A one-colour picture refuses; nothing suitable selected gives the figure message.
    s.doc.Items[0].tinted = 1;
    // The dialog would still answer with a valid style, so the false result can only come from the
    // refusal.
    EXPECT_FALSE(cmdGazouTrim_Click(s, current, dialog));
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("外字には適用できません。"));
    s.doc.Items[0].kind = int16_t(ItemKind::Char);
    bool hinted = false;
    // The callback runs in the case where nothing suitable is selected, together with the message.
    EXPECT_FALSE(cmdGazouTrim_Click(s, current, dialog, [&] { hinted = true; }));
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("図形が選択されていません。"));
    EXPECT_TRUE(hinted);
}

// With only a table selected the same command opens in figure mode instead of refusing. The chosen
// line width reaches the table's shape, while its table data stays equal to what it was.
TEST_F(PictureCommands, ATableAloneOpensTheSettingsAsAFigure)
{
    LayoutItem table = tableItem(1);
    table.x = table.y = 500;
    table.w = 2000;
    table.h = 1000;
    table.selected = 1;
    s.doc.Items = {table};
    s.SelectedItems = {1};
    ScriptedDialog dialog;
    ShapeStyle current;
    ShapeStyle chosen;
    chosen.lineWidth = 3;
    dialog.answer = chosen;
    EXPECT_TRUE(cmdGazouTrim_Click(s, current, dialog));
    EXPECT_EQ(dialog.modes, QList<ZukeiSetMode>{ZukeiSetMode::Figure});
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(s.doc.item(1).shape().lineWidth, 3);
    EXPECT_EQ(s.doc.item(1).table(), table.table());
}

// A stored shape without an option, such as 4, shows as 0. Written back unticked it stays 4, and
// ticking 1 replaces it with 1. The 0 thus means "leave it alone" and not "no clip shape".
TEST(PictureSettingsControls, AShapeTheDialogDoesNotOfferCanBeReplacedByAnyOfItsOwn)
{
    struct Case {
        int16_t stored; // the picture's clip shape
        int shown; // the option ticked when the dialog opens (0 none)
        int ticked; // what the user ticks (0 nothing)
        int16_t result;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{0, 0, 1, 1}, Case{0, 0, 3, 3}, Case{4, 0, 0, 4}, Case{4, 0, 1, 1},
                          Case{1, 1, 1, 1}, Case{2, 2, 1, 1}}) {
        ShapeStyle style;
        style.clipShape = c.stored;
        GazouControls controls = gazouControlsFromStyle(style);
        EXPECT_EQ(controls.clipShape, c.shown) << c.stored << " " << c.ticked;
        if (c.ticked != 0)
            controls.clipShape = c.ticked;
        // `style` still holds the stored shape at this point, and it has to: with the controls at
        // 0, that is the only place the 4 can come from.
        gazouControlsIntoStyle(controls, style);
        EXPECT_EQ(style.clipShape, c.result) << c.stored << " " << c.ticked;
    }
}

TEST(PictureSettingsControls, RoundTripAndLists)
{
    ShapeStyle s;
    s.clipShape = 2;
    s.options[0] = QStringLiteral("2");
    s.shadowSize = 40;
    s.pictureFrameWidth = 3;
    const GazouControls c = gazouControlsFromStyle(s);
    // The values stand in the order clip shape, edge effect, shadow size, frame width; the effect
    // 2 was read from the text "2".
    EXPECT_EQ(c, (GazouControls{2, 2, 40, 3}));
    ShapeStyle back;
    back.clipShape = 2;
    gazouControlsIntoStyle(c, back);
    EXPECT_EQ(back.clipShape, 2);
    EXPECT_EQ(back.options[0], QStringLiteral("2"));
    EXPECT_EQ(gazouFrameWidthChoices().size(), 11);
    EXPECT_EQ(gazouFrameWidthChoices().last(), QStringLiteral("10"));
    EXPECT_EQ(zukeiSetCaption(ZukeiSetMode::Picture), QStringLiteral("写真 画像設定"));
}
