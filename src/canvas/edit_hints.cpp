/*
 * Chooses the edit panel that fits a selection and composes the Japanese hints shown with tools
 * and panels. chooseEditPanel tests the selection in a fixed order, pictures, tables, codes,
 * figures, and falls back to the text panel, so moving a test changes the result for mixed
 * selections. Refusals go to the prompter, and the caller's `toldFor` list carries the last
 * refused selection from one call to the next, so that the same message is not repeated.
 */
#include "canvas/edit_hints.h"

#include "charcode/numeric.h"
#include "document/code_item.h"
#include "document/document_session.h"

#include <algorithm>
#include <cmath>

namespace ramidoku {
namespace {

// Joins the parts with line breaks between them and none at the end, so another line can be
// appended with its own leading break.
QString lines(std::initializer_list<const char16_t*> parts)
{
    QStringList l;
    for (const char16_t* p : parts)
        l << QString::fromUtf16(p);
    return l.join(u'\n');
}

} // namespace

// Kind 10 lies between the figure kinds but is not one. The edit commands use this test too, for
// the page check.
bool isFigureKind(int16_t kind) { return (kind >= 2 && kind <= 9) || kind == 11; }

QString drawHint(DrawTool tool)
{
    switch (tool) {
    case DrawTool::Text:
        return lines({u"①「テキスト欄」に文章を入力する。", u"②「テキスト欄」でレイアウトする文章を選択。",
                      u"③「文字設定」で書体、文字サイズ等を設定。", u"④「レイアウト欄」で描画の位置とサイズを指定。",
                      u"⑤「文章編集」で位置やサイズを調整。"});
    case DrawTool::Picture:
        return lines({u"①レイアウト欄」で描画の位置とサイズを指定。", u"②描画する画像ファイルを選択。",
                      u"③描画された画像の位置やサイズを調整。", u"④必要に応じ「切り抜き枠の調整」をする。"});
    case DrawTool::Table:
        return lines({u"①レイアウト欄」で描画の位置とサイズを指定。",
                      u"②表データを入力し、「データ設定」ボタンを押す。", u"③描画された表の位置やサイズを調整。",
                      u"④必要に応じ「スタイルを変更」する。"});
    case DrawTool::Figure:
        return lines({u"①図形の種類を選択。", u"②レイアウト欄」で描画の位置とサイズを指定。",
                      u"③描画された図形の位置やサイズを調整。"});
    case DrawTool::Code:
        return lines({u"①「レイアウト欄」で描画の位置とサイズを指定。", u"②コードの種類と内容を入力。",
                      u"③描画されたコードの位置やサイズを調整。"});
    // Edit has no drawing steps and gives an empty text; its guidance comes from editModeHint.
    case DrawTool::Edit:
        break;
    }
    return QString();
}

QString editModeHint(bool documentEmpty)
{
    if (documentEmpty)
        return QStringLiteral("描画ボタン（文章、画像、表、図形 のどれか）を選択してください。");
    // Most window managers take Alt-drag to move the window: the middle button moves the selection too.
    return lines({u"レイアウトの編集ができます。", u"編集の対象をクリックします。",
                  u"文章はマウスでドラックして囲います。",
                  u"選択した物は、中ボタンか Alt を押しながらドラッグすると移動します。"});
}

QString panelHint(EditPanel panel)
{
    switch (panel) {
    case EditPanel::None:
        return QString();
    case EditPanel::Text:
        return QStringLiteral("・文章の編集ができます。");
    case EditPanel::Picture:
        return QStringLiteral("・画像の編集ができます。");
    case EditPanel::Table:
        return lines({u"・表の編集ができます。", u"・テンプレートでスタイルの変更ができます。",
                      u"・新規のテンプレートを作成できます。", u"・データ変更ボタンで表データを編集できます。"});
    case EditPanel::Figure:
        return lines({u"・図形の編集ができます。", u"・図形詳細設定 ボタンで色などの設定ができます。"});
    }
    return QString();
}

// Gives the character size for the hint from the item's width, in points or in pane pixels (a
// tenth of the width). 0 means that no size can be told, and textPanelHint then leaves the size
// line out.
int textPanelSize(const LayoutItem& it, bool sizeInPoints, const LayoutDocument& doc, int paneAvailHeight)
{
    if (sizeInPoints) {
        // The height is a divisor below, so a pane without one yields 0.
        if (paneAvailHeight <= 0)
            return 0;
        // The pane height stands for the paper's longer side, which turns pixels into millimetres
        // and then points. A width of 200 on 297 mm paper in a pane 842 pixels high gives 19.997,
        // shown as 20.
        const double points = double(it.w) * std::max(doc.PaperWidthMm, doc.PaperHeightMm) * 72.0
                              / (double(paneAvailHeight) * 25.4 * 10.0);
        // Shown to one decimal first ("###.0", halves away from zero), then rounded.
        const double oneDecimal = std::round(points * 10.0) / 10.0;
        return toInt32(oneDecimal);
    }
    return toInt32(it.w / 10.0);
}

QString textPanelHint(const LayoutItem& it, bool sizeInPoints, const LayoutDocument& doc, int paneAvailHeight)
{
    const int size = textPanelSize(it, sizeInPoints, doc, paneAvailHeight);
    QString hint = panelHint(EditPanel::Text);
    if (size != 0)
        hint += QStringLiteral("\n　　文字サイズ；") + QString::number(size)
                + (sizeInPoints ? QStringLiteral("pt") : QString());
    return hint;
}

// The two percentages are the ones cropSize stores, width first and height second.
QString pictureHint(const LayoutItem& pic)
{
    return QStringLiteral("画像の編集ができます。\n現在の切り抜き枠サイズ； 横") + QString::number(pic.shape().scale[0])
           + QStringLiteral("％　縦") + QString::number(pic.shape().scale[1])
           + QStringLiteral(
               "％\n切り抜き枠サイズが100% の時は,切り抜き枠の移動はできませんので枠サイズを縮小してから実行します。");
}

QString codeHint(const LayoutItem& code)
{
    // An item that carries no code gives an empty hint.
    const std::optional<CodeSpec> c = codeOf(code);
    if (!c)
        return QString();
    QString hint = QStringLiteral("コード（") + codeKindCaption(c->kind) + QStringLiteral("）：「") + c->content
                   + QStringLiteral("」");
    // The frame number is filled into this literal alone, so a "%1" inside the code's content is
    // left as it is.
    if (c->sourceFrame > 0)
        hint += QStringLiteral("\n定型枠 %1 の文字を内容にします。").arg(c->sourceFrame);
    return hint + QStringLiteral("\nダブルクリックで種類と内容を変更できます。");
}

PanelChoice chooseEditPanel(const LayoutDocument& doc, const QList<int16_t>& selected, const ViewState& view,
                            Prompter& prompter, QList<int16_t>* toldFor)
{
    // A selection that can be edited forgets the one told about, so the next
    // refusal is said even for the same numbers.
    struct Told {
        QList<int16_t>* list;
        bool refused = false;
        // Runs on every return, so a new branch that accepts a selection clears the list without
        // further code, while one that rejects it must go through `refuse`.
        ~Told()
        {
            if (list && !refused)
                list->clear();
        }
    } told{toldFor};
    const auto refuse = [&](const QString& message) {
        // Without a `toldFor` list there is no memory and the message appears on each call.
        if (!toldFor || *toldFor != selected)
            prompter.messageBox(message);
        if (toldFor)
            *toldFor = selected;
        told.refused = true;
    };
    PanelChoice c;
    QList<const LayoutItem*> items;
    for (int16_t i : selected)
        if (i >= 1 && i <= doc.ItemCount())
            items << &doc.item(i);
    if (!view.ZoomActive && items.isEmpty()) {
        c.panel = EditPanel::None;
        return c;
    }
    if (items.isEmpty())
        return c; // zoomed with nothing selected: the panel stays

    const auto count = [&](auto pred) { return std::count_if(items.begin(), items.end(), pred); };
    // A code is a picture in the file, but is placed and edited like a figure.
    const qsizetype pictures = count([](const LayoutItem* it) { return isPlainPicture(*it); });
    // One picture is refused as well when anything else is selected with it.
    if (pictures > 1 || (pictures == 1 && items.size() > 1)) {
        refuse(QStringLiteral("画像は単独で選択して下さい。"));
        c.panel = EditPanel::None;
        return c;
    }
    if (pictures == 1) {
        c.panel = EditPanel::Picture;
        c.hint = pictureHint(*items.first());
        return c;
    }

    const qsizetype tables = count([](const LayoutItem* it) { return it->is(ItemKind::Table); });
    if (tables > 0) {
        const LayoutItem* table
            = *std::find_if(items.begin(), items.end(), [](const LayoutItem* it) { return it->is(ItemKind::Table); });
        const int16_t number = table->table().tableNo;
        // A table may be selected together with its own cells; one item from elsewhere makes the
        // selection mixed and refused.
        const bool othersAreItsCells = std::all_of(
            items.begin(), items.end(), [&](const LayoutItem* it) { return it == table || it->ownerTable == number; });
        if (tables > 1 || !othersAreItsCells) {
            refuse(QStringLiteral("表は単独で選択して下さい。"));
            c.panel = EditPanel::None;
            return c;
        }
        // While either table panel is visible the Table panel is not chosen here, and the tests
        // below decide.
        if (!view.tableSettingsPanelVisible && !view.tableStyleDetailVisible) {
            c.panel = EditPanel::Table;
            return c;
        }
    }
    const qsizetype figures = count([](const LayoutItem* it) { return isFigureKind(it->kind); });
    const qsizetype codes = count([](const LayoutItem* it) { return isCodeItem(*it); });
    // Only a code selected alone gets the figure panel with its hint; two codes go on to the text
    // panel.
    if (codes == 1 && items.size() == 1) {
        c.panel = EditPanel::Figure;
        c.hint = codeHint(*items.first());
        return c;
    }
    // A single figure decides the panel even with characters selected beside it, whereas two or
    // more figures end at the text panel.
    if (figures == 1) {
        c.panel = EditPanel::Figure;
        return c;
    }
    c.panel = EditPanel::Text;
    return c;
}

} // namespace ramidoku
