// The main window's controls and menus, and what each is wired to.
#include "ui/main_window/frm_zel.h"

#include "ui/menus/card_sheet_menu.h"
#include "ui/widgets/control_names.h"
#include "ui/widgets/form_controls.h"
#include "ui/menus/help_menu.h"
#include "ui/menus/layout_menu.h"
#include "ui/menus/menu_entries.h"
#include "ui/main_window/pic_out.h"
#include "ui/menus/print_menu.h"
#include "ui/menus/read_menu.h"
#include "ui/menus/save_menu.h"
#include "ui/menus/settings_menu.h"
#include "ui/main_window/table_panel.h"
#include "ui/menus/text_decoration_menu.h"
#include "ui/main_window/text_in_pane.h"
#include "ui/main_window/tool_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ramidoku {

void FrmZel::buildControls()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmZelClient"));
    setCentralWidget(central);

    // Left column: paper label, tool options, hint, edit frames, character
    // settings, text pane.
    auto* left = new QWidget(central);
    left->setObjectName(QStringLiteral("picLeftColumn"));
    left->setFixedWidth(300);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);

    lblCurYousiSize_ = plainLabel(left, QStringLiteral("用紙サイズ　　"));
    lblCurYousiSize_->setObjectName(QStringLiteral("lblCurYousiSize"));
    lblCurYousiSize_->setFrameShape(QFrame::Panel);
    lblCurYousiSize_->setFrameShadow(QFrame::Sunken);
    lblCurYousiSize_->setCursor(Qt::PointingHandCursor);
    lblCurYousiSize_->installEventFilter(this);
    leftLayout->addWidget(lblCurYousiSize_);

    const ToolPanel tools = buildToolPanel(*this, left);
    fraLayoutSelect_ = tools.frame;
    optZukeisyu_ = tools.tools;
    cboZukei_ = tools.figures;
    leftLayout->addWidget(tools.frame);

    lblHintMsg_ = plainLabel(left, QString());
    lblHintMsg_->setObjectName(QStringLiteral("lblHintMsg"));
    lblHintMsg_->setWordWrap(true);
    lblHintMsg_->setMinimumHeight(64);
    lblHintMsg_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHintMsg_->setFrameShape(QFrame::Panel);
    lblHintMsg_->setFrameShadow(QFrame::Sunken);
    leftLayout->addWidget(lblHintMsg_);

    leftLayout->addWidget(buildEditArea(left));

    leftLayout->addWidget(buildTextSettings(left));

    txtIn_ = new TextInPane(left);
    leftLayout->addWidget(txtIn_, 1);
    connect(txtIn_, &TextInPane::mouseUp, this,
            [this](Qt::MouseButton button) { runCommand([this, button] { txtIn_MouseUp(button); }); });

    // A tiny caption-less button in the corner opens the parameter listing.
    auto* paramButton = new QPushButton(left);
    paramButton->setObjectName(QStringLiteral("cmdShowLayoutParam"));
    paramButton->setFixedSize(6, 12);
    paramButton->setFocusPolicy(Qt::NoFocus);
    connect(paramButton, &QPushButton::clicked, this, [this] { runCommand([this] { cmdShowLayoutParam_Click(); }); });
    leftLayout->addWidget(paramButton, 0, Qt::AlignLeft);

    // The table panel: its buttons in "表の編集", the style list and details below.
    buildTablePanel(left);
    leftLayout->addWidget(tablePanel_);

    // Controls that are never shown: lists that carry a new table's values, the
    // grid check box the program sets, and the colour of new text.
    auto* hidden = new QWidget(central);
    hidden->setObjectName(QStringLiteral("picHyouValues"));
    auto* valuesLayout = new QVBoxLayout(hidden);
    for (const QString& name : {QStringLiteral("cboColN"), QStringLiteral("cboColW"), QStringLiteral("cboRowN"),
                                QStringLiteral("cboRowH"), QStringLiteral("cboExColNo"), QStringLiteral("cboExRowNo")})
        valuesLayout->addWidget(makeChoiceBox(hidden, name));
    chkGridUse_ = new QCheckBox(hidden);
    chkGridUse_->setObjectName(QStringLiteral("chkGridUse"));
    valuesLayout->addWidget(chkGridUse_);
    connect(chkGridUse_, &QCheckBox::toggled, this, [this](bool on) {
        session_->grid.gridShown = on ? 1 : 0;
        redrawPage();
    });
    lblColor_ = plainLabel(hidden, QString());
    lblColor_->setObjectName(QStringLiteral("lblColor"));
    lblColor_->setAutoFillBackground(true);
    valuesLayout->addWidget(lblColor_);
    // The proportions of new text: only the program chooses them.
    auto* proportions = new QWidget(hidden);
    proportions->setObjectName(QStringLiteral("picSeitaiTyoutai"));
    auto* proportionsLayout = new QHBoxLayout(proportions);
    optSeitai_ = new QRadioButton(QStringLiteral("正体"), proportions);
    optSeitai_->setObjectName(QStringLiteral("optSeitai"));
    optTyouhei_ = new QRadioButton(QStringLiteral("長体"), proportions);
    optTyouhei_->setObjectName(QStringLiteral("optTyouhei"));
    optSeitai_->setChecked(true);
    proportionsLayout->addWidget(optSeitai_);
    proportionsLayout->addWidget(optTyouhei_);
    valuesLayout->addWidget(proportions);
    hidden->hide();

    // The layout pane sits where `paneSpot_` is; it is placed by hand so that
    // the magnified view can take more room than the normal one.
    paneSpot_ = new QWidget(central);
    paneSpot_->setObjectName(QStringLiteral("picOutSpot"));
    paneSpot_->setMinimumSize(100, 100);
    picOut_ = new PicOut(central);
    picOut_->resize(200, 200);
    // A click gives the pane the keyboard, for its keys.
    picOut_->setFocusPolicy(Qt::ClickFocus);
    picOut_->installEventFilter(this);
    connect(picOut_, &PicOut::mousePressed, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPointF p) {
        runCommand([=, this] { picOut_MouseDown(b, m, p); });
    });
    connect(picOut_, &PicOut::mouseMoved, this, [this](Qt::MouseButtons b, Qt::KeyboardModifiers m, QPointF p) {
        runCommand([=, this] { picOut_MouseMove(b, m, p); });
    });
    connect(picOut_, &PicOut::mouseReleased, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPointF p) {
        runCommand([=, this] { picOut_MouseUp(b, m, p); });
    });
    hsbH_ = new QScrollBar(Qt::Horizontal, central);
    hsbH_->setObjectName(QStringLiteral("hsbH"));
    vsbV_ = new QScrollBar(Qt::Vertical, central);
    vsbV_->setObjectName(QStringLiteral("vsbV"));
    hsbH_->hide();
    vsbV_->hide();
    connect(hsbH_, &QScrollBar::valueChanged, this, [this](int v) { scrollTo(v, view().ViewOrigin.y()); });
    connect(vsbV_, &QScrollBar::valueChanged, this, [this](int v) { scrollTo(view().ViewOrigin.x(), v); });

    // The column scrolls when its panels (the table style panels above all) are
    // taller than the screen, instead of making the window taller than it.
    auto* leftScroll = new QScrollArea(central);
    leftScroll->setObjectName(QStringLiteral("picLeftScroll"));
    leftScroll->setFrameShape(QFrame::NoFrame);
    leftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftScroll->setWidgetResizable(true);
    leftScroll->setWidget(left);
    leftScroll->setFixedWidth(left->width() + leftScroll->verticalScrollBar()->sizeHint().width());

    auto* mainLayout = new QHBoxLayout(central);
    mainLayout->addWidget(leftScroll);
    mainLayout->addWidget(paneSpot_, 1);
}

void FrmZel::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuBar"));
    addLayoutMenu(*this, bar);
    addSaveMenu(*this, bar);
    addReadMenu(*this, bar, *printers_);
    addPrintMenu(*this, bar, *printers_);
    addCardSheetMenu(*this, bar, *printers_);
    addTextDecorationMenu(*this, bar);
    addSettingsMenu(*this, bar);
    addHelpMenu(*this, bar);
    addTopCommand(*this, bar, QStringLiteral("mnuExit"), QStringLiteral("　　終了"), [this] { mnuExit_Click(); });
    addAccelerators();
}

} // namespace ramidoku
