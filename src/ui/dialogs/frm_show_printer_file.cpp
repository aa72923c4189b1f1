/*
 * Asks for a first and a last byte, reads that part of the print-data file and puts it into the
 * text pane as text. The constructor only looks at the file's size; the bytes are read when the
 * run button is pressed. The pane belongs to the caller and must outlive the dialog.
 */
#include "ui/dialogs/frm_show_printer_file.h"

#include "print/print_data_file.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ramidoku {

FrmShowPrinterFile::FrmShowPrinterFile(const QString& printDataFile, TextPane& pane, QWidget* parent)
    : QDialog(parent), path_(printDataFile), pane_(pane)
{
    setObjectName(QStringLiteral("frmShowPrinterFile"));
    setWindowTitle(QStringLiteral("印刷データ"));
    // Taken once at opening, for the label and the end box, so the whole file is offered at first:
    // 2048 bytes give 1 to 2048. QFileInfo reports 0 for a file that does not exist.
    const qint64 length = QFileInfo(printDataFile).size();

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("ファイルサイズ（バイト）"), this), 0, 0);
    lblTotalByte_ = new QLabel(QString::number(length), this);
    lblTotalByte_->setObjectName(QStringLiteral("lblTotalByte"));
    grid->addWidget(lblTotalByte_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("読み出し開始バイト"), this), 1, 0);
    txtStartByte_ = new QLineEdit(QStringLiteral("1"), this);
    txtStartByte_->setObjectName(QStringLiteral("txtStartByte"));
    grid->addWidget(txtStartByte_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("読み出し終了バイト"), this), 2, 0);
    txtEndByte_ = new QLineEdit(QString::number(length), this);
    txtEndByte_->setObjectName(QStringLiteral("txtEndByte"));
    grid->addWidget(txtEndByte_, 2, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    cmdJikkou_ = new QPushButton(QStringLiteral("実行"), this);
    cmdJikkou_->setObjectName(QStringLiteral("cmdJikkou"));
    cmdCancel_ = new QPushButton(QStringLiteral("中 止"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdJikkou_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);

    connect(cmdJikkou_, &QPushButton::clicked, this, [this] { cmdJikkou_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmShowPrinterFile::cmdJikkou_Click()
{
    // toLongLong gives 0 for an empty box or text that is no number, and both values go on to
    // readPrintDataRange as they are.
    const qint64 start = txtStartByte_->text().trimmed().toLongLong();
    const qint64 end = txtEndByte_->text().trimmed().toLongLong();
    // The pane is filled before the dialog closes.
    pane_.setText(printDataPaneText(readPrintDataRange(path_, start, end)));
    accept();
}

} // namespace ramidoku
