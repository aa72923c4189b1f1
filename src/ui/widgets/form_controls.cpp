#include "ui/widgets/form_controls.h"

#include <QEvent>

#include <QComboBox>
#include <QLabel>

namespace ramidoku {

namespace {

// A list takes the wheel only when it has the focus: scrolling a column of
// lists must not change whichever one passes under the pointer (the face of
// the next block, say).
class WheelWithFocusOnly : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Wheel)
            if (auto* w = qobject_cast<QWidget*>(watched); w && !w->hasFocus()) {
                e->ignore();
                return true;
            }
        return QObject::eventFilter(watched, e);
    }
};

} // namespace

void takeWheelOnlyWithFocus(QWidget* w)
{
    w->setFocusPolicy(Qt::StrongFocus);
    w->installEventFilter(new WheelWithFocusOnly(w));
}

QComboBox* makeChoiceBox(QWidget* parent, const QString& name, bool editable, const QStringList& entries)
{
    auto* box = new QComboBox(parent);
    takeWheelOnlyWithFocus(box);
    box->setObjectName(name);
    box->setEditable(editable);
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(entries);
    box->setMaxVisibleItems(20);
    return box;
}

void showChoice(QComboBox* box, const QString& text)
{
    const int i = box->findText(text, Qt::MatchExactly);
    box->setCurrentIndex(i);
    if (i < 0 && box->isEditable())
        box->setEditText(text);
}

QLabel* plainLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace ramidoku
