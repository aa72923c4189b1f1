/*
 * Builds the table of tool tips for the main window and hands the texts to its widgets. The table
 * is a plain list of pairs, control name and text, built anew on each call without touching a
 * widget; a second function walks it, looks each name up below a given root and sets the text. The
 * object name is the only link between an entry and its control, so the widgets must exist and
 * carry their names before the tips are applied.
 */
#include "ui/main_window/main_window_tips.h"

#include "platform/paint_program.h"
#include "ui/widgets/control_names.h"

#include <QWidget>

namespace ramidoku {

QList<ToolTip> mainWindowToolTips()
{
    QList<ToolTip> t;
    // Both helpers append to the same list through the reference capture, so entries keep the
    // order in which they are written here.
    auto add = [&](const QString& control, const QString& text) { t.append({control, text}); };
    // An array element is stored under the name that controlName makes from array and index, so
    // the widget's object name has to be built the same way or the lookup finds nothing.
    auto addArray = [&](const QString& array, int index, const QString& text) {
        t.append({controlName(array, index), text});
    };
    const QString opt = QStringLiteral("optZukeisyu");
    // The index is the element's own number, not a running count: 4 has no entry here, and 5 must
    // stay 5 for its text to reach the right button.
    addArray(opt, 0, QStringLiteral("レイアウト欄に「文章」を描画する"));
    addArray(opt, 1, QStringLiteral("レイアウト欄に「画像」を描画する"));
    addArray(opt, 2, QStringLiteral("レイアウト欄に「表」を描画する"));
    addArray(opt, 3, QStringLiteral("レイアウト欄に「図形」を描画する"));
    addArray(opt, 5, QStringLiteral("描画したレイアウトの編集をする"));
    add(QStringLiteral("cboZukei"), QStringLiteral("図形の種類をを選択する"));
    add(QStringLiteral("cmdZoomLayout"), QStringLiteral("レイアウトの一部を拡大表示する"));
    // The bound is inclusive: elements 0 to 5, six in all, share one text.
    for (int i = 0; i <= 5; ++i)
        addArray(QStringLiteral("optEditStep"), i, QStringLiteral("編集の度合いを設定"));
    // Elements 1 and 2 have no entry. The texts tell the left button's effect from the right
    // button's, so a change to what either button does has to be repeated here.
    const QString edit = QStringLiteral("cmdEdit");
    addArray(edit, 0, QStringLiteral("左ボタン；サイズ拡大　 右ボタン；サイズ縮小"));
    addArray(edit, 3, QStringLiteral("左ボタン；上に移動　　右ボタン；下に移動"));
    addArray(edit, 4, QStringLiteral("左ボタン；左に移動　　右ボタン；右に移動"));
    addArray(edit, 5, QStringLiteral("左；文字間隔を広く　右；文字間隔を狭く"));
    addArray(edit, 6, QStringLiteral("左；行間隔を広く 右；行間隔を狭く"));
    addArray(edit, 7, QStringLiteral("左ボタン；枠の縦サイズを拡大　　右ボタン；枠の縦サイズを縮小"));
    addArray(edit, 8, QStringLiteral("左ボタン；枠の横サイズを拡大　　右ボタン；枠の横サイズを縮小"));
    addArray(edit, 9, QStringLiteral("左ボタン；枠を上に移動　　右ボタン；枠を下に移動"));
    addArray(edit, 10, QStringLiteral("左ボタン；枠を左に移動　　右ボタン；枠を右に移動"));
    add(QStringLiteral("txtIn"), QStringLiteral("レイアウトで使用する文章を入力。　右クリックで編集"));
    add(QStringLiteral("lblMojiSetteiTitle"), QStringLiteral("新規に描画する文字の設定"));
    add(QStringLiteral("cboMojiSize"), QStringLiteral("レイアウトの文字サイズを設定"));
    add(QStringLiteral("cboFont"), QStringLiteral("書体（フォント）を選択"));
    add(QStringLiteral("chkFontBold"), QStringLiteral("文字を太くする"));
    add(QStringLiteral("chkFontItalic"), QStringLiteral("文字を斜体にする"));
    add(QStringLiteral("cmdMojiAutoSitei"), QStringLiteral("文字サイズの自動/指定を切替"));
    add(QStringLiteral("cboMojiSpace"), QStringLiteral("文字のスペースを％で設定"));
    add(QStringLiteral("cboGyouSpace"), QStringLiteral("行のスペースを％で設定"));
    add(QStringLiteral("optYoko"), QStringLiteral("文章を横書きで描画する"));
    add(QStringLiteral("optTate"), QStringLiteral("文章を縦書きで描画する"));
    // The braces belong to the text the user reads, as a sample of what to type; no arg() runs on
    // this string.
    add(QStringLiteral("cboTateChuYoko"),
        QStringLiteral(
            "縦書きで、2桁（または3桁）までの半角数字を1文字分に横に並べて立てる。{縦中横:3F} と書けば英字も"));
    add(QStringLiteral("cmdReplace"),
        QStringLiteral("レイアウト欄で選択された文字列をテキスト欄の選択された文章で置き換え"));
    add(QStringLiteral("cmdDelete"), QStringLiteral("選択されたレイアウトを削除"));
    add(QStringLiteral("cmdMojiColorChange"), QStringLiteral("選択された文字の色を変更　"));
    add(QStringLiteral("cmdFontChange"), QStringLiteral("選択された文字の書体を変更"));
    add(QStringLiteral("cmdEditHyouData"), QStringLiteral("表データを変更する"));
    const QString style = QStringLiteral("cmdHyouStyleSettei");
    addArray(style, 0, QStringLiteral("テンプレートで表のスタイルを設定する"));
    addArray(style, 1, QStringLiteral("スタイルを項目ごとに詳細設定する"));
    addArray(style, 2, QStringLiteral("新しい表スタイルを作成し、テンプレートに登録する"));
    add(QStringLiteral("cboHyouStyle"), QStringLiteral("テンプレートに登録済みの表スタイル"));
    add(QStringLiteral("cmdLoadHyouStyle"), QStringLiteral("表のスタイルを選択したスタイルに変更"));
    add(QStringLiteral("cmdCloseHyou"), QStringLiteral("レイアウト画面に戻る"));
    add(QStringLiteral("cboRowMargin"), QStringLiteral("行の高さを変更する"));
    add(QStringLiteral("cboColMargin"), QStringLiteral("列の幅を変更する"));
    add(QStringLiteral("cboAlign"), QStringLiteral("データの文字揃えを設定"));
    add(QStringLiteral("txtFillColor"), QStringLiteral("データ部分の背景色を設定"));
    add(QStringLiteral("chkRowExtFill"), QStringLiteral("数行毎に背景色を付ける"));
    add(QStringLiteral("txtRowFillColor"), QStringLiteral("「縞模様を付ける」場合の背景色"));
    add(QStringLiteral("cboRowAlign"), QStringLiteral("第１行（タイトル行）の文字揃えを設定"));
    // This name differs by one letter from txtRowFillColor two entries up, and each has its own
    // text: that one for the striped rows, this one for the first row. Names are compared exactly,
    // so respelling one in the table alone would lose its tip.
    add(QStringLiteral("txtRowFilColor"), QStringLiteral("第１行の背景色を設定"));
    add(QStringLiteral("chkRowChrColor"), QStringLiteral("第１行の文字を白色に設定"));
    add(QStringLiteral("chkRowFontBold"), QStringLiteral("第１行の文字を太くする"));
    add(QStringLiteral("cboColAlign"), QStringLiteral("第１列（タイトル列）の文字揃えを設定"));
    add(QStringLiteral("txtColFilColor"), QStringLiteral("第１列の背景色を設定"));
    add(QStringLiteral("chkColChrColor"), QStringLiteral("第１列の文字を白色に設定"));
    add(QStringLiteral("chkColFontBold"), QStringLiteral("第１列の文字を太くする"));
    add(QStringLiteral("cboLineW"), QStringLiteral("表の線幅を設定"));
    add(QStringLiteral("chkLineTate"), QStringLiteral("表の縦線を描画しない"));
    add(QStringLiteral("txtLineColor"), QStringLiteral("表の線の色を設定"));
    add(QStringLiteral("cboOutLineW"), QStringLiteral("外枠の線幅を設定"));
    add(QStringLiteral("chkOutLineTate"), QStringLiteral("外枠の縦線を描画しない"));
    add(QStringLiteral("txtOutLineColor"), QStringLiteral("外枠の線の色を設定"));
    add(QStringLiteral("cmdTestNewStyle"), QStringLiteral("設定したスタイルをレイアウト欄の表に適用する"));
    add(QStringLiteral("cmdSetNewStyleAndBackToLayout"),
        QStringLiteral("新しいスタイルを設定してレイアウト画面に戻る"));
    add(QStringLiteral("cmdGazouTrim"), QStringLiteral("切り抜き枠の形状を変える。画像に影を付ける"));
    add(QStringLiteral("cmdZukeiChange"), QStringLiteral("図形の塗りつぶしや線幅などを設定"));
    // The name is asked for on each call. When it is empty the general wording is used, since the
    // other text would show an empty pair of quotation marks; otherwise the name takes the place
    // of %1.
    const QString paint = SystemPaintProgram::displayName();
    add(QStringLiteral("cmdMsPaint"), paint.isEmpty()
                                          ? QStringLiteral("画像編集のプログラムを起動し、より複雑な画像編集をする。")
                                          : QStringLiteral("「%1」を起動し、より複雑な画像編集をする。").arg(paint));
    return t;
}

void applyMainWindowToolTips(QWidget* root)
{
    // findChild searches all levels below root but not root itself, and gives a null pointer when
    // no widget has the name, hence the test. Were a name listed twice, the later text would
    // replace the earlier.
    for (const ToolTip& tip : mainWindowToolTips())
        if (auto* w = root->findChild<QWidget*>(tip.control))
            w->setToolTip(tip.text);
}

} // namespace ramidoku
