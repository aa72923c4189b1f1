/*
 * Lets the user pick one of eight arcs and hands its sweep to the caller. The option index ties
 * everything together: arcSweep(i) gives the angle for the sketch beside button i and for the
 * result of sweep(). The dialog lives for one showModal() call, which calls back only after an
 * accept.
 */
#include "ui/dialogs/frm_arc_moji.h"

#include "ui/widgets/control_names.h"
#include "ui/widgets/dialog_buttons.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace ramidoku {

namespace {

constexpr int kRowHeight = 34;
constexpr int kSketchWidth = 90;

// Four arcs one above the other, each the sweep of the option beside it.
QPixmap arcSketches(int firstOption)
{
    QPixmap pm(kSketchWidth, kRowHeight * 4);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    for (int row = 0; row < 4; ++row) {
        // firstOption + row is the option number, so the left sketch shows options 0 to 3 and the
        // right one 4 to 7.
        const double theta = arcSweep(firstOption + row);
        const double half = std::abs(theta) / 2;
        // A chord of fixed length; the radius follows from the sweep.
        const double chord = kSketchWidth - 16;
        // Half the chord is r * sin(half). For a 90° sweep half is 45°, so r is 37 / 0.707, about
        // 52, and the arc rises about 15 pixels. A sweep of zero has no radius, so no option may
        // have one.
        const double r = (chord / 2) / std::sin(half);
        const double rise = r - r * std::cos(half);
        const double midY = row * kRowHeight + kRowHeight / 2.0;
        const double up = theta > 0 ? 1 : -1;
        // Moving the ends by half the rise centres the arc in its row; y grows downward, so an
        // upward arc has its ends below midY.
        const double baseY = midY + up * rise / 2;
        QPainterPath path;
        const int steps = 24;
        for (int k = 0; k <= steps; ++k) {
            const double a = -half + 2 * half * k / steps;
            const double x = kSketchWidth / 2.0 + r * std::sin(a);
            const double y = baseY - up * (r * std::cos(a) - r * std::cos(half));
            if (k == 0)
                path.moveTo(x, y);
            else
                path.lineTo(x, y);
        }
        p.drawPath(path);
    }
    return pm;
}

} // namespace

FrmArcMoji::FrmArcMoji(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArcMoji"));
    setWindowTitle(QStringLiteral("円弧文字"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("ボタンを選択してください"), this));
    auto* grid = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        auto* opt = new QRadioButton(this);
        opt->setObjectName(controlName(QStringLiteral("optArcMoji"), i));
        opt->setMinimumHeight(kRowHeight);
        optArcMoji.append(opt);
        // Option 5 lands in row 1, column 2; columns 1 and 3 are left for the sketches, which span
        // the four rows.
        grid->addWidget(opt, i % 4, i < 4 ? 0 : 2);
    }
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(arcSketches(0));
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setPixmap(arcSketches(4));
    grid->addWidget(Picture1, 0, 1, 4, 1);
    grid->addWidget(Picture2, 0, 3, 4, 1);
    outer->addLayout(grid);
    optArcMoji[kArcDefaultOption]->setChecked(true);
    const DialogButtons b = addOkCancelRow(outer, this, QStringLiteral("実　行"), QStringLiteral("中　止"));
    connect(b.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

double FrmArcMoji::sweep() const
{
    for (int i = 0; i < optArcMoji.size(); ++i)
        if (optArcMoji[i]->isChecked())
            return arcSweep(i);
    return arcSweep(kArcDefaultOption);
}

void WidgetArcDialog::showModal(const std::function<void(double sweep)>& run)
{
    FrmArcMoji dialog(parent_);
    if (dialog.exec() == QDialog::Accepted)
        run(dialog.sweep());
}

} // namespace ramidoku
