/*
 * Lets the user describe a label sheet by its measurements, preview it and save it. Each edit runs
 * refresh, which builds a LabelStock from the boxes, hands it to the preview, and enables the
 * register button only if userStockProblem has nothing to report. Registering builds the stock
 * again, saves it, and closes the dialog only when the save succeeded. The preview judges overlaps
 * and overruns for its colours on its own, separately from that check.
 */
#include "ui/dialogs/stock_sheet_dialog.h"

#include "platform/button_captions.h"
#include "sheets/stock_template.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace ramidoku {
namespace {

// The combo box is filled from the table in order, and its index is used to read the table again,
// so an entry can be added or moved in one place. Zero width marks the entry whose size is typed
// in.
struct PaperChoice {
    const char* name;
    double widthMm, heightMm; // 0 × 0: typed in
};

// The papers label sheets come on.
constexpr PaperChoice kPapers[] = {
    {"A4", 210, 297},     {"A4（横）", 297, 210},   {"B5", 182, 257},
    {"A5", 148, 210},     {"B4", 257, 364},         {"A3", 297, 420},
    {"はがき", 100, 148}, {"レター", 215.9, 279.4}, {"その他（幅と高さを入力）", 0, 0},
};

// The range has to be set before the value: a new QDoubleSpinBox ends at 99.99 and would cut a 210
// mm paper width down to that. One decimal is kept, enough for the 215.9 of the table.
QDoubleSpinBox* mmBox(QWidget* parent, const char* name, double value, double most = 1000)
{
    auto* b = new QDoubleSpinBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setDecimals(1);
    b->setSingleStep(0.1);
    b->setRange(0, most);
    b->setValue(value);
    b->setSuffix(QStringLiteral(" mm"));
    return b;
}

// The count starts at 1, so a sheet built from the boxes has at least one column and one row.
QSpinBox* countBox(QWidget* parent, const char* name, int value)
{
    auto* b = new QSpinBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setRange(1, 100);
    b->setValue(value);
    return b;
}

} // namespace

StockSheetPreview::StockSheetPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stockPreview"));
    setMinimumSize(160, 200);
}

void StockSheetPreview::setSheet(const LabelStock& sheet)
{
    sheet_ = sheet;
    update();
}

// Each label is checked in millimetres against the paper and the other labels, and only the
// finished rectangle is scaled to pixels. Both labels of an overlapping pair turn red, since each
// is compared with all the others in turn.
void StockSheetPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // The sizes are divisors below. The default LabelStock or a typed size of 0 leaves just the
    // background.
    if (!(sheet_.paperWidthMm > 0 && sheet_.paperHeightMm > 0))
        return;
    p.setRenderHint(QPainter::Antialiasing, true);
    // The smaller ratio makes the whole paper fit, with at least 4 pixels free on each side. For
    // A4 in a 220 × 300 widget the ratios are 212/210 and 292/297, so the height decides with
    // about 0.983; the paper is then some 206 pixels wide and centred.
    const double scale = std::min((width() - 8) / sheet_.paperWidthMm, (height() - 8) / sheet_.paperHeightMm);
    const QPointF origin((width() - sheet_.paperWidthMm * scale) / 2, (height() - sheet_.paperHeightMm * scale) / 2);
    auto toWidget = [&](double x, double y, double w, double h) {
        return QRectF(origin.x() + x * scale, origin.y() + y * scale, w * scale, h * scale);
    };
    const QRectF paper = toWidget(0, 0, sheet_.paperWidthMm, sheet_.paperHeightMm);
    p.fillRect(paper, Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(paper);
    const QList<QPointF> origins = sheet_.labelOrigins();
    // The small allowance keeps a label that ends exactly at the right or bottom edge from turning
    // red through floating-point rounding.
    const QRectF onPaper(0, 0, sheet_.paperWidthMm + 0.005, sheet_.paperHeightMm + 0.005);
    for (qsizetype i = 0; i < origins.size(); ++i) {
        const QRectF label(origins[i], QSizeF(sheet_.labelWidthMm, sheet_.labelHeightMm));
        bool bad = !onPaper.contains(label);
        // Labels that share an edge touch; only a real overlap is a fault.
        for (qsizetype j = 0; j < origins.size() && !bad; ++j) {
            const QRectF other(origins[j], QSizeF(sheet_.labelWidthMm, sheet_.labelHeightMm));
            const QRectF both = label.intersected(other);
            // Both directions must overlap. Labels 91 mm wide at 14 and 105 mm share an edge and
            // meet with width 0, which passes; at a pitch of 90 mm they would overlap by 1 mm and
            // fail.
            bad = j != i && both.width() > 0.005 && both.height() > 0.005;
        }
        p.setPen(QPen(bad ? Qt::red : Qt::darkBlue, 1));
        p.setBrush(bad ? QColor(255, 0, 0, 60) : QColor(0, 0, 160, 30));
        p.drawRect(toWidget(label.x(), label.y(), label.width(), label.height()));
    }
}

