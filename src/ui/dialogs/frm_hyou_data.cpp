/*
 * Takes the data of a table as delimited text and checks it before the dialog may be accepted.
 * setData() loads text and delimiter; the button for making the table passes both to
 * checkTableData(), along with the prompter. The verdict then keeps the dialog open, rejects it or
 * accepts it, and result_ holds the outcome of the latest check.
 */
#include "ui/dialogs/frm_hyou_data.h"

#include "platform/button_captions.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ramidoku {

FrmHyouData::FrmHyouData(QWidget* parent, Prompter& prompter) : QDialog(parent), prompter_(prompter)
{
    setObjectName(QStringLiteral("frmHyouData"));
    setWindowTitle(QStringLiteral("表データ"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* title = new QLabel(QStringLiteral("表データを入力して下さい"), this);
    QFont big = title->font();
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    for (const QString& guide :
         {QStringLiteral("ＣＳＶ形式で入力 （列データを「区切り文字」で区切り、行の終わりに改行する）。"),
          QStringLiteral("区切り文字は全角、半角どちらも可。"),
          QStringLiteral("セル内での改行は全角の '") + QChar(kCellLineBreak) + QStringLiteral("' を挿入する。")})
        layout->addWidget(new QLabel(guide, this));

    layout->addWidget(new QLabel(QStringLiteral("CSVデータ"), this));
    txtHyouData = new QPlainTextEdit(this);
    txtHyouData->setObjectName(QStringLiteral("txtHyouData"));
    txtHyouData->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtHyouData->setMinimumSize(520, 260);
    layout->addWidget(txtHyouData, 1);

    auto* kugiri = new QGroupBox(QStringLiteral("区切り文字"), this);
    auto* kugiriLayout = new QHBoxLayout(kugiri);
    optKugiri1 = new QRadioButton(QStringLiteral("、  ，  ,"), kugiri);
    optKugiri1->setObjectName(QStringLiteral("optKugiri1"));
    optKugiri2 = new QRadioButton(QStringLiteral("；  ;"), kugiri);
    optKugiri2->setObjectName(QStringLiteral("optKugiri2"));
    optKugiri1->setChecked(true);
    // The ids equal the delimiter numbers of setData() and delimiter(), although both work on the
    // buttons directly.
    auto* group = new QButtonGroup(kugiri);
    group->addButton(optKugiri1, 1);
    group->addButton(optKugiri2, 2);
    kugiriLayout->addWidget(optKugiri1);
    kugiriLayout->addWidget(optKugiri2);
    kugiriLayout->addStretch(1);
    layout->addWidget(kugiri);

    auto* buttons = new QHBoxLayout;
    cmdHyouDataSample = new QPushButton(QStringLiteral("データサンプル"), this);
    cmdHyouDataSample->setObjectName(QStringLiteral("cmdHyouDataSample"));
    cmdSetData = new QPushButton(QStringLiteral("表作成"), this);
    cmdSetData->setObjectName(QStringLiteral("cmdSetData"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter on a radio
    // button, for instance, would then click one of them.
    cmdSetData->setAutoDefault(false);
    cmdCancel = new QPushButton(kCaptionCancel, this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdHyouDataSample->setAutoDefault(false);
    buttons->addWidget(cmdHyouDataSample);
    buttons->addStretch(1);
    buttons->addWidget(cmdSetData);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdHyouDataSample, &QPushButton::clicked, this, [this] { txtHyouData->setPlainText(tableSampleData()); });
    connect(cmdSetData, &QPushButton::clicked, this, [this] { cmdSetData_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmHyouData::setData(const QString& data, int16_t delimiter)
{
    QString shown = data;
    // Windows line ends become single line feeds, the form toPlainText() returns, so a\r\nb is
    // shown and checked as a\nb.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtHyouData->setPlainText(shown);
    (delimiter == 2 ? optKugiri2 : optKugiri1)->setChecked(true);
}

// Any number other than 2 given to setData() selects the first family, so a 0 comes back from here
// as 1.
int16_t FrmHyouData::delimiter() const { return optKugiri2->isChecked() ? 2 : 1; }

void FrmHyouData::cmdSetData_Click()
{
    // Overwritten on each press, whatever the verdict, so result() describes a usable table only
    // after accept().
    result_ = checkTableData(txtHyouData->toPlainText(), delimiter(), prompter_);
    switch (result_.verdict) {
    case TableDataVerdict::Again:
        // The dialog stays open with the text untouched, ready to be corrected.
        return;
    case TableDataVerdict::Cancelled:
        // A refused text is shown as it was checked: cleaned of its blank ends.
        setData(result_.cleaned, delimiter());
        reject();
        return;
    case TableDataVerdict::Accepted:
        // Puts the cleaned text into the box, so it shows what was accepted. delimiter() is read
        // before the call, which leaves the choice as it was.
        setData(result_.cleaned, delimiter());
        accept();
        return;
    }
}

} // namespace ramidoku
