/*
 * Provides a modal message box with one or two buttons whose captions the caller supplies.
 * ConfirmBox builds a fresh box for each question, ask fills it through setUp and runs it, and the
 * buttons end it with 1 or 0.
 */
#include "ui/widgets/frm_msg.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

namespace ramidoku {

FrmMsg::FrmMsg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMsg"));
    setWindowTitle(QStringLiteral("ラミドク"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblMsg_ = new QLabel(this);
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setWordWrap(true);
    lblMsg_->setMinimumWidth(280);
    lblMsg_->setTextFormat(Qt::PlainText);

    cmdOk_ = new QPushButton(this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdOk_->setDefault(true);
    cmdCancel_ = new QPushButton(this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // The codes match QDialog's Accepted and Rejected, so Escape gives 0 like the second button.
    connect(cmdOk_, &QPushButton::clicked, this, [this] { done(1); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { done(0); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMsg_);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

void FrmMsg::setUp(const QString& message, const QString& first, const QString& second)
{
    lblMsg_->setText(message);
    cmdOk_->setText(first);
    cmdOk_->setVisible(!first.isEmpty());
    cmdCancel_->setText(second);
    cmdCancel_->setVisible(!second.isEmpty());
    // Comes last so that the size fits the new text and the buttons still visible.
    adjustSize();
}

int FrmMsg::ask(const QString& message, const QString& first, const QString& second)
{
    setUp(message, first, second);
    // The box is asked from inside busy work; the user needs the normal pointer to
    // answer it, and the work gets its own pointer back afterwards.
    QList<QCursor> saved;
    // Empties the override cursor stack from the top. With A below B, B is saved first and A is
    // put in front of it, so the loop after exec pushes A, then B, and restores the order.
    while (const QCursor* c = QGuiApplication::overrideCursor()) {
        // The copy is taken before the restore, which discards the cursor that c points to.
        saved.prepend(*c);
        QGuiApplication::restoreOverrideCursor();
    }
    const int result = exec() == 1 ? 1 : 0;
    for (const QCursor& c : saved)
        QGuiApplication::setOverrideCursor(c);
    return result;
}

int ConfirmBox(QWidget* parent, const QString& message, const QString& first, const QString& second)
{
    FrmMsg box(parent);
    return box.ask(message, first, second);
}

} // namespace ramidoku
