/*
 * Builds a panel for a clip shape, an edge effect, a shadow size and a frame width, and converts
 * between its widgets and a GazouControls value. Control names tie it together: a name finds the
 * caption and is set as the object name, by which the tool tips find their widget. The constructor
 * ends by showing a default GazouControls; after that setControls() fills the panel and controls()
 * reads it back.
 */
#include "ui/dialogs/fra_gazou_settei.h"

#include "ui/widgets/form_controls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace ramidoku {
namespace {

QString captionOf(const QString& control) { return textOfControl(gazouSetCaptions(), control); }

// indexed("optClip", 2) gives "optClip(2)", the form used both for captions and for object names.
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

} // namespace

FraGazouSettei::FraGazouSettei(bool toolTips, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("fraGazouSettei"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(captionOf(QStringLiteral("fraGazouSettei")), this);
    title->setObjectName(QStringLiteral("lblGazouTitle"));
    layout->addWidget(title);

    auto* fraGazou = new QGroupBox(captionOf(QStringLiteral("fraGazou")), this);
    fraGazou->setObjectName(QStringLiteral("fraGazou"));
    auto* clipRow = new QHBoxLayout(fraGazou);
    // The button ids 1 to 3 are the clipShape values themselves; 0 is left for no button ticked.
    clip_ = new QButtonGroup(this);
    for (int i = 1; i <= 3; ++i) {
        auto* b = new QRadioButton(captionOf(indexed("optClip", i)), fraGazou);
        b->setObjectName(indexed("optClip", i));
        clip_->addButton(b, i);
        clipRow->addWidget(b);
    }
    layout->addWidget(fraGazou);

    auto* fraGazouKage = new QGroupBox(captionOf(QStringLiteral("fraGazouKage")), this);
    fraGazouKage->setObjectName(QStringLiteral("fraGazouKage"));
    auto* kage = new QGridLayout(fraGazouKage);
    // Here the ids start at 0, so each edgeEffect from 0 to 2 has a button.
    edge_ = new QButtonGroup(this);
    for (int i = 0; i <= 2; ++i) {
        auto* b = new QRadioButton(captionOf(indexed("optSotoWaku", i)), fraGazouKage);
        b->setObjectName(indexed("optSotoWaku", i));
        edge_->addButton(b, i);
        kage->addWidget(b, 0, i);
    }
    auto* sizeCaption = new QLabel(captionOf(QStringLiteral("sldKageSize")), fraGazouKage);
    sldKageSize_ = new QSlider(Qt::Horizontal, fraGazouKage);
    sldKageSize_->setObjectName(QStringLiteral("sldKageSize"));
    sldKageSize_->setRange(0, MaxShadowSize);
    sldKageSize_->setTickPosition(QSlider::TicksBelow);
    sldKageSize_->setTickInterval(10);
    sizeCaption->setBuddy(sldKageSize_);
    kage->addWidget(sizeCaption, 1, 0);
    kage->addWidget(sldKageSize_, 1, 1, 1, 2);
    layout->addWidget(fraGazouKage);

    auto* widthRow = new QHBoxLayout;
    auto* widthCaption = new QLabel(captionOf(QStringLiteral("cboGazouWakuW")), this);
    cboGazouWakuW_ = makeChoiceBox(this, QStringLiteral("cboGazouWakuW"), false, gazouFrameWidthChoices());
    widthCaption->setBuddy(cboGazouWakuW_);
    auto* note = new QLabel(captionOf(QStringLiteral("lblGazouWakuNote")), this);
    note->setObjectName(QStringLiteral("lblGazouWakuNote"));
    widthRow->addWidget(widthCaption);
    widthRow->addWidget(cboGazouWakuW_);
    widthRow->addWidget(note);
    widthRow->addStretch(1);
    layout->addLayout(widthRow);

    // Widgets are found by object name, so this has to follow the building of all controls. A tip
    // whose control is not in the panel is passed over.
    if (toolTips)
        for (const ControlText& t : gazouSetToolTips())
            if (auto* w = findChild<QWidget*>(t.control))
                w->setToolTip(t.text);
    setControls(GazouControls());
}

// Null when the group has no button with that id.
QRadioButton* FraGazouSettei::optClip(int index) const { return qobject_cast<QRadioButton*>(clip_->button(index)); }
QRadioButton* FraGazouSettei::optSotoWaku(int index) const { return qobject_cast<QRadioButton*>(edge_->button(index)); }

GazouControls FraGazouSettei::controls() const
{
    GazouControls c;
    // checkedId() is -1 when nothing is ticked, which becomes 0.
    c.clipShape = std::max(0, clip_->checkedId());
    c.edgeEffect = std::max(0, edge_->checkedId());
    c.shadowSize = sldKageSize_->value();
    // The position in the list, not a width; -1 for no choice becomes 0.
    c.frameWidth = std::max(0, cboGazouWakuW_->currentIndex());
    return c;
}

void FraGazouSettei::setControls(const GazouControls& c)
{
    if (auto* b = clip_->button(c.clipShape)) {
        b->setChecked(true);
    } else if (QAbstractButton* ticked = clip_->checkedButton()) {
        // No shape of the dialog's: none ticked, so that any of them can be chosen.
        clip_->setExclusive(false);
        // An exclusive group does not let its ticked button be unticked, so exclusivity is lifted
        // for this one step.
        ticked->setChecked(false);
        clip_->setExclusive(true);
    }
    // A value without a button leaves the earlier choice ticked, unlike the clip shape above.
    if (auto* b = edge_->button(c.edgeEffect))
        b->setChecked(true);
    // The slider itself holds the value within 0 to MaxShadowSize.
    sldKageSize_->setValue(c.shadowSize);
    // Positions outside 0 to 10 go to the nearest end: 25 selects entry 10.
    cboGazouWakuW_->setCurrentIndex(std::clamp(c.frameWidth, 0, 10));
}

} // namespace ramidoku
