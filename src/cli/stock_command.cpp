/*
 * Finds and lists label and card stock. Both runStock and the sheet options read the catalogue
 * through loadStock, afresh at each call; runStock filters it by text and by a master's size,
 * while findStock picks one stock by name. The rows go to the output stream and all messages to
 * the error stream, so the list can be piped on.
 */
#include "cli/stock_command.h"

#include "cli/cli_options.h"
#include "cli/cli_support.h"
#include "sheets/label_stock.h"

#include <QCoreApplication>

namespace ramidoku::cli {

StockCatalogue loadStock(CliContext& ctx)
{
    QStringList warnings;
    // The shipped data folder is treated as a program folder, so its document folder is found by
    // the same rule as the user's.
    const QString shipped = ProgramFolders(shippedDataFolder()).documentFolder();
    StockCatalogue catalogue = StockCatalogue::loadFor(foldersFor(ctx).documentFolder(), shipped, &warnings);
    // A warning does not fail the run: it is told, and the catalogue is used as it was loaded.
    for (const QString& w : std::as_const(warnings))
        ctx.err << "ramidoku-cli: stock skipped: " << w << '\n';
    return catalogue;
}

std::optional<LabelStock> findStock(const StockCatalogue& catalogue, const QString& name, CliContext& ctx)
{
    // find gives a pointer, so the stock is copied out and the caller may let the catalogue go.
    if (const LabelStock* s = catalogue.find(name))
        return *s;
    // A part number alone, which more than one maker may use: the stock of
    // that part are named, and the user says which.
    QStringList parts;
    // Compared without regard to case or outer blanks: " ab-1 " finds the part "AB-1" of two
    // makers and collects both full names, each once. Even a single match is only suggested, not
    // taken.
    for (const LabelStock& s : catalogue.all())
        if (s.part.compare(name.trimmed(), Qt::CaseInsensitive) == 0 && !parts.contains(s.name()))
            parts << s.name();
    if (!parts.isEmpty()) {
        ctx.err << "ramidoku-cli: \"" << name << "\" is a part of " << parts.join(QStringLiteral(", "))
                << "; give the maker too (--stock \"" << parts.first() << "\")\n";
        return std::nullopt;
    }
    ctx.err << "ramidoku-cli: no stock named \"" << name << "\"; `ramidoku-cli stock --search TEXT` lists them\n";
    return std::nullopt;
}

int runStock(const QStringList& args, CliContext& ctx)
{
    QString search, fits;
    const CliOptionTable options{
        QStringLiteral("stock"),
        QString(),
        0,
        QStringLiteral("stock takes no file; give --fits MASTER.zed"),
        {
            {{QStringLiteral("--search")},
             QStringLiteral("TEXT"),
             QStringLiteral("a text"),
             QStringLiteral("only stock whose maker, part or description holds TEXT"),
             [&](const QString& v) { search = v; }},
            {{QStringLiteral("--fits")},
             QStringLiteral("MASTER.zed"),
             QStringLiteral("a file"),
             QStringLiteral("only stock whose labels have the master's size (±0.5 mm, either way round)"),
             [&](const QString& v) { fits = v; }},
        },
        QStringLiteral("  Columns: maker, part, description, label size, labels per sheet, paper.\n")};
    QStringList operands;
    if (const std::optional<int> status = parseOptions(options, args, operands, ctx))
        return *status;
    std::optional<LayoutDocument> master;
    // The master is opened before the catalogue is read, so one that cannot be opened ends the run
    // with no row listed.
    if (!fits.isEmpty()) {
        int status = Success;
        master = openDocument(fits, ctx, status);
        if (!master)
            return status;
    }
    const StockCatalogue catalogue = loadStock(ctx);
    int listed = 0;
    for (const LabelStock* s : catalogue.search(search)) {
        // Without --fits there is no master and no stock is dropped here.
        if (master && !s->fits(master->PaperWidthMm, master->PaperHeightMm))
            continue;
        ctx.out << s->maker << '\t' << s->part << '\t' << s->description << '\t' << s->labelSizeText() << '\t'
                << s->count() << '\t' << s->paperName << '\n';
        ++listed;
    }
    // The first number counts the rows after both filters, the second the whole catalogue.
    ctx.err << listed << " of " << catalogue.all().size() << " stock listed\n";
    return Success;
}

} // namespace ramidoku::cli
