/*
 * Edits a ShapeStyle through a modal dialog with a figure part and a picture part, of which the
 * mode shows one or both. The constructor builds the controls, fills the lists, and then loads the
 * style into them. Nothing is written back until showFrmZukeiSet sees the dialog accepted and
 * calls SetZukeiParam, so any other way out leaves the caller's style as it was. Hidden controls
 * are loaded and read back like visible ones.
 */
#include "ui/dialogs/frm_zukei_set.h"

#include "ui/widgets/colour_label.h"
#include "ui/widgets/form_controls.h"
#include "ui/dialogs/fra_gazou_settei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ramidoku {
namespace {

// The key is a control name, but the caption may end up elsewhere: the title label above the
// figure frame takes the entry of fraZukeiSettei.
QString captionOf(const QString& control) { return textOfControl(zukeiSetCaptions(), control); }

} // namespace

FrmZukeiSet::FrmZukeiSet(const ShapeStyle& settings, ZukeiSetMode mode, Prompter& prompter, bool toolTips,
                         QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZukeiSet"));
    setWindowTitle(zukeiSetCaption(mode));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    lblZukeiTitle_ = new QLabel(captionOf(QStringLiteral("fraZukeiSettei")), this);
    lblZukeiTitle_->setObjectName(QStringLiteral("lblZukeiTitle"));
    layout->addWidget(lblZukeiTitle_);

    fraZukeiSettei_ = new QFrame(this);
    fraZukeiSettei_->setObjectName(QStringLiteral("fraZukeiSettei"));
    fraZukeiSettei_->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(fraZukeiSettei_);

    // One counter serves both kinds of row: addRow captures it by reference and advances it, while
    // the colour labels and the corner frame span both columns and advance it themselves.
    // Reordering the blocks therefore reorders the grid without renumbering.
    int row = 0;
    auto addRow = [&](const QString& control, QWidget* field) {
        auto* caption = new QLabel(captionOf(control), fraZukeiSettei_);
        caption->setBuddy(field);
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    cboDrawStyle_ = makeChoiceBox(fraZukeiSettei_, QStringLiteral("cboDrawStyle"), false);
    addRow(QStringLiteral("cboDrawStyle"), cboDrawStyle_);
    cboDrawWidth_ = makeChoiceBox(fraZukeiSettei_, QStringLiteral("cboDrawWidth"), true);
    addRow(QStringLiteral("cboDrawWidth"), cboDrawWidth_);
    lblDrawColor_ = new ColourLabel(captionOf(QStringLiteral("lblDrawColor")), &prompter, fraZukeiSettei_);
    lblDrawColor_->setObjectName(QStringLiteral("lblDrawColor"));
    grid->addWidget(lblDrawColor_, row++, 0, 1, 2);
    cboFillStyle_ = makeChoiceBox(fraZukeiSettei_, QStringLiteral("cboFillStyle"), false);
    addRow(QStringLiteral("cboFillStyle"), cboFillStyle_);
    lblFillColor_ = new ColourLabel(captionOf(QStringLiteral("lblFillColor")), &prompter, fraZukeiSettei_);
    lblFillColor_->setObjectName(QStringLiteral("lblFillColor"));
    grid->addWidget(lblFillColor_, row++, 0, 1, 2);

    fraMaruKukei_ = new QFrame(fraZukeiSettei_);
    fraMaruKukei_->setObjectName(QStringLiteral("fraMaruKukei"));
    auto* corner = new QHBoxLayout(fraMaruKukei_);
    corner->setContentsMargins(0, 0, 0, 0);
    cboKukeiR_ = makeChoiceBox(fraMaruKukei_, QStringLiteral("cboKukeiR"), true);
    auto* cornerCaption = new QLabel(captionOf(QStringLiteral("cboKukeiR")), fraMaruKukei_);
    cornerCaption->setBuddy(cboKukeiR_);
    corner->addWidget(cornerCaption);
    corner->addWidget(cboKukeiR_);
    grid->addWidget(fraMaruKukei_, row++, 0, 1, 2);

    // Loaded and stored back, never shown: polygons close with the right button.
    chkPolyMode_ = new QCheckBox(captionOf(QStringLiteral("chkPolyMode")), fraZukeiSettei_);
    chkPolyMode_->setObjectName(QStringLiteral("chkPolyMode"));
    chkPolyMode_->hide();
    layout->addWidget(fraZukeiSettei_);

    // The picture part takes the figure part's place for a picture; the initial
    // settings show both.
    fraGazouSettei_ = new FraGazouSettei(toolTips, this);
    layout->addWidget(fraGazouSettei_);
    // Figure mode shows the figure part, Picture mode the picture part, and the third mode neither
    // condition excludes, so both stay.
    fraGazouSettei_->setVisible(mode != ZukeiSetMode::Figure);
    lblZukeiTitle_->setVisible(mode != ZukeiSetMode::Picture);
    fraZukeiSettei_->setVisible(mode != ZukeiSetMode::Picture);
    fraGazouSettei_->setControls(gazouControlsFromStyle(settings));
    mode_ = mode;

    auto* buttons = new QHBoxLayout;
    cmdZukeiEnd_ = new QPushButton(captionOf(QStringLiteral("cmdZukeiEnd")), this);
    cmdZukeiEnd_->setObjectName(QStringLiteral("cmdZukeiEnd"));
    cmdZukeiEnd_->setDefault(true);
    cmdCancel_ = new QPushButton(captionOf(QStringLiteral("cmdCancel")), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdZukeiEnd_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    if (mode == ZukeiSetMode::InitialSettings)
        cmdCancel_->hide();

    // The texts are matched to widgets by object name, so this has to follow the creation and
    // naming of the controls, including the buttons. An entry without a matching child is skipped.
    if (toolTips)
        for (const ControlText& t : zukeiSetToolTips())
            if (auto* w = findChild<QWidget*>(t.control))
                w->setToolTip(t.text);

    // The lists need their entries first: setCurrentIndex on an empty box selects nothing, and the
    // style loaded on the next line would be lost.
    SetFormZukeiLoad();
    setControls(SetZukeiControlFromParam(settings));

    connect(cmdZukeiEnd_, &QPushButton::clicked, this, &QDialog::accept);
    // Only this button sets cancelled_. Leaving with Esc or the title bar also rejects the dialog
    // but keeps cancelled() false.
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        reject();
    });
}

