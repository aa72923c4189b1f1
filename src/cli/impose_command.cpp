#include "cli/impose_command.h"

#include "cli/printing_prompter.h"

#include "app/paper_table.h"
#include "print/card_imposition.h"

namespace ramidoku::cli {
namespace {

const char* kUsage = "usage: impose MASTER.zed -o SHEET.zed [--sheet ROW|a4] [--margins L,T,R,B] [--gaps X,Y]\n"
                     "         [--cut-lines dotted|solid|none]\n";

// The pane the master's items were made for serves the sheet too, so both
// measure their layout units against the same pane height.
class SheetPane : public PageHost {
public:
    explicit SheetPane(int32_t height) : height_(height > 0 ? height : 640) {}
    int32_t usablePaneHeight() const override { return height_; }

private:
    int32_t height_;
};

// The dialogs as the command line answers them: the sheet named, the settings
// given, one "実行" and then "確定".
class CommandLineSheet : public CardSheetUi {
public:
    CommandLineSheet(const PaperTable& table, std::optional<int> row, const CardSheetSettings& settings)
        : table_(table), row_(row), settings_(settings)
    {
    }
    SheetAnswer askSheet() override { return row_ ? SheetAnswer::Ask : SheetAnswer::A4; }
    bool choosePaper(DocumentSession& s) override
    {
        s.doc.PaperIndex = *row_;
        s.doc.PaperWidthMm = table_.row(*row_).widthMm;
        s.doc.PaperHeightMm = table_.row(*row_).heightMm;
        return true;
    }
    Answer showSettings(bool resultShown) override
    {
        return {resultShown ? Action::Confirm : Action::Run, settings_};
    }
    void unloadSettings() override {}

private:
    const PaperTable& table_;
    std::optional<int> row_;
    CardSheetSettings settings_;
};

// "L,T,R,B" or "X,Y": millimetres from 0 to 100, as the dialog's lists offer.
std::optional<QList<double>> millimetres(const QString& text, int count)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != count)
        return std::nullopt;
    QList<double> out;
    for (const QString& p : parts) {
        bool ok = false;
        const double v = p.trimmed().toDouble(&ok);
        if (!ok || !(v >= 0 && v <= 100))
            return std::nullopt;
        out.append(v);
    }
    return out;
}

} // namespace

int runImpose(const QStringList& args, CliContext& ctx)
{
    QString input, output;
    std::optional<int> row;
    CardSheetSettings settings;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        auto value = [&] { return optionValue(args, i); };
        auto fail = [&](const char* why) {
            ctx.err << "ramidoku-cli: " << why << '\n' << kUsage;
            return UsageError;
        };
        if (a == QStringLiteral("-o") || a == QStringLiteral("--output")) {
            const auto v = value();
            if (!v)
                return fail("-o needs a file");
            output = *v;
        } else if (a == QStringLiteral("--sheet")) {
            const auto v = value();
            if (!v)
                return fail("--sheet needs a paper row from 0 to 35 or a4");
            if (v->compare(QStringLiteral("a4"), Qt::CaseInsensitive) == 0) {
                row.reset();
            } else {
                bool ok = false;
                const int r = v->toInt(&ok);
                if (!ok || r < 0 || r >= PaperTable::Listed)
                    return fail("--sheet needs a paper row from 0 to 35 or a4");
                row = r;
            }
        } else if (a == QStringLiteral("--margins")) {
            const auto v = value();
            const auto mm = v ? millimetres(*v, 4) : std::nullopt;
            if (!mm)
                return fail("--margins needs L,T,R,B in millimetres from 0 to 100");
            for (int k = 0; k < 4; ++k)
                settings.margins[k] = mm->at(k);
        } else if (a == QStringLiteral("--gaps")) {
            const auto v = value();
            const auto mm = v ? millimetres(*v, 2) : std::nullopt;
            if (!mm)
                return fail("--gaps needs X,Y in millimetres from 0 to 100");
            settings.gapX = mm->at(0);
            settings.gapY = mm->at(1);
        } else if (a == QStringLiteral("--cut-lines")) {
            const QString v = value().value_or(QString());
            if (v == QStringLiteral("dotted")) {
                settings.cutLines = true;
                settings.lineStyle = CutLineStyle::Dotted;
            } else if (v == QStringLiteral("solid")) {
                settings.cutLines = true;
                settings.lineStyle = CutLineStyle::Solid;
            } else if (v == QStringLiteral("none")) {
                settings.cutLines = false;
            } else {
                return fail("--cut-lines needs dotted, solid or none");
            }
        } else if (a.startsWith(u'-')) {
            ctx.err << "ramidoku-cli: unknown option " << a << '\n' << kUsage;
            return UsageError;
        } else if (input.isEmpty()) {
            input = a;
        } else {
            return fail("impose takes one master document");
        }
    }
    if (input.isEmpty() || output.isEmpty()) {
        ctx.err << kUsage;
        return UsageError;
    }
    int status = Success;
    const auto master = openDocument(input, ctx, status);
    if (!master)
        return status;

    // A master without a paper size has no card to repeat; the sheet's own
    // message ("too large") would send the user looking for the wrong fault.
    if (master->PaperWidthMm <= 0 || master->PaperHeightMm <= 0) {
        ctx.err << "ramidoku-cli: " << input << ": the master has no paper size (" << master->PaperWidthMm << " × "
                << master->PaperHeightMm << " mm); give it the card's paper in the window's 用紙サイズ\n";
        return FileError;
    }

    const PaperTable table(initialSettingsOf(ctx));
    PrintingPrompter prompter(ctx.err);
    MemoryTextPane pane;
    pane.setText(master->Wording);
    SheetPane host(master->LayoutAreaHeight);
    DocumentSession s(prompter, pane, host);
    s.doc = *master;
    CommandLineSheet ui(table, row, settings);
    if (mnuMeishiAutoHairetu_Click(s, ui, table) != CommandResult::Done)
        return Refused;

    s.doc.Wording = pane.text();
    if (const int status = writeDocument(s.doc, output, ctx); status != Success)
        return status;
    ctx.out << s.doc.ItemCount() << " items on " << table.row(s.doc.PaperIndex).name << " (" << s.doc.PaperWidthMm
            << " × " << s.doc.PaperHeightMm << " mm)\n";
    return Success;
}

} // namespace ramidoku::cli
