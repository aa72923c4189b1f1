// The main window's controls and menus, and what each is wired to.
#include "ui/main_window/frm_zel.h"
#include "ui/main_window/frm_zel_p.h"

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

    d_->lblCurYousiSize = plainLabel(left, QStringLiteral("用紙サイズ　　"));
    d_->lblCurYousiSize->setObjectName(QStringLiteral("lblCurYousiSize"));
    d_->lblCurYousiSize->setFrameShape(QFrame::Panel);
    d_->lblCurYousiSize->setFrameShadow(QFrame::Sunken);
    d_->lblCurYousiSize->setCursor(Qt::PointingHandCursor);
    d_->lblCurYousiSize->installEventFilter(this);
    leftLayout->addWidget(d_->lblCurYousiSize);

    const ToolPanel tools = buildToolPanel(*this, left);
    d_->fraLayoutSelect = tools.frame;
    d_->optZukeisyu = tools.tools;
    d_->cboZukei = tools.figures;
    leftLayout->addWidget(tools.frame);

    d_->lblHintMsg = plainLabel(left, QString());
    d_->lblHintMsg->setObjectName(QStringLiteral("lblHintMsg"));
    d_->lblHintMsg->setWordWrap(true);
    d_->lblHintMsg->setMinimumHeight(64);
    d_->lblHintMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    d_->lblHintMsg->setFrameShape(QFrame::Panel);
    d_->lblHintMsg->setFrameShadow(QFrame::Sunken);
    leftLayout->addWidget(d_->lblHintMsg);

    leftLayout->addWidget(buildEditArea(left));

    leftLayout->addWidget(buildTextSettings(left));

    d_->txtIn = new TextInPane(left);
    leftLayout->addWidget(d_->txtIn, 1);
    connect(d_->txtIn, &TextInPane::mouseUp, this,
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
    leftLayout->addWidget(d_->tablePanel);

    // Controls that are never shown: lists that carry a new table's values, the
    // grid check box the program sets, and the colour of new text.
    auto* hidden = new QWidget(central);
    hidden->setObjectName(QStringLiteral("picHyouValues"));
    auto* valuesLayout = new QVBoxLayout(hidden);
    for (const QString& name : {QStringLiteral("cboColN"), QStringLiteral("cboColW"), QStringLiteral("cboRowN"),
                                QStringLiteral("cboRowH"), QStringLiteral("cboExColNo"), QStringLiteral("cboExRowNo")})
        valuesLayout->addWidget(makeChoiceBox(hidden, name));
    d_->chkGridUse = new QCheckBox(hidden);
    d_->chkGridUse->setObjectName(QStringLiteral("chkGridUse"));
    valuesLayout->addWidget(d_->chkGridUse);
    connect(d_->chkGridUse, &QCheckBox::toggled, this, [this](bool on) {
        d_->session->grid.gridShown = on ? 1 : 0;
        redrawPage();
    });
    d_->lblColor = plainLabel(hidden, QString());
    d_->lblColor->setObjectName(QStringLiteral("lblColor"));
    d_->lblColor->setAutoFillBackground(true);
    valuesLayout->addWidget(d_->lblColor);
    // The proportions of new text: only the program chooses them.
    auto* proportions = new QWidget(hidden);
    proportions->setObjectName(QStringLiteral("picSeitaiTyoutai"));
    auto* proportionsLayout = new QHBoxLayout(proportions);
    d_->optSeitai = new QRadioButton(QStringLiteral("正体"), proportions);
    d_->optSeitai->setObjectName(QStringLiteral("optSeitai"));
    d_->optTyouhei = new QRadioButton(QStringLiteral("長体"), proportions);
    d_->optTyouhei->setObjectName(QStringLiteral("optTyouhei"));
    d_->optSeitai->setChecked(true);
    proportionsLayout->addWidget(d_->optSeitai);
    proportionsLayout->addWidget(d_->optTyouhei);
    valuesLayout->addWidget(proportions);
    hidden->hide();

    // The layout pane sits where `d_->paneSpot` is; it is placed by hand so that
    // the magnified view can take more room than the normal one.
    d_->paneSpot = new QWidget(central);
    d_->paneSpot->setObjectName(QStringLiteral("picOutSpot"));
    d_->paneSpot->setMinimumSize(100, 100);
    d_->picOut = new PicOut(central);
    d_->picOut->resize(200, 200);
    // A click gives the pane the keyboard, for its keys.
    d_->picOut->setFocusPolicy(Qt::ClickFocus);
    d_->picOut->installEventFilter(this);
    connect(d_->picOut, &PicOut::mousePressed, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPointF p) {
        runCommand([=, this] { picOut_MouseDown(b, m, p); });
    });
    connect(d_->picOut, &PicOut::mouseMoved, this, [this](Qt::MouseButtons b, Qt::KeyboardModifiers m, QPointF p) {
        runCommand([=, this] { picOut_MouseMove(b, m, p); });
    });
    connect(d_->picOut, &PicOut::mouseReleased, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPointF p) {
        runCommand([=, this] { picOut_MouseUp(b, m, p); });
    });
    d_->hsbH = new QScrollBar(Qt::Horizontal, central);
    d_->hsbH->setObjectName(QStringLiteral("hsbH"));
    d_->vsbV = new QScrollBar(Qt::Vertical, central);
    d_->vsbV->setObjectName(QStringLiteral("vsbV"));
    d_->hsbH->hide();
    d_->vsbV->hide();
    connect(d_->hsbH, &QScrollBar::valueChanged, this, [this](int v) { scrollTo(v, view().ViewOrigin.y()); });
    connect(d_->vsbV, &QScrollBar::valueChanged, this, [this](int v) { scrollTo(view().ViewOrigin.x(), v); });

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
    mainLayout->addWidget(d_->paneSpot, 1);
}

void FrmZel::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuBar"));
    addLayoutMenu(*this, bar);
    addSaveMenu(*this, bar);
    addReadMenu(*this, bar, *d_->printers);
    addPrintMenu(*this, bar, *d_->printers);
    addCardSheetMenu(*this, bar, *d_->printers);
    addTextDecorationMenu(*this, bar);
    addSettingsMenu(*this, bar);
    addHelpMenu(*this, bar);
    addTopCommand(*this, bar, QStringLiteral("mnuExit"), QStringLiteral("　　終了"), [this] { mnuExit_Click(); });
    addAccelerators();
}

} // namespace ramidoku
