#pragma once
// The main window's tool tips, assigned at start-up when tool tips are on.
#include <QList>
#include <QString>

class QWidget;

namespace ramidoku {

struct ToolTip {
    QString control; // control name; array elements as controlName(array, index)
    QString text;
};

QList<ToolTip> mainWindowToolTips();

// Gives every control under `root` that has an entry its tool tip; controls
// that do not exist are passed over.
void applyMainWindowToolTips(QWidget* root);

} // namespace ramidoku
