/*
 * Tests how name tags travel from a command file to the printer. readBatchJob() reads the records,
 * loads each one's template into the session, fills it and stores it in a BatchList kept in two
 * files; BatchListForm then pages, flags, deletes and prints those entries. BatchFixture supplies
 * temporary folders and fakes for prompts, pane and printers, and ListFixture adds a filled list,
 * whose fill() has to run before its form is used. The tests at the end place tags on label sheets
 * through TagSheetRun and need no files.
 */
#include "charcode/cp932.h"
#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/document_session.h"
#include "document/name_tag_samples.h"
#include "document/sample_documents.h"
#include "batch/batch_job.h"
#include "batch/batch_list_form.h"
#include "print/fake_printer_system.h"
#include "sheets/tag_sheet.h"
#include "support/fake_prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace ramidoku {
namespace {

using testing::FakePrinterSystem;
using testing::FakePrompter;

// A pane of a chosen height that counts what it was asked to do.
class SizedHost : public PageHost {
public:
    // Templates saved for another pane height are rescaled to this one on loading, so tests set it
    // before they load.
    int32_t height = 640;
    int papers = 0;
    int redraws = 0;
    bool magnified = false;
    int normalViews = 0;
    int32_t usablePaneHeight() const override { return height; }
    void applyPaper(const LayoutDocument&) override { ++papers; }
    void redrawPage() override { ++redraws; }
    bool isMagnified() const override { return magnified; }
    void returnToNormalView() override
    {
        // Clearing the flag lets a test see from magnified alone that a print run left the
        // enlarged view.
        magnified = false;
        ++normalViews;
    }
};

// Joins the Char items in item order. Unfilled frames and figures add nothing, so company 東西印刷 and
// name 山田 read as 東西印刷山田.
QString text(const ItemList& items)
{
    QString t;
    for (const LayoutItem& it : items)
        if (it.is(ItemKind::Char))
            t += it.text;
    return t;
}

struct BatchFixture : ::testing::Test {
    QTemporaryDir dir;
    FakePrompter ask;
    MemoryTextPane pane;
    SizedHost host;
    // Members are built in the order they are declared, so the prompter, pane and host must stay
    // above the session, and the session above env.
    DocumentSession s{ask, pane, host};
    TextSettings settings;
    ViewState view;
    FakePrinterSystem printers;
    QString settingsFolder;
    QString templateFolder;
    int exits = 0;
    // The folders are still empty at this point; SetUp() assigns them once the temporary directory
    // is known to be valid. The last entry stands for the exit command and counts its runs.
    BatchEnvironment env{s, settings, view, printers, {}, {}, {}, [this] { ++exits; }};
    std::unique_ptr<BatchList> list;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        settingsFolder = dir.path() + QStringLiteral("/InitSetup");
        templateFolder = dir.path() + QStringLiteral("/LayoutData/名札定型");
        QDir().mkpath(settingsFolder);
        QDir().mkpath(templateFolder);
        env.settingsFolder = settingsFolder;
        env.templateFolder = templateFolder;
        view.PaneWidthPx = 1059;
        view.PaneHeightPx = 640;
        view.PaneAvailHeight = 640;
        // Each sample is stored under its own name, so that a header ending in "$名札横" finds
        // 名札横.zed without further preparation.
        for (const NameTagSample& t : nameTagSamples())
            writeTemplate(t.name, t.doc);
        // The list keeps the tags in one file and the count, positions, flags and current entry in
        // another.
        list = std::make_unique<BatchList>(settingsFolder + u'/' + batchDocumentFileName(),
                                           settingsFolder + u'/' + batchStateFileName());
    }

    void writeTemplate(const QString& name, const LayoutDocument& doc)
    {
        // A failed ASSERT here leaves this helper only; the test that called it carries on.
        ASSERT_TRUE(
            writeDocumentFile(templateFolder + u'/' + name + QStringLiteral(".zed"), encodeDocument(doc).bytes));
    }

