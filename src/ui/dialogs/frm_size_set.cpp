/*
 * Edits the free paper sizes as text and hands them over together when OK is pressed. The boxes
 * are filled from the settings and the names beside them from the paper table. Nothing is written
 * back here: confirmFreeSizes gets the texts with the table, the settings and the prompter, and
 * its answer decides whether the dialog closes.
 */
#include "ui/dialogs/frm_size_set.h"

#include "app/init_dialog.h"

#include "platform/button_captions.h"
#include "ui/widgets/dialog_buttons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ramidoku {

FrmSizeSet::FrmSizeSet(PaperTable& table, InitialSettings& settings, Prompter& prompter, QWidget* parent)
    : QDialog(parent), table_(table), settings_(settings), prompter_(prompter)
{
    setObjectName(QStringLiteral("frmSizeSet"));
    setWindowTitle(QStringLiteral("フリーサイズ用紙のサイズ設定"));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("横（mm）"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("縦（mm）"), this), 0, 2);
    for (int i = 0; i < 4; ++i) {
        // Two indexes run side by side: the box arrays count from 0, while the table, the settings
        // and the object names go by paper row. With i = 0 the row is FirstUserRow, the one
        // widthBox() maps back to 0.
        const int row = PaperTable::FirstUserRow + i;
        auto* name = new QLabel(table_.row(row).name, this);
        name->setObjectName(QStringLiteral("lblName%1").arg(row));
        widths_[i] = new QLineEdit(QString::number(settings_.freeWidths[row]), this);
        widths_[i]->setObjectName(QStringLiteral("txtY%1").arg(row));
        heights_[i] = new QLineEdit(QString::number(settings_.freeHeights[row]), this);
        heights_[i]->setObjectName(QStringLiteral("txtT%1").arg(row));
        grid->addWidget(name, i + 1, 0);
        grid->addWidget(widths_[i], i + 1, 1);
        grid->addWidget(heights_[i], i + 1, 2);
        // The last free size is carried, not edited here.
        if (row == PaperTable::LastUserRow) {
            // Hidden boxes keep their text, so the OK handler still reads this size with the
            // others.
            name->hide();
            widths_[i]->hide();
            heights_[i]->hide();
        }
    }
    layout->addLayout(grid);

    auto* note = new QLabel(QStringLiteral("サイズは mm で入力して下さい。"), this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->hide();
    layout->addWidget(note);

    const DialogButtons buttons = addOkCancelRow(layout, this, kCaptionOkHalfWidth, kCaptionCancel);
    cmdOk_ = buttons.ok;
    cmdCancel_ = buttons.cancel;

    connect(cmdOk_, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmSizeSet::cmdOk_Click()
{
    std::array<QString, 4> w, h;
    for (int i = 0; i < 4; ++i) {
        w[i] = widths_[i]->text();
        h[i] = heights_[i]->text();
    }
    // On false the dialog stays open with the typed texts untouched.
    if (confirmFreeSizes(w, h, table_, settings_, prompter_))
        accept();
}

} // namespace ramidoku
