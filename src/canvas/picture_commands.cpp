/*
 * Carries out the picture commands: placing a picture file in a dragged frame, checking and
 * turning a chosen file, lending a picture to a paint program, and applying picture or figure
 * settings to the selection. Placing fits the drag to the picture's proportions and hands it to
 * itemFromDrag. For painting, MsPaintJikkou writes a copy and points the item at it, and
 * takeRepaintedCopy later finds the item by that path when the copy has changed again. Failures
 * are mostly told through the Prompter and come back as an empty or unfinished result.
 * SelectedItems counts from 1 while doc.Items counts from 0, hence the n - 1 throughout.
 */
#include "canvas/picture_commands.h"

#include "document/document_session.h"

#include "canvas/edit_commands.h"
#include "canvas/picture_files.h"
#include "charcode/numeric.h"
#include "document/atomic_file.h"
#include "platform/button_captions.h"

#include <QDir>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageWriter>

namespace ramidoku {
namespace {

QString formatsMessage() { return QStringLiteral("描画できる画像ファイルは 「jpg」 「gif」 「bmp」です。"); }

bool isPlainText(const LayoutItem& it) { return it.is(ItemKind::Char) && it.outlined != 1; }

// Figures (a table item among them: its frame takes a figure style like any
// other), polygon vertices, fill points and outlined text.
bool needsFigurePart(const LayoutItem& it)
{
    // Compares the stored kind numbers directly, so renumbering ItemKind would change which items
    // pass. Number 12 is left out of the ranges.
    return (it.kind >= 2 && it.kind <= 11) || (it.kind >= 13 && it.kind <= 16)
           || (it.is(ItemKind::Char) && it.outlined == 1);
}

// Writes the paint program's copy in the lossless format its name gives (PNG,
// else a bitmap).
bool savePictureCopy(const QImage& image, const QString& path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    const QByteArray format = suffix == "png" ? QByteArray("png") : QByteArray("bmp");
    // The format is passed explicitly because the writer gets a device and has no file name to
    // infer it from. The writer's result goes back to the atomic write as success or failure.
    return writeFileAtomically(path, [&](QIODevice& d) { return QImageWriter(&d, format).write(image); });
}

} // namespace

int placingClipSize(const ShapeStyle& initialDefault)
{
    // The result is above zero in every case, which fitPlacedPicture relies on because it divides
    // by it.
    if (initialDefault.clipShape == 0 || initialDefault.drawMode <= 0)
        return 100;
    return initialDefault.drawMode;
}

DragRect fitPlacedPicture(DragRect d, QSize picture, int clipSize)
{
    const int iw = picture.width(), ih = picture.height();
    // An unknown size skips this step and the frame keeps the proportions of the drag.
    if (iw > 0 && ih > 0) {
        // The top-left corner stays put and one dragged side is recomputed. A 400 by 200 picture
        // in a 100 by 100 drag keeps the width and gets a height of 50. An upright picture keeps
        // the height instead, so its width may go beyond the drag.
        if (iw < ih)
            d.x1 = d.x0 + toInt32(double(iw) / ih * (d.y1 - d.y0));
        else
            d.y1 = d.y0 + toInt32(double(ih) / iw * (d.x1 - d.x0));
    }
    // The frame grows around its centre so that the visible clip region, not the whole picture,
    // fills the fitted frame. At clip size 50, a frame of 100 by 50 at (0,0) becomes 200 by 100 at
    // (-50,-25). At 100 nothing changes.
    const double s = clipSize / 100.0;
    const int w = d.x1 - d.x0;
    const int w2 = toInt32(w / s);
    d.x0 = toInt32(d.x0 - (w2 - w) / 2.0);
    // Taken from the new x0, so the width is exactly w2 despite the rounding of x0.
    d.x1 = d.x0 + w2;
    const int h = d.y1 - d.y0;
    const int h2 = toInt32(h / s);
    d.y0 = toInt32(d.y0 - (h2 - h) / 2.0);
    d.y1 = d.y0 + h2;
    return d;
}

std::optional<LayoutItem> placePicture(Prompter& ask, const std::function<QString()>& choosePicture, DragRect d,
                                       const ViewState& view, const ShapeStyle& style, int clipSize)
{
    QString file;
    // Closing the file dialog without a choice asks again; only declining the question ends the
    // command.
    while (file.isEmpty()) {
        if (ask.confirmBox(QStringLiteral("画像ファイルを選択してください。"), kCaptionOk, kCaptionCancel) != 1) {
            ask.confirmBox(QStringLiteral("画像の描画を中止します。"), kCaptionOk, QString());
            return std::nullopt;
        }
        file = choosePicture();
    }
    // A file whose size cannot be read is still placed. The empty QSize has negative sides, so the
    // fit leaves the proportions alone.
    const std::optional<QSize> size = pictureFileSize(resolvePicturePath(file));
    const DragRect fitted = fitPlacedPicture(d, size.value_or(QSize()), clipSize);
    // May still be empty when the fitted frame is too small in layout units, for example with a
    // very flat picture.
    std::optional<LayoutItem> item = itemFromDrag(fitted, view, ItemKind::Picture, style);
    if (item)
        item->text = file;
    return item;
}

QString pictureFileFilter()
{
    // Qt separates the filters with two semicolons; the patterns inside one filter are separated
    // by spaces.
    return QStringLiteral("全てのファイル (*);;*.bmp (*.bmp);;*.gif (*.gif);;*.jpg (*.jpg *.jpeg);;*.png (*.png);;"
                          "*.zbm (*.zbm)");
}

QString pictureStartFolder(const QString& programFolder) { return programFolder + QStringLiteral("/LayoutData/画像"); }

ChosenPicture acceptChosenPicture(Prompter& ask, const std::optional<QString>& chosen)
{
    // The untouched default is what a cancelled choice and every refusal below return; step and
    // path are set only on success.
    ChosenPicture r;
    if (!chosen || chosen->isEmpty())
        return r;
    const QString& name = *chosen;
    const int16_t kind = CheckGazouFileName(name);
    if (!isAcceptedPictureName(name)) {
        ask.confirmBox(QStringLiteral("サポートされている画像ファイルではありません。\r\n") + formatsMessage(),
                       kCaptionOk, QString());
        return r;
    }
    // Such a file skips the previews and is not decoded here, so r.image stays null. The test
    // covers the whole path, folder names included, and ignores case.
    if (name.contains(QStringLiteral("_DobraX"), Qt::CaseInsensitive)) {
        r.step = ChosenPictureStep::Result;
        r.path = name;
        return r;
    }
    r.image = decodePicture(name);
    if (r.image.isNull()) {
        // A name without an extension that is no picture closes quietly.
        if (kind != 0)
            ask.messageBox(kPictureTooLargeMessage);
        return r;
    }
    r.step = ChosenPictureStep::Previews;
    r.path = name;
    return r;
}

QImage turnPreview(const QImage& image, int angle)
{
    if (image.isNull())
        return image;
    // Shrinking comes first so that the turn handles few pixels: 600 by 300 becomes 150 by 75. The
    // 150 limit holds before the turn, and smaller pictures are enlarged to it.
    return turnPicture(image.scaled(150, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation), angle);
}

QString turnChosenPicture(Prompter& ask, const QString& path, int angle, int limit, const QString& workFolder)
{
    // Without a turn the original path comes back: no copy is written and the size limit is not
    // applied.
    if (angle == 0)
        return path;
    // Every way out below switches the busy state off again, and does so before showing a message.
    // A new early return must do the same.
    ask.setBusy(true);
    // Decoding is the first step of the size limit: a picture that does not
    // decode fails there.
    const QImage source = decodePicture(path);
    if (source.isNull()) {
        ask.setBusy(false);
        ask.messageBox(QStringLiteral("エラーＡが発生しました。"));
        return {};
    }
    // The limit is applied before the turn, so the turn works on the reduced picture.
    const QImage limited = limitPictureSize(source, limit);
    if (limited.isNull()) {
        ask.setBusy(false);
        ask.messageBox(QStringLiteral("エラーＡが発生しました。"));
        return {};
    }
    const QImage turned = turnPicture(limited, angle);
    if (turned.isNull()) {
        ask.setBusy(false);
        ask.messageBox(kPictureTooLargeMessage);
        return {};
    }
    const QString target = turnedPictureName(workFolder, path, angle, limit);
    // The folder must exist before the write, and the && keeps that order. mkpath also succeeds
    // when the folder is already there.
    const bool saved = QDir().mkpath(workFolder) && writeFileAtomically(target, [&](QIODevice& d) {
                           return QImageWriter(&d, "bmp").write(turned);
                       });
    ask.setBusy(false);
    if (!saved) {
        ask.messageBox(QStringLiteral("エラーＢが発生しました。"));
        return {};
    }
    return target;
}

namespace {

// What tells one save of a file from the next.
std::pair<qint64, qint64> fileStamp(const QString& path)
{
    // A missing file gives -1 for both values, so two stamps of a missing file compare equal.
    const QFileInfo info(path);
    return {info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1, info.exists() ? info.size() : -1};
}

} // namespace

PaintEdit MsPaintJikkou(DocumentSession& s, const ViewState& view, PaintProgram& paint, const QString& workFolder)
{
    Prompter& ask = s.prompter();
    PaintEdit edit;
    // Runs before the selection is examined, so it also happens when no picture is found.
    s.SaveOp();
    qsizetype index = -1;
    // Takes the first picture in selection order; other selected pictures are not sent to the
    // paint program.
    for (int16_t n : std::as_const(s.SelectedItems))
        if (n >= 1 && n <= s.doc.Items.size() && s.doc.Items.at(n - 1).is(ItemKind::Picture)) {
            index = n - 1;
            break;
        }
    if (index < 0)
        return edit;
    const QString text = s.doc.Items.at(index).text.trimmed();
    if (!isAcceptedPictureName(text)) {
        ask.confirmBox(formatsMessage(), kCaptionOk, QString());
        return edit;
    }
    const QImage image = decodePicture(resolvePicturePath(text));
    const QString copy = paintCopyName(workFolder, text);
    // The steps depend on each other from left to right: no folder is made for a picture that does
    // not decode, and no copy is written without the folder.
    if (image.isNull() || !QDir().mkpath(workFolder) || !savePictureCopy(image, copy)) {
        ask.confirmBox(QStringLiteral("「Paint」起動でエラーが発生しました。"), kCaptionOk, QString());
        return edit;
    }
    edit.copy = copy;
    // Taken after the copy is written and before the program starts, so an equal stamp afterwards
    // means that no save was seen.
    const auto before = fileStamp(copy);
    QElapsedTimer running;
    running.start();
    if (!paint.editAndWait(copy)) {
        const QString hint = paint.notStartedHint();
        ask.messageBox(QStringLiteral("「Paint」を起動出来ませんでした。")
                       + (hint.isEmpty() ? QString() : QStringLiteral("\r\n") + hint));
        return edit;
    }
    // The end of the program is not the end of the painting when it only handed
    // the file to an instance already running: the caller watches the copy then.
    edit.handedOff = running.elapsed() < kPaintHandOffMs && fileStamp(copy) == before;
    // The window stayed open while the user painted; the page may have changed.
    if (index >= s.doc.Items.size() || !s.doc.Items.at(index).is(ItemKind::Picture)
        || s.doc.Items.at(index).text.trimmed() != text) {
        ask.confirmBox(QStringLiteral("「Paint」起動でエラーが発生しました。"), kCaptionOk, QString());
        // The item is gone or shows another picture, so the caller must not go on watching the
        // copy for it.
        edit.handedOff = false;
        return edit;
    }
    // The item now names the copy, and takeRepaintedCopy searches for exactly this path. The file
    // it named before is not written to.
    s.doc.Items[index].text = copy;
    // One smallest step larger reads the edited picture's size and restores its
    // proportions; the command takes the undo step.
    cmdEdit(s, view, int(EditButton::Size), 0, EditModifiers());
    edit.done = true;
    return edit;
}

bool takeRepaintedCopy(DocumentSession& s, const ViewState& view, const QString& copy)
{
    // Zero means not found, which works because items count from 1. The loop stops at the first
    // picture that shows the copy.
    int16_t index = 0;
    for (int i = 1; i <= s.doc.ItemCount() && index == 0; ++i)
        if (s.doc.item(i).is(ItemKind::Picture) && s.doc.item(i).text.trimmed() == copy)
            index = int16_t(i);
    // A copy that is missing or cannot be read leaves the page and the selection untouched.
    if (index == 0 || !pictureFileSize(copy))
        return false;
    // The size step works on the selection: the picture alone for a moment,
    // then the selection as the user left it.
    const QList<int16_t> selected = s.SelectedItems;
    s.Reset_MojiSel();
    // The flag on the item and the list in the session describe the same selection, so both are
    // set together, here and when the old selection is restored.
    s.doc.item(index).selected = 1;
    s.SelectedItems = {index};
    cmdEdit(s, view, int(EditButton::Size), 0, EditModifiers());
    s.Reset_MojiSel();
    // The old numbers are checked against the page again, since cmdEdit has run in between.
    for (int16_t i : selected)
        if (i >= 1 && i <= s.doc.ItemCount()) {
            s.doc.item(i).selected = 1;
            s.SelectedItems.append(i);
        }
    return true;
}

bool cmdGazouTrim_Click(DocumentSession& s, ShapeStyle& currentFigure, FigureSettingsDialog& dialog,
                        const std::function<void()>& showEditHint)
{
    Prompter& ask = s.prompter();
    const auto valid = [&](int16_t n) { return n >= 1 && n <= s.doc.Items.size(); };
    bool picture = false, figure = false;
    for (int16_t n : std::as_const(s.SelectedItems)) {
        if (!valid(n))
            continue;
        const LayoutItem& it = s.doc.Items.at(n - 1);
        // One such picture refuses the whole command, even among items that could take the
        // settings.
        if (it.is(ItemKind::Picture) && it.tinted == 1) {
            ask.confirmBox(QStringLiteral("外字には適用できません。"), kCaptionOk, QString());
            return false;
        }
        picture = picture || it.is(ItemKind::Picture);
        figure = figure || needsFigurePart(it);
    }
    // A selection of nothing but plain text ends up here too, since it counts as neither.
    if (!picture && !figure) {
        ask.confirmBox(QStringLiteral("図形が選択されていません。"), kCaptionOk, QString());
        if (showEditHint)
            showEditHint();
        return false;
    }
    // The list cannot be empty at this point, because picture or figure was set by one of its
    // items.
    const int first = s.SelectedItems.first() - 1;
    currentFigure = s.doc.Items.at(first).shape();
    // The dialog edits a separate copy, so cancelling drops its changes. currentFigure has already
    // taken the first item's style by then and keeps it.
    ShapeStyle chosen = currentFigure;
    // In a mixed selection one picture is enough to open the dialog in picture mode.
    if (!dialog.showModal(chosen, picture ? ZukeiSetMode::Picture : ZukeiSetMode::Figure))
        return false;
    currentFigure = chosen;

    // Opened only after the dialog is accepted, so a cancel leaves no undo step, and before the
    // first item changes.
    UndoStep undoStep(s);
    // Read before the loop, which overwrites the first item's style.
    const int16_t clipSizeBefore = s.doc.Items.at(first).shape().drawMode;
    for (int16_t n : std::as_const(s.SelectedItems))
        if (valid(n) && !isPlainText(s.doc.Items.at(n - 1)))
            s.doc.Items[n - 1].setShape(currentFigure);
    if (currentFigure.drawMode != clipSizeBefore) {
        // A new clip size: the first item drops its crop frame and gets a fresh
        // default one at its next drawing.
        currentFigure.crop[2] = 0;
        s.doc.Items[first].setShape(currentFigure);
    }
    s.host().redrawPage();
    undoStep.commit();
    return true;
}

GazouControls gazouControlsFromStyle(const ShapeStyle& style)
{
    GazouControls c;
    // An unknown shape falls back to 0, while the sizes below go to the nearest limit: a frame
    // width of 15 shows as 10.
    c.clipShape = style.clipShape >= 1 && style.clipShape <= 3 ? style.clipShape : 0;
    const QString& effect = style.options[0];
    c.edgeEffect = effect == QStringLiteral("1") ? 1 : effect == QStringLiteral("2") ? 2 : 0;
    c.shadowSize = std::clamp<int>(style.shadowSize, 0, MaxShadowSize);
    c.frameWidth = std::clamp<int>(style.pictureFrameWidth, 0, 10);
    return c;
}

void gazouControlsIntoStyle(const GazouControls& c, ShapeStyle& style)
{
    // With no shape chosen the style keeps the one it has, so a value the controls could not show
    // is not lost.
    if (c.clipShape >= 1 && c.clipShape <= 3)
        style.clipShape = int16_t(c.clipShape);
    // Stored as text, because gazouControlsFromStyle compares this option with "1" and "2".
    style.options[0] = QString::number(std::clamp(c.edgeEffect, 0, 2));
    style.shadowSize = int16_t(std::clamp(c.shadowSize, 0, MaxShadowSize));
    style.pictureFrameWidth = int16_t(std::clamp(c.frameWidth, 0, 10));
}

QStringList gazouFrameWidthChoices() { return numbers(0, 10); }

QList<ControlText> gazouSetCaptions()
{
    // Each entry pairs a control's name with its caption. The bracketed numbers run over the same
    // ranges as clipShape (1 to 3) and edgeEffect (0 to 2) in GazouControls.
    return {
        {QStringLiteral("fraGazouSettei"), QStringLiteral("写真 画像の設定")},
        {QStringLiteral("fraGazou"), QStringLiteral("切り抜き枠の形状")},
        {QStringLiteral("optClip(1)"), QStringLiteral("矩形")},
        {QStringLiteral("optClip(2)"), QStringLiteral("丸矩形")},
        {QStringLiteral("optClip(3)"), QStringLiteral("楕円")},
        {QStringLiteral("fraGazouKage"), QStringLiteral("影を付ける")},
        {QStringLiteral("optSotoWaku(0)"), QStringLiteral("しない")},
        {QStringLiteral("optSotoWaku(1)"), QStringLiteral("影を付ける")},
        {QStringLiteral("optSotoWaku(2)"), QStringLiteral("外枠をぼかす")},
        {QStringLiteral("sldKageSize"), QStringLiteral("影の大きさ")},
        {QStringLiteral("cboGazouWakuW"), QStringLiteral("画像の外枠の線幅")},
        {QStringLiteral("lblGazouWakuNote"), QStringLiteral("(外枠なしは 0 )")},
    };
}

QList<ControlText> gazouSetToolTips()
{
    // Uses the same control names as gazouSetCaptions, but not every control has an entry: the
    // optClip buttons, for one, have none.
    return {
        {QStringLiteral("fraGazou"), QStringLiteral("切り抜き枠の形状を設定。 ")},
        {QStringLiteral("fraGazouKage"), QStringLiteral("画像の外枠に影を付ける")},
        {QStringLiteral("optSotoWaku(0)"), QStringLiteral("影を付けない")},
        {QStringLiteral("optSotoWaku(1)"), QStringLiteral("画像の右側、下側に影を付ける")},
        {QStringLiteral("optSotoWaku(2)"), QStringLiteral("画像の枠に影を付ける")},
        {QStringLiteral("sldKageSize"), QStringLiteral("影の大きさを設定する")},
        {QStringLiteral("cboGazouWakuW"), QStringLiteral("画像の外枠線を描画する")},
    };
}

} // namespace ramidoku
