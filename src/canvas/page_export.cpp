/*
 * Asks the user to confirm and name the file, then has the pane repainted through the caller's
 * callback with grid and selection off, and writes that picture. Both refusals return before any
 * session state changes; past them, success and failure alike run through the grid's restoration
 * and the final redraw.
 */
#include "canvas/page_export.h"

#include "document/document_session.h"
#include "platform/button_captions.h"

#include "document/atomic_file.h"

#include <QDir>
#include <QImageWriter>

namespace ramidoku {

std::optional<QString> exportPageBitmap(DocumentSession& s, const QString& exportFolder,
                                        const std::function<QImage()>& paneImage)
{
    Prompter& ask = s.prompter();
    if (ask.confirmBox(QStringLiteral("レイアウト欄に作成した文書をファイルに出力します。"), kCaptionOkHalfWidth,
                       kCaptionCancel)
        != 1)
        return std::nullopt;
    const auto answer = ask.inputBox(QStringLiteral("出力ファイル名を入力して下さい。"), QStringLiteral("作成文書"));
    // A dismissed input box gives an empty name here, so it ends in the same message as a blank
    // answer.
    const QString name = answer ? answer->trimmed() : QString();
    // The answer names a file in the export folder; a folder part would put the
    // picture somewhere else, so it is refused like an empty name.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QStringLiteral(".")
        || name == QStringLiteral("..")) {
        ask.confirmBox(QStringLiteral("ファイル名が無効です。"), kCaptionOkHalfWidth, QString());
        return std::nullopt;
    }
    // Kept because hiding the grid changes the session's own setting, which the repaint reads;
    // both changes must precede the paneImage call.
    const int16_t gridShown = s.grid.gridShown;
    s.grid.gridShown = 0;
    s.Reset_MojiSel();
    const QImage img = paneImage();
    QDir().mkpath(exportFolder);
    const QString path = exportFolder + u'/' + name + QStringLiteral(".bmp");
    const bool ok = writeFileAtomically(path, [&](QIODevice& d) { return QImageWriter(&d, "bmp").write(img); });
    if (ok)
        ask.confirmBox(QStringLiteral("作成した文書を 「") + name + QStringLiteral(".bmp」ファイル に出力しました。"),
                       kCaptionOk, QString());
    else
        ask.confirmBox(QStringLiteral("「") + name + QStringLiteral(".bmp」ファイルに出力できませんでした。"),
                       kCaptionOk, QString());
    s.grid.gridShown = gridShown;
    s.host().redrawPage();
    // Tested only now, so that a failed write also gets its grid back.
    if (!ok)
        return std::nullopt;
    return path;
}

} // namespace ramidoku
