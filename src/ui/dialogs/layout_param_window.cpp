/*
 * Shows a read-only text listing of a layout document in a window of its own. The text is a
 * snapshot: it changes only when showListing is called again, not when the document does.
 */
#include "ui/dialogs/layout_param_window.h"

#include "document/layout_param_view.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ramidoku {

// Qt::Window makes this a separate window even when a parent is given, instead of a child drawn
// inside it.
LayoutParamWindow::LayoutParamWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmLayoutParam"));
    setWindowTitle(QStringLiteral("DEBUG"));
    view_ = new QPlainTextEdit(this);
    view_->setObjectName(QStringLiteral("txtLayoutParam"));
    view_->setReadOnly(true);
    // The listing lines up its columns with tabs; a fixed pitch keeps them aligned.
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Qt measures tab stops in pixels, so eight columns are the width of eight spaces in the font
    // set above; the font has to be set first.
    view_->setTabStopDistance(8 * view_->fontMetrics().horizontalAdvance(u' '));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    resize(900, 500);
}

void LayoutParamWindow::showListing(const LayoutDocument& doc, const QList<int16_t>& selectedItems)
{
    view_->setPlainText(layoutParamLines(doc, selectedItems).join(u'\n'));
}

QString LayoutParamWindow::listing() const { return view_->toPlainText(); }

} // namespace ramidoku
