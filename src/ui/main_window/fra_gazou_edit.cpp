/*
 * Lays out the picture edit panel as a four-column grid, with the crop buttons from cropButtons()
 * on top and two wider buttons below, and returns the pointers for the caller to wire up.
 */
#include "ui/main_window/fra_gazou_edit.h"

#include "canvas/edit_commands.h"
#include "platform/paint_program.h"
#include "ui/widgets/control_names.h"

#include <QGridLayout>
#include <QPushButton>

namespace ramidoku {

QList<CropButton> cropButtons()
{
    return {{int(EditButton::CropLeftRight), QStringLiteral("枠移動 （横）")},
            {int(EditButton::CropUpDown), QStringLiteral("枠移動 （縦）")},
            {int(EditButton::CropWidth), QStringLiteral("枠サイズ （横）")},
            {int(EditButton::CropHeight), QStringLiteral("枠サイズ （縦）")}};
}

GazouEditButtons buildGazouEditFrame(QWidget* frame, QObject* editButtonFilter)
{
    GazouEditButtons b;
    // Installs itself on the frame, so the frame must not have a layout yet.
    auto* layout = new QGridLayout(frame);
    layout->setContentsMargins(4, 2, 4, 2);
    auto make = [frame](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, frame);
        button->setObjectName(name);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    int column = 0;
    for (const CropButton& c : cropButtons()) {
        // FrmZel::eventFilter reads the index back out of this object name to choose the command.
        QPushButton* button = make(controlName(QStringLiteral("cmdEdit"), c.index), c.caption);
        // That filter consumes the press, so clicked() is not emitted for these buttons.
        if (editButtonFilter)
            button->installEventFilter(editButtonFilter);
        layout->addWidget(button, 0, column++);
        b.crop.append(button);
    }
    // Named after the paint program this machine starts.
    const QString paint = SystemPaintProgram::displayName();
    b.cmdMsPaint = make(QStringLiteral("cmdMsPaint"), paint.isEmpty() ? QStringLiteral("ペイント") : paint);
    b.cmdGazouTrim = make(QStringLiteral("cmdGazouTrim"), QStringLiteral("枠の形状、影"));
    // Each spans two columns, 0-1 and 2-3, to match the four crop buttons above.
    layout->addWidget(b.cmdGazouTrim, 1, 0, 1, 2);
    layout->addWidget(b.cmdMsPaint, 1, 2, 1, 2);
    return b;
}

} // namespace ramidoku