StockSheetDialog::StockSheetDialog(QString stockFolder, QWidget* parent)
    : QDialog(parent), stockFolder_(std::move(stockFolder))
{
    setObjectName(QStringLiteral("stockSheetDialog"));
    setWindowTitle(QStringLiteral("用紙の登録"));
    setModal(true);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    txtMaker = new QLineEdit(this);
    txtMaker->setObjectName(QStringLiteral("txtMaker"));
    txtPart = new QLineEdit(this);
    txtPart->setObjectName(QStringLiteral("txtPart"));
    txtDescription = new QLineEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    form->addRow(QStringLiteral("メーカー"), txtMaker);
    form->addRow(QStringLiteral("品番"), txtPart);
    form->addRow(QStringLiteral("説明"), txtDescription);

    cboPaper = new QComboBox(this);
    cboPaper->setObjectName(QStringLiteral("cboPaper"));
    for (const PaperChoice& c : kPapers)
        cboPaper->addItem(QString::fromUtf8(c.name));
    // The starting size is that of the first paper in the list, which the box selects by itself
    // when it is filled.
    spnPaperWidth = mmBox(this, "spnPaperWidth", 210, 2000);
    spnPaperHeight = mmBox(this, "spnPaperHeight", 297, 2000);
    auto* paperSize = new QHBoxLayout;
    paperSize->addWidget(spnPaperWidth);
    paperSize->addWidget(new QLabel(QStringLiteral("×"), this));
    paperSize->addWidget(spnPaperHeight);
    form->addRow(QStringLiteral("用紙"), cboPaper);
    form->addRow(QString(), paperSize);

    // The starting values make a centred A4 sheet: 14 + 2 × 91 = 196 leaves 14 mm on the right,
    // and 11 + 5 × 55 = 286 leaves 11 mm below.
    spnLabelWidth = mmBox(this, "spnLabelWidth", 91);
    spnLabelHeight = mmBox(this, "spnLabelHeight", 55);
    spnColumns = countBox(this, "spnColumns", 2);
    spnRows = countBox(this, "spnRows", 5);
    spnLeft = mmBox(this, "spnLeft", 14);
    spnTop = mmBox(this, "spnTop", 11);
    spnPitchX = mmBox(this, "spnPitchX", 91);
    spnPitchY = mmBox(this, "spnPitchY", 55);
    auto pair = [this](QWidget* a, const QString& between, QWidget* b) {
        auto* row = new QHBoxLayout;
        row->addWidget(a);
        row->addWidget(new QLabel(between, this));
        row->addWidget(b);
        return row;
    };
    form->addRow(QStringLiteral("ラベルの幅・高さ"), pair(spnLabelWidth, QStringLiteral("×"), spnLabelHeight));
    form->addRow(QStringLiteral("列数・行数"), pair(spnColumns, QStringLiteral("列"), spnRows));
    form->addRow(QStringLiteral("余白（左・上）"), pair(spnLeft, QStringLiteral("・"), spnTop));
    form->addRow(QStringLiteral("ピッチ（横・縦）"), pair(spnPitchX, QStringLiteral("・"), spnPitchY));
    left->addLayout(form);

    lblProblem = new QLabel(this);
    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblProblem->setStyleSheet(QStringLiteral("color: red;"));
    lblProblem->setWordWrap(true);
    left->addWidget(lblProblem);

    auto* buttons = new QHBoxLayout;
    cmdRegister = new QPushButton(QStringLiteral("登録"), this);
    cmdRegister->setObjectName(QStringLiteral("cmdRegister"));
    cmdRegister->setDefault(true);
    cmdCancel = new QPushButton(kCaptionCancel, this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdRegister);
    buttons->addWidget(cmdCancel);
    left->addStretch(1);
    left->addLayout(buttons);
    layout->addLayout(left, 1);

    preview = new StockSheetPreview(this);
    layout->addWidget(preview);

    connect(cboPaper, &QComboBox::currentIndexChanged, this, [this](int row) {
        // A box without a selection gives -1, which the clamp turns into the first paper.
        const PaperChoice& c = kPapers[std::clamp<int>(row, 0, int(std::size(kPapers)) - 1)];
        const bool typed = c.widthMm == 0;
        spnPaperWidth->setEnabled(typed);
        spnPaperHeight->setEnabled(typed);
        // For a typed size the boxes keep the last paper's values as a starting point.
        if (!typed) {
            spnPaperWidth->setValue(c.widthMm);
            spnPaperHeight->setValue(c.heightMm);
        }
        // Setting the sizes above already refreshes, once with the new width and the old height.
        // This call is needed for the typed entry, which changes neither value.
        refresh();
    });
    // The paper box was filled before its signal was connected, so the handler has not yet locked
    // the size boxes for the first paper.
    spnPaperWidth->setEnabled(false);
    spnPaperHeight->setEnabled(false);
    for (QLineEdit* e : {txtMaker, txtPart, txtDescription})
        connect(e, &QLineEdit::textChanged, this, [this] { refresh(); });
    for (QDoubleSpinBox* b :
         {spnLabelWidth, spnLabelHeight, spnLeft, spnTop, spnPitchX, spnPitchY, spnPaperWidth, spnPaperHeight})
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { refresh(); });
    for (QSpinBox* b : {spnColumns, spnRows})
        connect(b, &QSpinBox::valueChanged, this, [this] { refresh(); });
    connect(cmdRegister, &QPushButton::clicked, this, [this] { registerSheet(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
}

// The boxes are the only store of the sheet being edited; nothing is cached between calls. Spaces
// around the three texts are dropped.
LabelStock StockSheetDialog::sheet() const
{
    LabelStock s;
    s.maker = txtMaker->text().trimmed();
    s.part = txtPart->text().trimmed();
    s.description = txtDescription->text().trimmed();
    s.paperWidthMm = spnPaperWidth->value();
    s.paperHeightMm = spnPaperHeight->value();
    // Comparing doubles exactly works because the boxes hold one decimal and both numbers are
    // whole. The size decides, not the list: typing 210 × 297 gives A4 as well, while the
    // landscape entry gives "Other".
    const bool a4 = s.paperWidthMm == 210 && s.paperHeightMm == 297;
    s.paperName = a4 ? QStringLiteral("A4") : QStringLiteral("Other");
    s.labelWidthMm = spnLabelWidth->value();
    s.labelHeightMm = spnLabelHeight->value();
    s.layouts = {StockLayout{spnColumns->value(), spnRows->value(), spnLeft->value(), spnTop->value(),
                             spnPitchX->value(), spnPitchY->value()}};
    return s;
}

// Connected to each input and called once at the end of the constructor, so that the preview, the
// message and the button agree from the start.
void StockSheetDialog::refresh()
{
    const LabelStock s = sheet();
    preview->setSheet(s);
    const QString why = userStockProblem(s);
    lblProblem->setText(why);
    cmdRegister->setEnabled(why.isEmpty());
}

bool StockSheetDialog::registerSheet()
{
    const LabelStock s = sheet();
    QString error;
    // registered_ is set and the dialog accepted only after the file is written. On failure the
    // dialog stays open with the reason shown, until the next edit lets refresh replace it.
    if (!saveUserStock(stockFolder_, s, &error)) {
        lblProblem->setText(error);
        return false;
    }
    registered_ = s;
    accept();
    return true;
}

} // namespace ramidoku