    void writeCommands(const QByteArray& bytes)
    {
        QFile f(settingsFolder + u'/' + batchCommandFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QByteArray tag(const QString& header, const QString& company, const QString& name)
    {
        return (header + QStringLiteral("\r\n|1|") + company + QStringLiteral("\r\n|2|") + name
                + QStringLiteral("\r\n|E|\r\n"))
            .toUtf8();
    }

    BatchJobResult run(const QString& commandLine)
    {
        // The mode has to be in env before the job is read, because readBatchJob() gets it from
        // there and not as an argument.
        env.commandLine = BatchCommandLine::parse(commandLine);
        return readBatchJob(env, *list);
    }
};

TEST(BatchCommandLineTest, EighthAndTenthCharacters)
{
    struct Case {
        const char* line;
        bool printers;
        bool automatic;
    };
    // Positions decide, not the separators: "VevizuxPxA" has P eighth and A tenth, while in
    // "Vevizu PA" the A is ninth and has no effect. Lower case letters do not count either.
    const Case cases[] = {{"Vevizu P A", true, true},   {"Vevizu N M", false, false}, {"Vevizu P M", true, false},
                          {"Vevizu N A", false, true},  {"Vevizu", false, false},     {"VevizuxPxA", true, true},
                          {"Vevizu p a", false, false}, {"Vevizu PA", true, false}};
    for (const Case& c : cases) {
        const BatchCommandLine b = BatchCommandLine::parse(QString::fromLatin1(c.line));
        EXPECT_EQ(b.applyStoredPrinters, c.printers) << c.line;
        EXPECT_EQ(b.automatic, c.automatic) << c.line;
    }
}

TEST_F(BatchFixture, HeaderLoadsTheTemplateAndSetsTheCopies)
{
    writeTemplate(QStringLiteral("Badge"), nameTagSamples().first().doc);
    writeCommands(QByteArray("A-123#3$Badge\r\n|1|Ramidoku\r\n|2|Yamada\r\n"));
    run(QStringLiteral("Vevizu N M"));
    // The record is not closed: the header and wording are in the pane, the
    // template is loaded and the copies are set.
    EXPECT_TRUE(pane.text().startsWith(QStringLiteral("伝票番号＝A-123,  数量＝3\r\n|1|Ramidoku")));
    EXPECT_EQ(s.printer.copies, 3);
    // These are the two frames of the sample template, still as loaded; filling would have put
    // Char items in their place.
    ASSERT_EQ(s.doc.ItemCount(), 2);
    EXPECT_TRUE(s.doc.item(1).is(ItemKind::TextFrame)); // an unclosed record is not filled
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(ask.lastMessage(), QStringLiteral("正しいデータではありません。（N=0）"));
}

// Below 1 or not a number gives one copy; full-width digits are digits; a
// quantity past 999 (what print --copies stops at) is refused with its line,
// never printed a thousand times or, for 32,768, silently once.
TEST_F(BatchFixture, QuantitiesBelowOneOrNotNumbersGiveOneCopy)
{
    // The second value is the number of copies expected, and 0 marks a quantity that is refused
    // and gets no entry.
    const std::pair<const char*, int16_t> cases[]
        = {{"0", 1},  {"-2", 1},    {"x", 1},    {"", 1},      {"12", 12},   {" 4 ", 4},
           {"3x", 1}, {"99999", 0}, {"1000", 0}, {"32768", 0}, {"999", 999}, {"１２", 12}};
    QByteArray file;
    for (const auto& [q, copies] : cases)
        file += tag(QStringLiteral("V#") + QString::fromUtf8(q) + QStringLiteral("$名札横"), QStringLiteral("社"),
                    QStringLiteral("名"));
    writeCommands(file);
    const BatchJobResult r = run(QStringLiteral("Vevizu N A"));
    // Counts accepted records only, so it ends at 9 of the 12 cases. The records of the result are
    // numbered from 0, the documents of the list from 1.
    int entry = 0;
    for (const auto& [q, copies] : cases) {
        if (copies == 0)
            continue;
        ASSERT_LT(entry, r.records.size());
        EXPECT_EQ(r.records[entry].header.quantity, copies) << q;
        EXPECT_EQ(list->document(entry + 1)->Printer.copies, copies) << q;
        ++entry;
    }
    EXPECT_EQ(list->count(), entry);
    // The three records refused for their quantity are counted here although each has its end
    // mark.
    EXPECT_EQ(r.notClosed, 3);
    ASSERT_EQ(r.problems.size(), 3);
    // "99999" is the eighth record, and seven records of four lines come before it: 7 × 4 + 1 =
    // 29.
    EXPECT_EQ(
        r.problems.first(),
        QStringLiteral("名札データの 29 行目の名札（V）は数量が 1 から 999 までの数ではないため印刷されません。"));
}

TEST_F(BatchFixture, OneRecordStaysOnThePageInModeM)
{
    writeCommands(tag(QStringLiteral("A-1#2$名札横"), QStringLiteral("東西印刷"), QStringLiteral("山田")));
    // One record together with mode M gives SingleTag: the filled tag stays on the page for the
    // user.
    const BatchJobResult r = run(QStringLiteral("Vevizu N M"));
    EXPECT_EQ(r.outcome, BatchJobOutcome::SingleTag);
    EXPECT_EQ(text(s.doc.Items), QStringLiteral("東西印刷山田"));
    EXPECT_EQ(s.frameCounter, 0);
    for (const LayoutItem& it : s.doc.Items)
        EXPECT_EQ(it.selected, 0);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(ask.shown.isEmpty());
    // The tag on the page is stored in the list as well.
    EXPECT_EQ(list->count(), 1);
}

TEST_F(BatchFixture, OneRecordInModeAIsPrintedFromTheList)
{
    writeCommands(tag(QStringLiteral("A-1#2$名札横"), QStringLiteral("東西印刷"), QStringLiteral("山田")));
    const BatchJobResult r = run(QStringLiteral("Vevizu N A"));
    ASSERT_EQ(r.outcome, BatchJobOutcome::ListReady);
    QList<QString> printed;
    int purges = 0;
    BatchPrintHooks hooks;
    // The hook runs once the entry is in the session, so the page and the copies it reads are
    // those that would be printed. The 2 at the end of the expected text is the quantity from the
    // header.
    hooks.printDirect = [&](int) {
        printed.append(text(s.doc.Items) + QString::number(s.printer.copies));
        return TagSent::Printed;
    };
    hooks.purgeQueues = [&] { ++purges; };
    BatchListForm form(*list, s, printers, true, hooks);
    bool shown = false;
    // The last argument is what would bring up the list window; an automatic run has to finish and
    // close the form without calling it.
    runBatchList(form, env.commandLine, [&] { shown = true; });
    EXPECT_FALSE(shown);
    EXPECT_EQ(printed, QList<QString>({QStringLiteral("東西印刷山田2")}));
    EXPECT_EQ(purges, 1);
    EXPECT_TRUE(list->isPrinted(1));
    EXPECT_TRUE(form.closed);
    EXPECT_EQ(list->current(), 1);
}

// A run longer than the list holds is printed a list at a time, every list
// whole: the end of one list does not stop the next at its first tag.
TEST_F(BatchFixture, EveryListOfALongRunIsPrinted)
{
    QByteArray commands;
    // Seven tags against a list of three make lists of 3, 3 and 1.
    for (int k = 1; k <= 7; ++k)
        commands += tag(QStringLiteral("L-%1#1$名札横").arg(k), QStringLiteral("社"), QStringLiteral("客%1").arg(k));
    writeCommands(commands);
    list = std::make_unique<BatchList>(settingsFolder + u'/' + batchDocumentFileName(),
                                       settingsFolder + u'/' + batchStateFileName(), 3);
    env.commandLine = BatchCommandLine::parse(QStringLiteral("Vevizu N A"));
    QStringList printed;
    BatchPrintHooks hooks;
    hooks.printDirect = [&](int) {
        printed.append(text(s.doc.Items));
        return TagSent::Printed;
    };
    // One form serves all three lists, so whatever ends one run must be reset before the next
    // begins.
    BatchListForm form(*list, s, printers, true, hooks);
    const auto printList = [&](const QList<BatchRecordInfo>&) {
        runBatchList(form, env.commandLine, {});
        // The list must be emptied before returning, or the reader has no room to go on; true
        // tells it to continue.
        list->clear();
        return true;
    };
    const BatchJobResult r = readBatchJob(env, *list, QString(), printList);
    ASSERT_EQ(r.outcome, BatchJobOutcome::ListReady);
    // The last list is not handed to the callback by readBatchJob(), so the caller prints what is
    // left, here tag 7.
    printList(r.records);
    QStringList expected;
    for (int k = 1; k <= 7; ++k)
        expected << QStringLiteral("社客%1").arg(k);
    EXPECT_EQ(printed, expected);
}

// A list's records become tags with their progress told, up to the whole.
TEST_F(BatchFixture, RecordsOfAListTellTheirProgress)
{
    QList<BatchRecord> records;
    for (int k = 1; k <= 130; ++k) {
        BatchRecord r;
        r.info.lineNumber = k + 1;
        r.info.header.voucher = QString::number(k);
        r.info.header.templateName = QStringLiteral("名札横");
        // The frame texts hold a "|" and a line break, which have a meaning in a command file.
        // Given as records they have to arrive as plain wording.
        r.frames = {{1, QStringLiteral("社|%1").arg(k)}, {2, QStringLiteral("客\n%1").arg(k)}};
        records.append(r);
    }
    QList<std::pair<int, int>> told;
    env.progress = [&](int done, int total) { told.append({done, total}); };
    env.commandLine = BatchCommandLine::parse(QStringLiteral("Vevizu N A"));
    const BatchJobResult r = readBatchRecords(env, *list, records);
    ASSERT_EQ(r.outcome, BatchJobOutcome::ListReady);
    EXPECT_EQ(list->count(), 130);
    // At least a start, a step in between and an end, so that progress told only at both ends
    // would fail.
    ASSERT_GE(told.size(), 3);
    EXPECT_EQ(told.first(), std::make_pair(0, 130));
    EXPECT_EQ(told.last(), std::make_pair(130, 130));
    // The count has to grow with every report; telling the same number twice is an error too.
    for (qsizetype i = 1; i < told.size(); ++i)
        EXPECT_GT(told[i].first, told[i - 1].first);
    // Each cell's text reached its own frame whole.
    EXPECT_EQ(text(list->document(7)->Items), QStringLiteral("社|7客7"));
}

TEST_F(BatchFixture, ManualModeShowsTheListWithConfirmation)
{
    writeCommands(tag(QStringLiteral("A-1#1$名札横"), QStringLiteral("甲"), QStringLiteral("乙"))
                  + tag(QStringLiteral("A-2#1$名札縦"), QStringLiteral("丙"), QStringLiteral("丁")));
    // Two records give a list even in mode M, where a single one would stay on the page.
    ASSERT_EQ(run(QStringLiteral("Vevizu P M")).outcome, BatchJobOutcome::ListReady);
    BatchListForm form(*list, s, printers, true, {});
    bool shown = false;
    runBatchList(form, env.commandLine, [&] { shown = true; });
    EXPECT_TRUE(shown);
    // Mode M turns into a question before each tag, the opposite of the automatic run above.
    EXPECT_TRUE(form.confirmEach);
    EXPECT_TRUE(form.autoPrinterSet);
    EXPECT_EQ(form.screen.totalText, QStringLiteral("2"));
    EXPECT_EQ(form.screen.numberText, QStringLiteral("1"));
    EXPECT_TRUE(pane.text().startsWith(QStringLiteral("伝票番号＝A-1,  数量＝1")));
    EXPECT_EQ(text(s.doc.Items), QStringLiteral("甲乙"));
}

TEST_F(BatchFixture, RefusalsShowTheirMessageAndRunTheExitCommand)
{
    struct Case {
        QByteArray file;
        QString message;
    };
    // The line passes the limit by 10 bytes before its header part even starts, so its valid
    // ending cannot save it.
    QByteArray longLine(kMaxBatchLineBytes + 10, 'a');
    longLine += "#1$名札横\r\n";
    // The picture header is given with its length of 16 because it contains zero bytes, at which a
    // plain C string would end.
    const Case cases[] = {
        {QByteArray("A-1 1 名札横\r\n"), QStringLiteral("正しいデータではありません（#）。")},
        {QByteArray("A-1#1 名札横\r\n"), QStringLiteral("正しいデータではありません。（$）")},
        {QByteArray("A-1#1$無い\r\n"), QStringLiteral("名札定型フォルダに 「無い」 がありません。")},
        {QByteArray("A-1#1$../../InitSetup/x\r\n"),
         QStringLiteral("名札定型フォルダに 「../../InitSetup/x」 がありません。")},
        {QByteArray("A-1#1$..\r\n"), QStringLiteral("名札定型フォルダに 「..」 がありません。")},
        {QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), QStringLiteral("名札データがテキストではありません。")},
        {longLine, QStringLiteral("名札データの 1 行目が長すぎます。")},
        {QByteArray(""), QStringLiteral("正しいデータではありません。（N=0）")},
    };
    // The template a "../" name would reach exists outside the folder.
    writeTemplate(QStringLiteral("../../InitSetup/x"), nameTagSamples().first().doc);
    for (const Case& c : cases) {
        // Messages and exits are reset for each case, so the counts below belong to this file
        // alone.
        ask.shown.clear();
        exits = 0;
        writeCommands(c.file);
        EXPECT_EQ(run(QStringLiteral("Vevizu N A")).outcome, BatchJobOutcome::Ended);
        ASSERT_EQ(ask.shown.size(), 1) << c.message.toStdString();
        // The empty second button makes the box a notice that can only be acknowledged.
        EXPECT_EQ(ask.shown[0],
                  (testing::Shown{QStringLiteral("confirm"), c.message, QStringLiteral("ＯＫ"), QString()}));
        EXPECT_EQ(exits, 1);
    }
    EXPECT_EQ(list->count(), 0);

    ask.shown.clear();
    // A file that is absent gets a message of its own, unlike the empty file in the table above.
    QFile::remove(settingsFolder + u'/' + batchCommandFileName());
    run(QStringLiteral("Vevizu N A"));
    EXPECT_EQ(ask.lastMessage(), QStringLiteral("名札データがありません。"));
}

TEST_F(BatchFixture, RecordsBeforeARefusalStayInTheList)
{
    // The second header has no "#", so reading stops there with the first tag already stored.
    writeCommands(tag(QStringLiteral("A-1#1$名札横"), QStringLiteral("甲"), QStringLiteral("乙")) + "bad line\r\n");
    EXPECT_EQ(run(QStringLiteral("Vevizu N A")).outcome, BatchJobOutcome::Ended);
    EXPECT_EQ(ask.lastMessage(), QStringLiteral("正しいデータではありません（#）。"));
    EXPECT_EQ(list->count(), 1);
}

TEST_F(BatchFixture, CodePage932AndUtf8ReadAlike)
{
    // The blank line after the header must come through into the pane, and 髙 and the full-width
    // space check characters that take two bytes in code page 932.
    const QString file = QStringLiteral("伝票-7#2$名札横\r\n\r\n|1|株式会社　東西\r\n|2|髙橋　花子\r\n|E|\r\n");
    for (const QByteArray& bytes :
         {file.toUtf8(), cp932::encode(file).bytes, QByteArray("\xEF\xBB\xBF") + file.toUtf8()}) {
        // A new BatchList starts empty, so the tag of the previous encoding is not counted again.
        list = std::make_unique<BatchList>(settingsFolder + u'/' + batchDocumentFileName(),
                                           settingsFolder + u'/' + batchStateFileName());
        writeCommands(bytes);
        ASSERT_EQ(run(QStringLiteral("Vevizu N M")).outcome, BatchJobOutcome::SingleTag)
            << ask.lastMessage().toStdString();
        EXPECT_EQ(text(s.doc.Items), QStringLiteral("株式会社　東西髙橋　花子"));
        EXPECT_TRUE(pane.text().startsWith(QStringLiteral("伝票番号＝伝票-7,  数量＝2\r\n\r\n|1|")));
    }
    // A zero byte makes the whole content count as something other than text; the length is given
    // so that the byte is included.
    EXPECT_EQ(decodeBatchText(QByteArray("a\0b", 3)), std::nullopt);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(BatchFixture, TemplateFromATallerPaneIsRescaledOnThePageAndNeverWritten)
{
    LayoutDocument t = nameTagSamples().first().doc;
    t.LayoutAreaHeight = 600;
    t.Items[0].x = 1000;
    t.Items[0].w = 6000;
    t.Items[1].y = 3000;
    writeTemplate(QStringLiteral("Tall"), t);
    const QString path = templateFolder + QStringLiteral("/Tall.zed");
    // The bytes and the time stamp are both kept, since writing back identical content would show
    // in the stamp only.
    const QByteArray stored = fileBytes(path);
    const QDateTime stamp = QFileInfo(path).lastModified();
    // 540 against the stored 600 is a factor of 0.9, so x goes from 1000 to 900, w from 6000 to
    // 5400 and y from 3000 to 2700.
    host.height = 540;
    // The second load must scale from the stored 600 again. Had the first been written back or
    // applied on top, the values would differ from these.
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(ReadVevizuLayout(env, path));
        EXPECT_EQ(s.doc.LayoutAreaHeight, 540);
        EXPECT_EQ(s.doc.item(1).x, 900);
        EXPECT_EQ(s.doc.item(1).w, 5400);
        EXPECT_EQ(s.doc.item(2).y, 2700);
        EXPECT_EQ(s.frameCounter, 2);
        // The template is the user's document: it changes only when they save it.
        EXPECT_EQ(fileBytes(path), stored);
        EXPECT_EQ(QFileInfo(path).lastModified(), stamp);
    }
}

TEST_F(BatchFixture, ATemplateThatCannotBeReadOrUsedStopsItsRecordAndIsNeverWritten)
{
    // A pane height below zero once turned every frame inside out (×−128) and
    // was written back; an empty or damaged file printed the guest before.
    LayoutDocument negative = nameTagSamples().first().doc;
    negative.LayoutAreaHeight = -5;
    writeTemplate(QStringLiteral("裏返し"), negative);
    ASSERT_TRUE(QFile::copy(QStringLiteral(RAMIDOKU_HOSTILE_DATA "/document/truncated.zed"),
                            templateFolder + QStringLiteral("/壊れ.zed")));
    {
        // Opening for writing is enough to create the file with no bytes in it.
        QFile empty(templateFolder + QStringLiteral("/空.zed"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    for (const QString& name : {QStringLiteral("裏返し"), QStringLiteral("壊れ"), QStringLiteral("空")}) {
        const QString path = templateFolder + u'/' + name + QStringLiteral(".zed");
        const QByteArray before = fileBytes(path);
        // The record is tried alone and after a good one. In the second case the session still
        // holds the filled page of 甲社, which must not be stored in place of the failed tag.
        for (const bool first : {true, false}) {
            list = std::make_unique<BatchList>(settingsFolder + u'/' + batchDocumentFileName(),
                                               settingsFolder + u'/' + batchStateFileName());
            ask.shown.clear();
            exits = 0;
            host.height = 540;
            const QByteArray guest
                = tag(QStringLiteral("B-2#1$") + name, QStringLiteral("乙社"), QStringLiteral("次郎"));
            writeCommands(first ? guest
                                : tag(QStringLiteral("A-1#1$名札横"), QStringLiteral("甲社"), QStringLiteral("太郎"))
                                      + guest);
            EXPECT_EQ(run(QStringLiteral("Vevizu N A")).outcome, BatchJobOutcome::Ended) << name.toStdString();
            // A template that exists but cannot be used is reported in the same words as one that
            // is absent.
            EXPECT_EQ(ask.lastMessage(),
                      QStringLiteral("名札定型フォルダに 「") + name + QStringLiteral("」 がありません。"));
            EXPECT_EQ(exits, 1);
            // Only the guest before it is in the list; nothing stands in for this one.
            EXPECT_EQ(list->count(), first ? 0 : 1);
            EXPECT_EQ(fileBytes(path), before) << name.toStdString();
        }
    }
}

TEST_F(BatchFixture, RecordsWithoutTheirEndAreToldNotDropped)
{
    // The first guest lacks its "|E|": the next header is not taken as its
    // wording, and the second guest is filled and listed as it should be. The
    // last guest lacks it too.
    writeCommands(QByteArray("A-1#1$名札横\r\n|1|甲社\r\n|2|太郎\r\n")
                  + tag(QStringLiteral("A-2#1$名札横"), QStringLiteral("乙社"), QStringLiteral("次郎"))
                  + QByteArray("A-3#1$名札横\r\n|1|丙社\r\n|2|三郎\r\n"));
    const BatchJobResult r = run(QStringLiteral("Vevizu N A"));
    ASSERT_EQ(r.outcome, BatchJobOutcome::ListReady);
    ASSERT_EQ(r.records.size(), 1);
    EXPECT_EQ(r.records[0].header.voucher, QStringLiteral("A-2"));
    // The unclosed records A-1 and A-3 are counted, while A-2 between them is the only one in
    // records.
    EXPECT_EQ(r.notClosed, 2);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(text(list->document(1)->Items), QStringLiteral("乙社次郎"));
    const QString told
        = QStringLiteral("名札データの 1 行目の名札（A-1）は「|E|」で閉じられていないため印刷されません。\n"
                         "名札データの 8 行目の名札（A-3）は「|E|」で閉じられていないため印刷されません。");
    EXPECT_EQ(r.problems.join(u'\n'), told);
    // The problems are collected and shown in one box after reading, not in one box each.
    ASSERT_EQ(ask.shown.size(), 1);
    EXPECT_EQ(ask.shown[0], (testing::Shown{QStringLiteral("confirm"), told, QStringLiteral("ＯＫ"), QString()}));

    // A lone record without its end: told, then nothing to print.
    ask.shown.clear();
    writeCommands(QByteArray("A-1#1$名札横\r\n|1|a\r\n"));
    EXPECT_EQ(run(QStringLiteral("Vevizu N A")).outcome, BatchJobOutcome::Ended);
    ASSERT_EQ(ask.shown.size(), 2);
    EXPECT_EQ(ask.shown[1].message, QStringLiteral("正しいデータではありません。（N=0）"));
}

TEST_F(BatchFixture, AFullListIsHandedOnAndTheRestReadOn)
{
    list = std::make_unique<BatchList>(settingsFolder + u'/' + batchDocumentFileName(),
                                       settingsFolder + u'/' + batchStateFileName(), 2);
    QByteArray file;
    for (int i = 1; i <= 5; ++i)
        file += tag(QStringLiteral("V%1#1$名札横").arg(i), QStringLiteral("社%1").arg(i), QStringLiteral("名"));
    writeCommands(file);
    env.commandLine = BatchCommandLine::parse(QStringLiteral("Vevizu N A"));
    QStringList handedOn;
    // Called when the list of two is full: first with tags 1 and 2, then with 3 and 4.
    const BatchJobResult r = readBatchJob(env, *list, QString(), [&](const QList<BatchRecordInfo>& soFar) {
        for (int i = 1; i <= list->count(); ++i)
            handedOn.append(text(list->document(i)->Items));
        // soFar holds the records read since the start, 2 and then 4, and not just those of the
        // list being handed on.
        EXPECT_EQ(soFar.size(), handedOn.size());
        list->clear();
        return true;
    });
    EXPECT_EQ(handedOn, QStringList({QStringLiteral("社1名"), QStringLiteral("社2名"), QStringLiteral("社3名"),
                                     QStringLiteral("社4名")}));
    // The result covers the whole file, while the list holds only the tag read after the last
    // hand-over.
    EXPECT_EQ(r.records.size(), 5);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(text(list->document(1)->Items), QStringLiteral("社5名"));

    // Without a caller that can print a full list, the rest is told, not dropped.
    list = std::make_unique<BatchList>(settingsFolder + u'/' + batchDocumentFileName(),
                                       settingsFolder + u'/' + batchStateFileName(), 2);
    ask.shown.clear();
    const BatchJobResult left = readBatchJob(env, *list);
    EXPECT_EQ(left.records.size(), 2);
    EXPECT_TRUE(left.notRegistered);
    EXPECT_EQ(ask.lastMessage(),
              QStringLiteral("名札データの 9 行目の名札から後は一括登録できないため印刷されません。"));
}

TEST_F(BatchFixture, StoredPrinterSettingsOnlyWithP)
{
    QueueSettings q;
    printers.add(QStringLiteral("TagPrinter"), q);
    LayoutDocument t = nameTagSamples().first().doc;
    t.Printer.deviceName = QStringLiteral("TagPrinter");
    t.Printer.paperSize = RecVariant::fromInt16(9);
    t.Printer.paperWidth = RecVariant::fromInt16(910);
    t.Printer.paperHeight = RecVariant::fromInt16(550);
    t.Printer.zoom = 95;
    t.Engrave.machineName = QStringLiteral("彫刻機");
    writeTemplate(QStringLiteral("Stored"), t);
    const QString path = templateFolder + QStringLiteral("/Stored.zed");

    s.printer.deviceName = QStringLiteral("Other");
    // The same template is loaded twice and only the eighth character changes. With N the session
    // keeps its own printer and engraving settings, with P it takes those stored in the template.
    env.commandLine = BatchCommandLine::parse(QStringLiteral("Vevizu N M"));
    ReadVevizuLayout(env, path);
    EXPECT_EQ(s.printer.deviceName, QStringLiteral("Other"));
    EXPECT_TRUE(s.engrave.machineName.isEmpty());

    env.commandLine = BatchCommandLine::parse(QStringLiteral("Vevizu P M"));
    // Taken just before the second load, so that the paper set by earlier loads does not count.
    const int papers = host.papers;
    ReadVevizuLayout(env, path);
    EXPECT_EQ(s.printer.deviceName, QStringLiteral("TagPrinter"));
    EXPECT_EQ(s.printer.zoom, 95);
    EXPECT_EQ(s.engrave.machineName, QStringLiteral("彫刻機"));
    EXPECT_EQ(host.papers, papers + 1);
}

TEST_F(BatchFixture, TheFillLeavesNoItemFlaggedSelected)
{
    LayoutDocument t = nameTagSamples().first().doc;
    LayoutItem flagged = testing::figureItem(ItemKind::Rectangle, 10, 10, 50, 50);
    // The flag is saved with the template, so loading brings in an item marked selected that the
    // session's SelectedItems does not know of. Both must be clear after the fill.
    flagged.selected = 1;
    t.Items.prepend(flagged);
    writeTemplate(QStringLiteral("Flagged"), t);
    writeCommands(tag(QStringLiteral("F#1$Flagged"), QStringLiteral("甲"), QStringLiteral("乙")));
    ASSERT_EQ(run(QStringLiteral("Vevizu N M")).outcome, BatchJobOutcome::SingleTag);
    ASSERT_GT(s.doc.ItemCount(), 1);
    for (const LayoutItem& it : s.doc.Items)
        EXPECT_EQ(it.selected, 0);
    EXPECT_TRUE(s.SelectedItems.isEmpty());
}

// A list of `n` entries, each a filled sample whose company names its number.
struct ListFixture : BatchFixture {
    // Entry numbers in the order they were sent to the printer, counted from 1.
    QList<int> directPrints;
    // What the default hook reports for every tag; set it before the run to simulate another
    // result.
    TagSent directResult = TagSent::Printed;
    std::unique_ptr<BatchListForm> form;

    void fill(int n)
    {
        QByteArray file;
        for (int i = 1; i <= n; ++i)
            file += tag(QStringLiteral("V%1#1$名札横").arg(i), QStringLiteral("社%1").arg(i), QStringLiteral("名"));
        writeCommands(file);
        // The records are read in mode M, which for the two or more tags used here gives a list.
        ASSERT_EQ(run(QStringLiteral("Vevizu N M")).records.size(), n);
        BatchPrintHooks hooks;
        hooks.printDirect = [this](int i) {
            directPrints.append(i);
            return directResult;
        };
        // Built after the reading, so that open() finds entries and can put the first one on the
        // page.
        form = std::make_unique<BatchListForm>(*list, s, printers, true, hooks);
        form->open();
        // Drops the messages of the preparation, so a test can count its own from ask.shown[0].
        ask.shown.clear();
    }
    // Cuts off the one-character name that fill() gives each tag: 社1名 becomes 社1.
    QString shownCompany() const { return text(s.doc.Items).chopped(1); }
    // Reads the state from the file and not from the list in memory, which proves that a change
    // has really been written.
    BatchListState stateOnDisk() const
    {
        QFile f(list->stateFile());
        f.open(QIODevice::ReadOnly);
        return decodeBatchListState(f.readAll());
    }
};

TEST_F(ListFixture, PagingWrapsRoundAtBothEnds)
{
    fill(3);
    EXPECT_EQ(shownCompany(), QStringLiteral("社1"));
    // From entry 1 one step back wraps to 3, and the two steps forward lead to 1 and then 2. The
    // number, the page and the text pane have to change together.
    form->page(-1);
    EXPECT_EQ(form->screen.numberText, QStringLiteral("3"));
    EXPECT_EQ(shownCompany(), QStringLiteral("社3"));
    EXPECT_TRUE(pane.text().startsWith(QStringLiteral("伝票番号＝V3,")));
    form->page(+1);
    EXPECT_EQ(form->screen.numberText, QStringLiteral("1"));
    EXPECT_EQ(shownCompany(), QStringLiteral("社1"));
    form->page(+1);
    EXPECT_EQ(shownCompany(), QStringLiteral("社2"));
    // The current entry is written with each step, without waiting for the form to be closed.
    EXPECT_EQ(stateOnDisk().BatchCurrent, 2);
}

TEST_F(ListFixture, FlagsAreKeptAndWrittenAtOnce)
{
    fill(2);
    form->page(+1);
    form->setMarked(true);
    form->setPrinted(true);
    EXPECT_EQ(list->flags(2), BatchPrintedBit | BatchMarkedBit);
    EXPECT_EQ(stateOnDisk(), list->state());
    form->setPrinted(false);
    // The arrays are used from index 1, so the first 0 belongs to no entry and the second to entry
    // 1.
    EXPECT_EQ(stateOnDisk().BatchFlags, QList<int16_t>({0, 0, BatchMarkedBit}));
    // With two entries this wraps from 2 to 1, whose mark is clear; the next step returns to the
    // marked one.
    form->page(+1);
    EXPECT_FALSE(form->screen.markChecked);
    form->page(+1);
    EXPECT_TRUE(form->screen.markChecked);
}

TEST_F(ListFixture, TheStateFileIsOnePackedRecord)
{
    fill(2);
    QFile f(list->stateFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // For two entries the record has 2 + 22 + 16 + 2 = 42 bytes. Each array has 10 bytes ahead of
    // its elements, and there is one element more than entries because index 0 is stored too.
    const QByteArray bytes = f.readAll();
    // count, positions (allocated, 3 elements from 0), flags (allocated, 3 from 0), current
    ASSERT_EQ(bytes.size(), 2 + (2 + 4 + 4 + 3 * 4) + (2 + 4 + 4 + 3 * 2) + 2);
    const BatchListState st = stateOnDisk();
    EXPECT_EQ(st.BatchCount, 2);
    EXPECT_EQ(st.BatchPositions[0], 0);
    // Entry 1 begins at the start of the document file; a position of 0 is therefore valid and
    // does not mean an absent entry.
    EXPECT_EQ(st.BatchPositions[1], 0);
    // Positions count bytes: the second document starts where the first ends,
    // within the file.
    EXPECT_GT(st.BatchPositions[2], 0);
    EXPECT_LT(st.BatchPositions[2], QFileInfo(list->documentFile()).size());
    EXPECT_EQ(st.BatchCurrent, 1);
}

TEST_F(ListFixture, APrintRunWritesEachFlagWhereItLies)
{
    fill(4);
    const auto bytesOnDisk = [this] {
        QFile f(list->stateFile());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    // Replacing the file by a new one would give another inode, so an equal one shows that the run
    // kept writing to the same file.
    const auto inode = [this] {
        struct stat st {};
        ::stat(QFile::encodeName(list->stateFile()).constData(), &st);
        return st.st_ino;
    };
    // Filled whole: the record of all four tags.
    EXPECT_EQ(bytesOnDisk(), encodeBatchListState(list->state()));
    const auto before = inode();
    form->selection = BatchSelection::All;
    form->printRun();
    // In this mode the entries are printed in list order, each exactly once.
    EXPECT_EQ(directPrints, QList<int>({1, 2, 3, 4}));
    // The same file, each printed tag's flag in it: the record as it would be
    // written whole.
    EXPECT_EQ(bytesOnDisk(), encodeBatchListState(list->state()));
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(stateOnDisk().BatchFlags,
              QList<int16_t>({0, BatchPrintedBit, BatchPrintedBit, BatchPrintedBit, BatchPrintedBit}));
    // A deletion changes the count: the record is written whole again.
    ask.confirmAnswers = {1};
    // Answer 1 is the first button, which confirms the deletion.
    form->deleteShown();
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(bytesOnDisk(), encodeBatchListState(list->state()));
}

TEST_F(ListFixture, PrintRunTakesTheChosenEntries)
{
    struct Case {
        BatchSelection selection;
        QList<int> printed;
    };
    // Entry 2 printed before, entry 3 marked.
    const Case cases[] = {{BatchSelection::All, {1, 2, 3, 4}},
                          {BatchSelection::NotPrinted, {1, 3, 4}},
                          {BatchSelection::MarkedOnly, {3}},
                          {BatchSelection::NotMarked, {1, 2, 4}}};
    fill(4);
    for (const Case& c : cases) {
        // The run sets printed bits, so each case starts by clearing both flags and setting its
        // own. The state checked after the loop is therefore that of the last case: 1, 2 and 4
        // printed, 3 only marked.
        for (int i = 1; i <= 4; ++i)
            list->setFlag(i, BatchPrintedBit | BatchMarkedBit, false);
        list->setFlag(2, BatchPrintedBit, true);
        list->setFlag(3, BatchMarkedBit, true);
        directPrints.clear();
        form->selection = c.selection;
        form->printRun();
        EXPECT_EQ(directPrints, c.printed) << int(c.selection);
        for (int i : c.printed)
            EXPECT_TRUE(list->isPrinted(i)) << i;
    }
    // After a run without confirmation every entry printed has its bit.
    EXPECT_EQ(stateOnDisk().BatchFlags,
              QList<int16_t>({0, BatchPrintedBit, BatchPrintedBit, BatchMarkedBit, BatchPrintedBit}));
}

TEST_F(ListFixture, AnEntryThatCannotBeReadBackIsToldAndNeverPrintedOrMarked)
{
    fill(3);
    // Entry 2's document is damaged in the batch document file.
    const int32_t at = list->state().BatchPositions[2];
    {
        QFile f(list->documentFile());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(at);
        f.write(QByteArray(64, '\xff'));
    }
    QList<QString> printedCompanies;
    BatchPrintHooks hooks;
    hooks.printDirect = [&](int i) {
        printedCompanies.append(shownCompany());
        return TagSent::Printed;
    };
    // Hooks are passed when a form is made, so a different hook needs a new form on the same list.
    form = std::make_unique<BatchListForm>(*list, s, printers, true, hooks);
    form->printRun();
    EXPECT_EQ(printedCompanies, QList<QString>({QStringLiteral("社1"), QStringLiteral("社3")}));
    EXPECT_TRUE(list->isPrinted(1));
    EXPECT_FALSE(list->isPrinted(2));
    EXPECT_TRUE(list->isPrinted(3));
    // The run goes on past the damaged entry and counts it, so one bad tag does not hold up the
    // others.
    EXPECT_EQ(form->unreadableEntries, 1);
    ASSERT_FALSE(ask.shown.isEmpty());
    EXPECT_TRUE(ask.shown[0].message.startsWith(unreadableEntryMessage(2)));

    // Paging onto it shows an empty page, not the tag shown before.
    form->showEntry(1);
    EXPECT_FALSE(form->showEntry(2));
    EXPECT_EQ(s.doc.ItemCount(), 0);
}

// A tag's characters are records of some 4 KB each, most of it empty
// fields: the list stores them deflated, so 32,767 tags do not pass the batch
// document file's 2 GB of positions, and each reads back as it went in.
TEST_F(ListFixture, TagsAreStoredSmallAndReadBackWhole)
{
    fill(20);
    const qint64 stored = QFileInfo(list->documentFile()).size();
    ASSERT_TRUE(form->showEntry(7));
    // Kept as a copy, to compare the entry read afresh from the list with what the form put on the
    // page.
    const LayoutDocument seventh = s.doc;
    EXPECT_EQ(shownCompany(), QStringLiteral("社7"));
    const qsizetype recordBytes = encodeDocument(*list->document(7)).bytes.size();
    // The three characters of 社7名 alone make the plain record larger than three empty items, which
    // gives the next comparison something to measure against.
    EXPECT_GT(recordBytes, 3 * kEmptyItemBytes);
    // An average below one eighth means that all 20 tags together take less than about 2.5 plain
    // records.
    EXPECT_LT(stored / 20, recordBytes / 8) << stored << " bytes for 20 tags of " << recordBytes;
    EXPECT_EQ(list->document(7)->Items.toList(), seventh.Items.toList());
}

// A tag the disk cannot take is refused with the disk's reason; the file
// keeps none of it and the list is as it was.
TEST_F(ListFixture, ATagTheDiskCannotTakeLeavesTheListAsItWas)
{
    fill(2);
    const LayoutDocument tag = *list->document(1);
    const qint64 before = QFileInfo(list->documentFile()).size();
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error that the list can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Only the soft limit is lowered, so it can be raised again afterwards. Room for 16 bytes lets
    // a write begin and then fail, which checks that a partly written tag is removed.
    limit.rlim_cur = rlim_t(before + 16);
    setrlimit(RLIMIT_FSIZE, &limit);
    // The result is kept and the limit restored before anything is checked, because the limit
    // applies to every file this process writes.
    const bool appended = list->append(tag);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(appended);
    EXPECT_FALSE(list->lastError().isEmpty());
    EXPECT_NE(list->lastError(), QStringLiteral("Unknown error"));
    EXPECT_EQ(QFileInfo(list->documentFile()).size(), before);
    EXPECT_EQ(list->count(), 2);
    // With the limit gone the same tag is accepted as entry 3, so the failed attempt has left the
    // list usable.
    EXPECT_TRUE(list->append(tag));
    EXPECT_EQ(list->document(3)->Items.toList(), tag.Items.toList());
}

TEST_F(ListFixture, TheTextPaneShowsTheRecordOfTheTagBeingPrinted)
{
    fill(3);
    QStringList wordings;
    BatchPrintHooks hooks;
    hooks.printDirect = [&](int) {
        // Takes the first line of the pane while the tag is being printed; looking after the run
        // would show only the last record.
        wordings << pane.text().section(QStringLiteral("\r\n"), 0, 0);
        return TagSent::Printed;
    };
    form = std::make_unique<BatchListForm>(*list, s, printers, true, hooks);
    form->printRun();
    EXPECT_EQ(wordings, QStringList({QStringLiteral("伝票番号＝V1,  数量＝1"), QStringLiteral("伝票番号＝V2,  数量＝1"),
                                     QStringLiteral("伝票番号＝V3,  数量＝1")}));
}

TEST_F(ListFixture, ATagThatDidNotPrintIsNotMarkedPrinted)
{
    fill(2);
    // NotPrinted concerns the one tag only: the run still goes on to entry 2, unlike
    // PrinterFailed, which ends it.
    directResult = TagSent::NotPrinted;
    form->printRun();
    EXPECT_EQ(directPrints, QList<int>({1, 2}));
    EXPECT_FALSE(list->isPrinted(1));
    EXPECT_FALSE(list->isPrinted(2));
}

// A printer that fails ends the run there: the tags before it are marked
// printed, the rest not, so 「印刷済以外」 takes exactly the rest once it is mended.
TEST_F(ListFixture, APrinterThatFailsEndsTheRunAndTheRestPrintLater)
{
    fill(5);
    BatchPrintHooks hooks;
    hooks.printDirect = [this](int i) {
        directPrints.append(i);
        return i == 3 ? TagSent::PrinterFailed : TagSent::Printed;
    };
    form = std::make_unique<BatchListForm>(*list, s, printers, true, hooks);
    form->open();
    form->printRun();
    EXPECT_TRUE(form->printerFailed);
    EXPECT_EQ(directPrints, QList<int>({1, 2, 3}));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(list->isPrinted(i), i < 3) << i;

    directPrints.clear();
    hooks.printDirect = [this](int i) {
        directPrints.append(i);
        return TagSent::Printed;
    };
    // The printed flags live in the list and not in the form, so a new form can take up where the
    // failed run stopped.
    form = std::make_unique<BatchListForm>(*list, s, printers, true, hooks);
    form->open();
    form->selection = BatchSelection::NotPrinted;
    form->printRun();
    EXPECT_FALSE(form->printerFailed);
    EXPECT_EQ(directPrints, QList<int>({3, 4, 5}));
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(list->isPrinted(i)) << i;
}

TEST_F(ListFixture, ConfirmationPerTagSkipsOrStops)
{
    fill(4);
    BatchPrintHooks hooks;
    QList<QString> pages;
    // One answer for each tag: the first is printed, the second is closed and skipped without a
    // mark, and the third stops the run. Entry 4 must not be asked about, as the queue is empty by
    // then.
    std::deque<TagPrintAnswer> answers{TagPrintAnswer::Printed, TagPrintAnswer::Closed, TagPrintAnswer::StopAll};
    hooks.printWithForm = [&](int i, int count) {
        pages.append(QStringLiteral("%1/%2").arg(i).arg(count));
        const TagPrintAnswer a = answers.front();
        answers.pop_front();
        return a;
    };
    BatchListForm confirming(*list, s, printers, true, hooks);
    // Set so that the last check can show that the run returned the page to its normal view.
    host.magnified = true;
    // With confirmation on, tags go through printWithForm, so printDirect can stay unset here.
    confirming.confirmEach = true;
    confirming.printRun();
    EXPECT_EQ(pages, QList<QString>({QStringLiteral("1/4"), QStringLiteral("2/4"), QStringLiteral("3/4")}));
    EXPECT_TRUE(list->isPrinted(1));
    EXPECT_FALSE(list->isPrinted(2));
    EXPECT_FALSE(list->isPrinted(3));
    EXPECT_FALSE(confirming.stopFlag); // cleared when the run ended
    EXPECT_FALSE(host.magnified);
}

TEST_F(ListFixture, StopButtonEndsTheRunAfterTheTagInProgress)
{
    fill(3);
    BatchPrintHooks hooks;
    // The hook has to exist before the form it stops, so it reaches the form through a pointer
    // that is set before the run.
    BatchListForm* f = nullptr;
    QList<int> printed;
    hooks.printDirect = [&](int i) {
        printed.append(i);
        // The stop arrives while tag 2 is in hand. Tag 3 is not started, and tag 2 stays unmarked
        // although the hook reports it printed.
        if (i == 2)
            f->stopRun();
        return TagSent::Printed;
    };
    BatchListForm stopping(*list, s, printers, true, hooks);
    f = &stopping;
    stopping.printRun();
    EXPECT_EQ(printed, QList<int>({1, 2}));
    EXPECT_TRUE(list->isPrinted(1));
    EXPECT_FALSE(list->isPrinted(2));
    EXPECT_FALSE(list->isPrinted(3));
}

TEST_F(ListFixture, DeletingTheLastEntryShowsTheOneBefore)
{
    fill(5);
    // Four steps lead from entry 1 to entry 5, the last one, which has no successor to move into
    // its place.
    for (int i = 0; i < 4; ++i)
        form->page(+1);
    ask.confirmAnswers = {1};
    form->deleteShown();
    EXPECT_EQ(ask.shown[0], (testing::Shown{QStringLiteral("confirm"), QStringLiteral("一括登録から削除します。"),
                                            QStringLiteral("削除する"), QStringLiteral("中止")}));
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(form->screen.numberText, QStringLiteral("4"));
    EXPECT_EQ(form->screen.totalText, QStringLiteral("4"));
    EXPECT_EQ(shownCompany(), QStringLiteral("社4"));
    EXPECT_EQ(stateOnDisk(), list->state());

    // "中止" keeps it.
    ask.confirmAnswers = {0};
    form->deleteShown();
    EXPECT_EQ(list->count(), 4);

    // Deleting entry 2 moves 3 and 4 forward; their documents stay where they are.
    const int32_t third = list->state().BatchPositions[3];
    // Entry 4 is shown, so two steps forward wrap through 1 to 2.
    form->page(+1);
    form->page(+1);
    form->deleteShown();
    // Only the table of positions closes up: slot 2 now points to where the third document has
    // been all along.
    EXPECT_EQ(list->state().BatchPositions[2], third);
    EXPECT_EQ(shownCompany(), QStringLiteral("社3"));
}

TEST_F(ListFixture, DeletingTheOnlyEntryEmptiesTheList)
{
    fill(2);
    // No answer is queued, in which case the fake prompter confirms the deletion.
    form->deleteShown();
    ask.shown.clear();
    form->deleteShown();
    // Removing the last entry brings two boxes: the question, then the notice that the list is
    // empty.
    ASSERT_EQ(ask.shown.size(), 2);
    EXPECT_EQ(ask.shown[1],
              (testing::Shown{QStringLiteral("confirm"), QStringLiteral("一括登録された文書は全て削除されました。"),
                              QStringLiteral("ＯＫ"), QString()}));
    EXPECT_EQ(list->count(), 0);
    // An emptied list is written as a default state, without leftover positions or flags.
    EXPECT_EQ(stateOnDisk(), BatchListState());
}

TEST_F(ListFixture, DeletingPrintedEntries)
{
    fill(5);
    // Leaves 3 and 5, which are not next to each other, so several gaps have to be closed in one
    // pass.
    for (int i : {1, 2, 4})
        list->setFlag(i, BatchPrintedBit, true);
    form->deletePrinted();
    EXPECT_EQ(ask.shown[0].message, QStringLiteral("印刷済みの文書を一括登録から削除します。"));
    EXPECT_EQ(list->count(), 2);
    // The shown entry goes back to 1, and the old entries 3 and 5 are now numbers 1 and 2.
    EXPECT_EQ(form->screen.numberText, QStringLiteral("1"));
    EXPECT_EQ(shownCompany(), QStringLiteral("社3"));
    form->page(+1);
    EXPECT_EQ(shownCompany(), QStringLiteral("社5"));
    EXPECT_EQ(stateOnDisk(), list->state());
}

TEST_F(ListFixture, DeletingAllAndEnding)
{
    fill(3);
    form->page(+1);
    // Ending puts the current entry back to 1 on disk, although entry 2 was on the page.
    form->end();
    EXPECT_EQ(stateOnDisk().BatchCurrent, 1);
    EXPECT_TRUE(form->closed);
    // The queued 0 makes the first deleteAll() keep everything; the second has no queued answer
    // and goes through.
    ask.confirmAnswers = {0};
    form->deleteAll();
    EXPECT_EQ(list->count(), 3);
    form->deleteAll();
    EXPECT_EQ(ask.shown.last(),
              (testing::Shown{QStringLiteral("confirm"), QStringLiteral("全ての文書を一括登録から削除します。"),
                              QStringLiteral("削除する"), QStringLiteral("中止")}));
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(form->screen.totalText, QStringLiteral("0"));
    EXPECT_EQ(stateOnDisk(), BatchListState());
}

// Tags on sheets are printed when their sheet is: a sheet that did not print
// names its tags, each once, also a tag whose copies it shared with the next.
TEST(TagSheets, TheTagsOfASheetThatDidNotPrintAreNamed)
{
    FakePrompter ask;
    const PaperTable table;
    int sheets = 0;
    CardSheetSettings settings;
    settings.cutLines = false;
    // The callback stands for the printer and fails on its second sheet only. The run goes on
    // afterwards, so a third sheet can still succeed.
    TagSheetRun run({settings, std::nullopt, 0}, table, ask,
                    [&](const LayoutDocument&, QSize) { return ++sheets != 2; });
    LayoutDocument tag;
    tag.PaperWidthMm = 91;
    tag.PaperHeightMm = 55;
    tag.Items = {ramidoku::testing::figureItem(ItemKind::Rectangle, 10, 10, 100, 100)};
    const QSize pane(596, 360);
    // The last two arguments are the copies wanted and the number under which the tag is reported
    // if its sheet fails.
    ASSERT_TRUE(run.add(tag, pane, 1, 1));
    const int perSheet = run.labelsPerSheet();
    ASSERT_GE(perSheet, 4);
    int number = 2;
    // Fills the first sheet exactly and leaves number at perSheet + 1. The full sheet is printed
    // when the next tag arrives, not when its last label is taken.
    for (; number <= perSheet; ++number)
        ASSERT_TRUE(run.add(tag, pane, 1, number));
    EXPECT_TRUE(run.takeFailedTags().isEmpty());
    // The next tag starts the second sheet; it fills it, with one copy over.
    ASSERT_TRUE(run.add(tag, pane, perSheet - 1, number)); // sheet 1 printed
    EXPECT_TRUE(run.takeFailedTags().isEmpty());
    ASSERT_TRUE(run.add(tag, pane, 2, number + 1)); // sheet 2 fails
    EXPECT_EQ(run.takeFailedTags(), QList<int>({number, number + 1}));
    // Taking the failed tags also clears them, so a caller does not report them twice.
    EXPECT_TRUE(run.takeFailedTags().isEmpty());
    // Prints the sheet that is only partly filled, and succeeds even though an earlier sheet
    // failed.
    EXPECT_TRUE(run.finish()); // sheet 3 holds the second copy
    EXPECT_EQ(run.sheetsPrinted(), 2);
    EXPECT_EQ(run.sheetsFailed(), 1);
}

// Labels of the first sheet already used: the tags start after them; a whole
// sheet or more used starts them on a fresh sheet, never on its last label.
TEST(TagSheets, UsedLabelsOfTheFirstSheetAreSkipped)
{
    FakePrompter ask;
    const PaperTable table;
    CardSheetSettings settings;
    settings.cutLines = false;
    LayoutDocument tag;
    tag.PaperWidthMm = 91;
    tag.PaperHeightMm = 55;
    tag.Items = {ramidoku::testing::figureItem(ItemKind::Rectangle, 10, 10, 100, 100)};
    const QSize pane(596, 360);
    int perSheet = 0;
    {
        // This run only serves to learn how many labels a sheet has, which is asked after a tag
        // was added; it is then abandoned and not finished.
        TagSheetRun probe({settings, std::nullopt, 0}, table, ask, [](const LayoutDocument&, QSize) { return true; });
        ASSERT_TRUE(probe.add(tag, pane, 1, 1));
        perSheet = probe.labelsPerSheet();
        probe.abandon();
    }
    // Covers no used label, one, all but the last, a whole sheet and more than a whole sheet.
    for (const int skip : {0, 1, perSheet - 1, perSheet, perSheet + 3}) {
        QList<int> cardsOnSheets;
        TagSheetRun run({settings, std::nullopt, skip}, table, ask, [&](const LayoutDocument& sheet, QSize) {
            int cards = 0;
            for (const LayoutItem& it : sheet.Items)
                cards += it.is(ItemKind::Rectangle);
            // Each tag holds one rectangle, so the number of rectangles is the number of tags on
            // the sheet.
            cardsOnSheets.append(cards);
            return true;
        });
        ASSERT_TRUE(run.add(tag, pane, 2, 1));
        ASSERT_TRUE(run.finish());
        // With 10 labels, a skip of 9 leaves room for one and the two copies fall on two sheets. A
        // skip of 10 or 13 counts as a fresh sheet, which takes both.
        const int room = skip > 0 && skip < perSheet ? perSheet - skip : perSheet;
        const QList<int> expected = room >= 2 ? QList<int>{2} : QList<int>{1, 1};
        EXPECT_EQ(cardsOnSheets, expected) << "skip " << skip;
    }
}

} // namespace
} // namespace ramidoku
