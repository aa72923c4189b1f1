// The table-data dialog and the table panel as widgets: captions, the checks of
// "表作成", the style list and its filter, the detail fields and their checks,
// "試　行", "設　定" and "中　止" on a real table.
#include "ui/widgets/colour_label.h"
#include "document/document_session.h"
#include "support/fake_prompter.h"
#include "ui/dialogs/frm_hyou_data.h"
#include "ui/main_window/table_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ramidoku;
using namespace ramidoku::testing;

// Checks the table-data dialog on its own, then the table panel on a real document. The dialog
// tests put text in, click cmdSetData and read result(). For the panel, the fixture creates one
// table and a folder of three style files, and opens the panel for table 1; a cmdHyouStyleSettei
// button then picks the mode, the controls collect a style, and the trial, load and set buttons
// decide whether it reaches the table or a file. Answers have to be put into the prompter before
// the click that asks for them.
TEST(FrmHyouData, CaptionsAndTheSample)
{
    FakePrompter prompter;
    FrmHyouData dlg(nullptr, prompter);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("表データ"));
    EXPECT_EQ(dlg.cmdSetData->text(), QStringLiteral("表作成"));
    EXPECT_EQ(dlg.cmdCancel->text(), QStringLiteral("中止"));
    EXPECT_EQ(dlg.cmdHyouDataSample->text(), QStringLiteral("データサンプル"));
    // The labels are collected as a plain list of texts, so the check does not depend on their
    // names or order, and extra labels do not fail it.
    QStringList captions;
    for (const QLabel* l : dlg.findChildren<QLabel*>())
        captions << l->text();
    for (const QString& expected :
         {QStringLiteral("CSVデータ"), QStringLiteral("表データを入力して下さい"),
          QStringLiteral("ＣＳＶ形式で入力 （列データを「区切り文字」で区切り、行の終わりに改行する）。"),
          QStringLiteral("区切り文字は全角、半角どちらも可。"),
          QStringLiteral("セル内での改行は全角の '＆' を挿入する。")})
        EXPECT_TRUE(captions.contains(expected)) << expected.toStdString();
    EXPECT_TRUE(dlg.optKugiri1->isChecked());
    dlg.cmdHyouDataSample->click();
    // The sample is stored with CR LF, while the text widget returns its lines separated by LF, so
    // the line ends are evened out before comparing.
    EXPECT_EQ(dlg.txtHyouData->toPlainText(),
              QString(tableSampleData()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

TEST(FrmHyouData, TheChecksOfTableMaking)
{
    FakePrompter prompter;
    {
        FrmHyouData dlg(nullptr, prompter);
        // Answering the question with OK gives the verdict Again, which means that the user goes
        // on editing; the same dialog object is used for the next attempt.
        prompter.okCancelAnswers = {true};
        dlg.cmdSetData->click(); // empty: asked, back to the dialog
        EXPECT_EQ(prompter.lastMessage(), QStringLiteral("表のデータを入力して下さい。"));
        EXPECT_EQ(dlg.result().verdict, TableDataVerdict::Again);
        // Three rows and three columns: the delimiter after "c" opens no fourth column, the blank
        // line in the middle counts as a row, and the shorter "d;e" does not lower the column
        // count.
        dlg.txtHyouData->setPlainText(QStringLiteral("a;b;c;\n\nd;e\n"));
        // The second option splits at semicolons. With the first one, which splits at commas, this
        // text would have a single column.
        dlg.optKugiri2->setChecked(true);
        dlg.cmdSetData->click();
        EXPECT_EQ(dlg.result().verdict, TableDataVerdict::Accepted);
        EXPECT_EQ(dlg.result().rows, 3);
        EXPECT_EQ(dlg.result().columns, 3);
        EXPECT_EQ(dlg.delimiter(), 2);
        // The cleaned text handed on ends its lines with CR LF, although the text was typed with
        // LF; the widget still shows LF.
        EXPECT_EQ(dlg.result().cleaned, QStringLiteral("a;b;c\r\n\r\nd;e\r\n"));
        EXPECT_EQ(dlg.txtHyouData->toPlainText(), QStringLiteral("a;b;c\n\nd;e\n"));
    }
    {
        FrmHyouData dlg(nullptr, prompter);
        QString rows;
        // 81 rows, one more than the 80 that are allowed.
        for (int i = 0; i < 81; ++i)
            rows += QStringLiteral("x\n");
        dlg.txtHyouData->setPlainText(rows);
        dlg.cmdSetData->click();
        EXPECT_EQ(prompter.lastMessage(), QStringLiteral("表の行数が80 行を超えるため、表の作成ができません。"));
        // Too much data ends with Cancelled, unlike the empty text above, which gives Again.
        EXPECT_EQ(dlg.result().verdict, TableDataVerdict::Cancelled);
    }
    {
        // A refused text is shown cleaned: blank lines at its ends gone, the
        // delimiters left at line ends dropped.
        FrmHyouData dlg(nullptr, prompter);
        QString fields = QStringLiteral("\n\n");
        // 31 fields here and the "y" below make 32, so the text is over the limit of 30 even after
        // the delimiter at its end is dropped.
        for (int i = 0; i < 31; ++i)
            fields += QStringLiteral("x,");
        fields += QStringLiteral("y,  \n\n\n");
        dlg.txtHyouData->setPlainText(fields);
        dlg.cmdSetData->click();
        EXPECT_EQ(prompter.lastMessage(), QStringLiteral("表の列数が30 を超えるため、表の作成ができません。"));
        EXPECT_EQ(dlg.result().verdict, TableDataVerdict::Cancelled);
        // What must remain is the 31 "x," and "y" with a single line end: the two blank lines in
        // front, the comma and spaces after "y" and the extra line ends are gone.
        QString cleaned;
        for (int i = 0; i < 31; ++i)
            cleaned += QStringLiteral("x,");
        EXPECT_EQ(dlg.txtHyouData->toPlainText(), cleaned + QStringLiteral("y\n"));
    }
}

namespace {

// Takes the main window's place for the panel. It owns a real DocumentSession, so the panel's
// buttons change a real document, while redrawing is empty and the return to the layout is just
// counted.
class PanelHost : public TablePanelHost {
public:
    FakePrompter prompter;
    MemoryTextPane pane;
    PageHost host;
    // Has to stay below prompter, pane and host: members are initialised in the order they are
    // declared, and the session is built from those three.
    DocumentSession s{prompter, pane, host};
    ViewState view;
    QString folder;
    // What the data dialog would return. It is empty until a test fills it, and an empty value
    // means that no data came back.
    std::optional<TableData> nextData;
    int backToLayoutCalls = 0;

    DocumentSession& session() override { return s; }
    ViewState& paneView() override { return view; }
    TextSettings textSettings() override { return {}; }
    QString tableStyleFolder() override { return folder; }
    int initialCharSpacing() override { return 10; }
    QStringList fontChoices() override { return {QStringLiteral("MSゴシック"), QStringLiteral("ＭＳ 明朝")}; }
    void redrawPage() override {}
    std::optional<TableData> editTableData(const QString&, int16_t) override { return nextData; }
    void backToLayout() override { ++backToLayoutCalls; }
};

// The panel is declared after the host it works with and is therefore destroyed before it; the
// temporary folder, declared first, goes last.
struct TablePanelTest : ::testing::Test {
    QTemporaryDir dir;
    PanelHost host;
    std::unique_ptr<TablePanel> panel;

    void SetUp() override
    {
        // The view needs its pane size before createTable() below, which is handed this view.
        host.view.PaneWidthPx = 400;
        host.view.PaneHeightPx = 600;
        host.folder = dir.path() + QStringLiteral("/TableStyle");
        QDir().mkpath(host.folder);
        // One file for the default style and two for named ones. The names matter to the filter
        // test, where choosing "茶" must leave exactly one of the three.
        for (const char* name : {"初期設定スタイル", "茶の縞", "青の表"}) {
            QFile f(tableStylePath(host.folder, QString::fromUtf8(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            TableStyleRecord st = TableStyleRecord::defaults();
            // The default file keeps the built-in values; the other two get a fill colour of their
            // own, by which the tests recognise that a template was loaded.
            if (QString::fromUtf8(name) != kDefaultTableStyleName)
                st.fillColor = 0x80C0E0;
            f.write(encodeTableStyle(st));
        }
        LayoutItem frame;
        frame.x = 500;
        frame.y = 500;
        frame.w = 3000;
        frame.h = 1000;
        // Two rows of two one-character cells, split at commas. The table is created with the
        // default style, the one the panel must show when it opens.
        ASSERT_TRUE(createTable(host.s, frame, TableStyleRecord::defaults(), QStringLiteral("甲,乙\r\n丙,丁\r\n"), 1, 2,
                                2, host.view, TextSettings()));
        // Records the page with the table on it before the panel is used, so that undoing a style
        // change leads back to this table and not to an empty page.
        host.s.SaveOp();
        panel = std::make_unique<TablePanel>(nullptr, host, host.prompter);
        panel->showFor(1);
    }
    // Looks the table up by its number on each call, because its position among the items can
    // change when it is rebuilt. The reference points into the document, so copy the value if it
    // is needed after a change.
    const TableBlock& table() const { return host.s.doc.item(tableItemIndex(host.s.doc, 1)).table(); }
};

} // namespace

TEST_F(TablePanelTest, ShowsTheTablesStyleAndItsButtons)
{
    EXPECT_FALSE(panel->fraHyouEdit->isHidden());
    EXPECT_TRUE(panel->picHyouSettei->isHidden());
    EXPECT_EQ(panel->cmdEditHyouData->text(), QStringLiteral("表データを変更する"));
    EXPECT_EQ(panel->cmdTestNewStyle->text(), QStringLiteral("試　行"));
    EXPECT_EQ(panel->cmdSetNewStyleAndBackToLayout->text(), QStringLiteral("設　定"));
    EXPECT_EQ(panel->cmdCancelNewStyle->text(), QStringLiteral("中　止"));
    EXPECT_EQ(panel->cmdCloseHyou->text(), QStringLiteral("戻 る"));
    EXPECT_EQ(panel->chkLineTate->text(), QStringLiteral("横線だけ描画"));
    EXPECT_EQ(panel->chkRowExtFill->text(), QStringLiteral("一定間隔で行の背景を変える"));
    EXPECT_EQ(panel->cboAlign->currentText(), QStringLiteral("右寄せ"));
    EXPECT_EQ(panel->cboOutLineW->currentText(), QStringLiteral("5"));
    EXPECT_EQ(panel->txtRowFillStrt->text(), QStringLiteral("3"));
    // Reading the controls back must give the table's whole style, which also covers the fields
    // that are not checked one by one above.
    EXPECT_EQ(panel->styleFromControls(), tableStyleOf(table()));
}

TEST_F(TablePanelTest, OwnStyleTrialThenCancelPutsThePageBack)
{
    panel->cmdHyouStyleSettei[1]->click();
    EXPECT_FALSE(panel->picHyouStyleDetail->isHidden());
    EXPECT_TRUE(panel->cmdLoadHyouStyle->isHidden());
    EXPECT_TRUE(host.view.tableStyleDetailVisible);
    // A copy taken before the trial. The trial writes into the live document, so there would be
    // nothing to compare with afterwards.
    const LayoutDocument opened = host.s.doc;

    // A field that is not a number is told and replaced.
    panel->cboLineW->setEditText(QStringLiteral("太く"));
    // Setting the text from code does not make the line edit report that editing is finished, so
    // the signal is sent by hand to start the field's check.
    Q_EMIT panel->cboLineW->lineEdit()->editingFinished();
    EXPECT_EQ(host.prompter.lastMessage(), QStringLiteral("「罫線幅」の設定が不適切です。初期設定値に変更します。"));
    EXPECT_EQ(panel->cboLineW->currentText(), QStringLiteral("1"));

    panel->chkLineTate->setChecked(true);
    panel->cboOutLineW->setEditText(QStringLiteral("8"));
    // The trial reaches the table at once, without a question; the two checks below see the new
    // values before anything has been confirmed.
    panel->cmdTestNewStyle->click();
    EXPECT_EQ(table().hLinesOnly, 1);
    EXPECT_EQ(table().outerLineWidth, 8);

    host.prompter.confirmAnswers = {0}; // "キャンセル"
    panel->cmdSetNewStyleAndBackToLayout->click();
    EXPECT_EQ(host.prompter.shown.last(),
              (Shown{QStringLiteral("confirm"), QStringLiteral("このスタイルを選択した表に適用しますか"),
                     QStringLiteral("はい"), QStringLiteral("キャンセル")}));
    // Declining the question takes back the trial as well: horizontal-only lines and the outer
    // width of 8 are gone, and the table equals the earlier copy.
    EXPECT_EQ(table(), opened.item(1).table());
    EXPECT_TRUE(panel->picHyouStyleDetail->isHidden());
    EXPECT_FALSE(host.view.tableStyleDetailVisible);
    // The panel closes and returns to the layout even though the style was declined, and it does
    // so once.
    EXPECT_EQ(host.backToLayoutCalls, 1);
}

TEST_F(TablePanelTest, OwnStyleSetNamesItFreeStyle)
{
    panel->cmdHyouStyleSettei[1]->click();
    panel->chkRowExtFill->setChecked(true);
    panel->txtRowFillStrt->setText(QStringLiteral("2"));
    panel->txtRowFillStep->setText(QStringLiteral("2"));
    panel->txtRowFillColor->setColour(0x00E0FF);
    // Button 1 is "はい"; the previous test declines with 0.
    host.prompter.confirmAnswers = {1};
    panel->cmdSetNewStyleAndBackToLayout->click();
    // A style made by hand has no template behind it, so the table loses its template name and
    // gets this fixed one.
    EXPECT_EQ(table().styleName, QStringLiteral("フリースタイル"));
    EXPECT_EQ(table().rowFillStart, 2);
    EXPECT_EQ(table().rowFillColor, 0x00E0FF);
    // One undo step takes it back.
    host.s.undoStep();
    EXPECT_EQ(table().styleName, kDefaultTableStyleName);
}

TEST_F(TablePanelTest, TemplateListFilterAndApply)
{
    panel->cmdHyouStyleSettei[0]->click();
    EXPECT_EQ(panel->lblStyleCaption->text(), QStringLiteral("スタイルを選択して下さい"));
    EXPECT_EQ(panel->cmdLoadHyouStyle->text(), QStringLiteral("このスタイルを適用"));
    ASSERT_EQ(panel->cboHyouStyle->count(), 3);
    EXPECT_EQ(panel->cboHyouStyle->itemText(0), kDefaultTableStyleName);
    EXPECT_TRUE(host.view.tableSettingsPanelVisible);
    // The filter refills the list and the remaining entry becomes the current one, so its values
    // appear in the controls without a further selection.
    panel->optStyleColorSelect[2]->setChecked(true); // "茶"
    ASSERT_EQ(panel->cboHyouStyle->count(), 1);
    EXPECT_EQ(panel->cboHyouStyle->itemText(0), QStringLiteral("茶の縞"));
    EXPECT_EQ(panel->txtFillColor->colour(), 0x80C0E0); // read into the controls
    // In template mode this is the button that writes the style into the table; it also closes the
    // settings panel.
    panel->cmdLoadHyouStyle->click();
    EXPECT_EQ(table().styleName, QStringLiteral("茶の縞"));
    EXPECT_EQ(table().fillColor, 0x80C0E0);
    EXPECT_TRUE(panel->picHyouSettei->isHidden());
}

TEST_F(TablePanelTest, SetInTemplateModeOnlyCloses)
{
    const LayoutDocument before = host.s.doc;
    // The undo depth is compared too, because an operation that stored an unchanged table would
    // still cost the user an undo step.
    const int depth = host.s.undo.depth();
    panel->cmdHyouStyleSettei[0]->click();
    panel->optStyleColorSelect[2]->setChecked(true); // "茶の縞" read into the controls
    // Makes sure the controls really hold the template's colour. Otherwise an unchanged table
    // would not show that the set button leaves it alone.
    ASSERT_EQ(panel->txtFillColor->colour(), 0x80C0E0);
    panel->cmdSetNewStyleAndBackToLayout->click();
    EXPECT_EQ(table(), before.item(1).table());
    EXPECT_EQ(host.s.undo.depth(), depth);
    EXPECT_TRUE(panel->picHyouStyleDetail->isHidden());
    EXPECT_TRUE(panel->picHyouSettei->isHidden());
    // No question is asked in this mode, since there is nothing to apply; the return to the layout
    // still happens.
    EXPECT_TRUE(host.prompter.shown.isEmpty());
    EXPECT_EQ(host.backToLayoutCalls, 1);
}

TEST_F(TablePanelTest, NewTemplateIsSavedUnderANewName)
{
    panel->cmdHyouStyleSettei[2]->click();
    EXPECT_EQ(panel->lblStyleCaption->text(), QStringLiteral("参考スタイルを選択して下さい"));
    EXPECT_EQ(panel->cmdLoadHyouStyle->text(), QStringLiteral("このスタイルを編集"));
    // The default style serves as the starting point and just the outer line is changed, so the
    // saved file can be told from it by the width of 3.
    panel->cboOutLineW->setEditText(QStringLiteral("3"));
    host.prompter.confirmAnswers = {1, 0}; // register: "はい"; "新スタイル名"
    host.prompter.inputAnswers = {QStringLiteral("青い罫")};
    panel->cmdSetNewStyleAndBackToLayout->click();
    // Reads the template back from the folder instead of looking at the controls, so writing,
    // naming and decoding are covered together.
    const auto saved = readTableStyle(host.folder, QStringLiteral("青い罫"), host.prompter);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->outerLineWidth, 3);
    // Entry 0 is the first message shown, the question about registering; later messages would
    // follow it in the list.
    EXPECT_EQ(host.prompter.shown[0].message,
              QStringLiteral("このスタイルをテンプレート（定型スタイル）に登録しますか"));
    // The style list was filled again: the new template is in it, chosen.
    EXPECT_EQ(panel->cboHyouStyle->count(), 4);
    EXPECT_EQ(panel->cboHyouStyle->currentText(), QStringLiteral("青い罫"));
}

TEST_F(TablePanelTest, ChangingTheDataRebuildsTheTable)
{
    // The fields are the text, the delimiter choice, the number of rows and the number of columns.
    // They must match the text, as the table's counts are checked against them.
    host.nextData = TableData{QStringLiteral("一,二,三\r\n"), 1, 1, 3};
    panel->cmdEditHyouData->click();
    EXPECT_EQ(table().colCount, 3);
    EXPECT_EQ(table().rowCount, 1);
    int cells = 0;
    for (const LayoutItem& it : host.s.doc.Items)
        cells += it.ownerTable == 1;
    // Items are counted per character: three one-character cells give 3. If the four characters of
    // the old table were left behind, the count would be 7.
    EXPECT_EQ(cells, 3);
}
