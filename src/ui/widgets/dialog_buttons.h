#pragma once
// The row of a dialog's confirm and cancel buttons, right-aligned, named cmdOk
// and cmdCancel as the dialogs' handlers and tests expect.
#include <QBoxLayout>
#include <QPushButton>

namespace ramidoku {

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

inline DialogButtons addOkCancelRow(QBoxLayout* layout, QWidget* parent, const QString& okCaption,
                                    const QString& cancelCaption)
{
    DialogButtons b;
    auto* row = new QHBoxLayout;
    b.ok = new QPushButton(okCaption, parent);
    b.ok->setObjectName(QStringLiteral("cmdOk"));
    b.ok->setDefault(true);
    b.cancel = new QPushButton(cancelCaption, parent);
    b.cancel->setObjectName(QStringLiteral("cmdCancel"));
    row->addStretch(1);
    row->addWidget(b.ok);
    row->addWidget(b.cancel);
    layout->addLayout(row);
    return b;
}

} // namespace ramidoku
