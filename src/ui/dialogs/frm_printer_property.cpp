/*
 * Builds one drop-down for each option the form object reports and passes each pick straight back
 * to that object, so the widgets hold no state of their own. Both buttons go through keep(), which
 * asks the form to store the pending changes and records whether there were any. The caller must
 * keep the form alive as long as the dialog, which holds only a reference.
 */
#include "ui/dialogs/frm_printer_property.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ramidoku {
namespace {

// The constructor and choiceBox() must build the same name: "PageSize" becomes
// "cboOption_PageSize".
QString boxName(const QString& option) { return QStringLiteral("cboOption_") + option; }

} // namespace

FrmPrinterProperty::FrmPrinterProperty(PrinterPropertyForm& form, QWidget* parent) : QDialog(parent), form_(form)
{
    setObjectName(QStringLiteral("frmPrinterProperty"));
    setWindowTitle(QStringLiteral("プリンタ設定　") + form_.queue());
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(area);
    auto* groups = new QVBoxLayout(inner);
    QMap<QString, QFormLayout*> byHeading;
    for (const QueueOption& o : form_.options()) {
        // A reference into the map: a new heading starts as null, and the layout assigned below is
        // found again by later options of that heading.
        QFormLayout*& rows = byHeading[o.group];
        if (!rows) {
            auto* box = new QGroupBox(o.group, inner);
            rows = new QFormLayout(box);
            groups->addWidget(box);
        }
        auto* choices = new QComboBox(inner);
        choices->setObjectName(boxName(o.name));
        for (const OptionChoice& c : o.choices)
            choices->addItem(c.caption, c.value);
        // findData gives -1 when the current value is not among the choices; the first is shown
        // then. The signal is connected afterwards, so this is not reported as a pick.
        choices->setCurrentIndex(std::max(0, choices->findData(o.current)));
        connect(choices, &QComboBox::currentIndexChanged, this,
                [this, choices, name = o.name](int) { form_.choose(name, choices->currentData().toString()); });
        rows->addRow(o.caption, choices);
    }
    if (!form_.emptyNote().isEmpty())
        groups->addWidget(new QLabel(form_.emptyNote(), inner));
    groups->addStretch(1);
    area->setWidget(inner);
    layout->addWidget(area, 1);

    auto* buttons = new QHBoxLayout;
    cmdPropertySettei_ = new QPushButton(QStringLiteral("プロパティー設定"), this);
    cmdPropertySettei_->setObjectName(QStringLiteral("cmdPropertySettei"));
    cmdSetteiSyuuryou_ = new QPushButton(QStringLiteral("設定終了"), this);
    cmdSetteiSyuuryou_->setObjectName(QStringLiteral("cmdSetteiSyuuryou"));
    for (QPushButton* b : {cmdPropertySettei_, cmdSetteiSyuuryou_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(cmdPropertySettei_, &QPushButton::clicked, this, [this] { keep(); });
    // A failed keep() leaves the dialog open.
    connect(cmdSetteiSyuuryou_, &QPushButton::clicked, this, [this] {
        if (keep())
            accept();
    });
    resize(std::max(sizeHint().width(), 420), std::min(sizeHint().height() + 40, 640));
}

QComboBox* FrmPrinterProperty::choiceBox(const QString& name) const { return findChild<QComboBox*>(boxName(name)); }

bool FrmPrinterProperty::keep()
{
    // Read before the form keeps anything, so it tells what was pending at the click.
    const bool changed = !form_.changes().isEmpty();
    if (!form_.keep())
        return false;
    kept_ = kept_ || changed;
    return true;
}

} // namespace ramidoku
