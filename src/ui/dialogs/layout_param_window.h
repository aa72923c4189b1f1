#pragma once
// The "DEBUG" window: the layout parameter listing of the page, read-only.
#include "document/layout_document.h"

#include <QList>
#include <QWidget>

class QPlainTextEdit;

namespace ramidoku {

class LayoutParamWindow : public QWidget {
    Q_OBJECT
public:
    explicit LayoutParamWindow(QWidget* parent = nullptr);
    void showListing(const LayoutDocument& doc, const QList<int16_t>& selectedItems);
    QString listing() const;

private:
    QPlainTextEdit* view_;
};

} // namespace ramidoku