void FrmZukeiSet::SetFormZukeiLoad()
{
    cboDrawStyle_->addItems(drawStyleChoices());
    cboDrawWidth_->addItems(drawWidthChoices());
    cboFillStyle_->addItems(fillStyleChoices());
    cboKukeiR_->addItems(cornerRadiusChoices());
    // The qualified name reaches the free function that supplies the starting values; unqualified,
    // the name would find this member.
    setControls(ramidoku::SetFormZukeiLoad());
}

void FrmZukeiSet::setControls(const ZukeiControls& c)
{
    cboDrawStyle_->setCurrentIndex(c.drawStyle);
    showChoice(cboDrawWidth_, c.drawWidth);
    lblDrawColor_->setColour(c.drawColour);
    cboFillStyle_->setCurrentIndex(c.fillStyle);
    lblFillColor_->setColour(c.fillColour);
    showChoice(cboKukeiR_, c.cornerRadius);
    chkPolyMode_->setChecked(c.polyMode);
}

// Two boxes are read by position and two by text, since the width and the corner radius are passed
// on as the text they show.
ZukeiControls FrmZukeiSet::controls() const
{
    ZukeiControls c;
    c.drawWidth = cboDrawWidth_->currentText();
    // A box without a selection reports -1, which becomes entry 0 here and for the fill style
    // below.
    c.drawStyle = std::max(0, cboDrawStyle_->currentIndex());
    c.drawColour = lblDrawColor_->colour();
    c.fillStyle = std::max(0, cboFillStyle_->currentIndex());
    c.fillColour = lblFillColor_->colour();
    c.cornerRadius = cboKukeiR_->currentText();
    c.polyMode = chkPolyMode_->isChecked();
    return c;
}

void FrmZukeiSet::SetZukeiParam(ShapeStyle& settings) const
{
    ramidoku::SetZukeiParam(controls(), settings);
    // In Figure mode the picture part was never on screen, so its values are not written over
    // those in the style.
    if (mode_ != ZukeiSetMode::Figure)
        gazouControlsIntoStyle(fraGazouSettei_->controls(), settings);
}

// Showing again still respects the mode: hide = false brings the title back except in Picture
// mode. The corner frame needs no such test, because its parent frame is hidden there.
void FrmZukeiSet::hideFigureOnlyControls(bool hide)
{
    lblZukeiTitle_->setVisible(!hide && mode_ != ZukeiSetMode::Picture);
    fraMaruKukei_->setVisible(!hide);
}

bool showFrmZukeiSet(QWidget* parent, ShapeStyle& settings, ZukeiSetMode mode, Prompter& prompter, bool toolTips,
                     bool outlinedText)
{
    FrmZukeiSet dlg(settings, mode, prompter, toolTips, parent);
    dlg.hideFigureOnlyControls(outlinedText);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.SetZukeiParam(settings);
    return true;
}

} // namespace ramidoku
