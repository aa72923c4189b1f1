/*
 * Turns the sheet options into CardSheetSettings. The setters in optionRows fill the struct and
 * note which options were given; resolve runs after parsing, when the whole command line is known,
 * so a clash with --stock is found in whatever order the options stand. The setters work on this
 * object, so it must stay in place while the rows are in use.
 */
#include "cli/sheet_options.h"

#include "cli/stock_command.h"

namespace ramidoku::cli {
namespace {

// "L,T,R,B" or "X,Y": millimetres from 0 to 100, as the dialog's lists offer.
std::optional<QList<double>> millimetres(const QString& text, int count)
{
    // Empty parts are kept: "5,,5,5" has four parts and fails at the empty one, while "5,5,5"
    // fails the count for margins.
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

QList<CliOption> SheetOptions::optionRows()
{
    return {
        {{QStringLiteral("--sheet")},
         QStringLiteral("ROW|a4"),
         QStringLiteral("a paper row from 0 to 35 or a4"),
         QStringLiteral("the sheet's paper (default A4)"),
         [&](const QString& v) {
             // Noted apart from row, because "a4" leaves row empty just as no --sheet does, and
             // resolve must still refuse it beside --stock.
             sheetGiven = true;
             if (v.compare(QStringLiteral("a4"), Qt::CaseInsensitive) == 0)
                 row.reset();
             else
                 row = intValue(v, 0, PaperTable::Listed - 1,
                                QStringLiteral("--sheet needs a paper row from 0 to 35 or a4"));
         }},
        {{QStringLiteral("--margins")},
         QStringLiteral("L,T,R,B"),
         QStringLiteral("L,T,R,B in millimetres"),
         QStringLiteral("margins in millimetres"),
         [&](const QString& v) {
             spacesGiven = true;
             const auto mm = millimetres(v, 4);
             if (!mm)
                 throw OptionError(QStringLiteral("--margins needs L,T,R,B in millimetres from 0 to 100"));
             // The order typed is the order stored: "10,5,10,8" puts 10 in margins[0] and 8 in
             // margins[3].
             for (int k = 0; k < 4; ++k)
                 settings.margins[k] = mm->at(k);
         }},
        {{QStringLiteral("--gaps")},
         QStringLiteral("X,Y"),
         QStringLiteral("X,Y in millimetres"),
         QStringLiteral("spaces between the copies in millimetres"),
         [&](const QString& v) {
             // Shared with --margins, since resolve treats the two alike.
             spacesGiven = true;
             const auto mm = millimetres(v, 2);
             if (!mm)
                 throw OptionError(QStringLiteral("--gaps needs X,Y in millimetres from 0 to 100"));
             settings.gapX = mm->at(0);
             settings.gapY = mm->at(1);
         }},
        {{QStringLiteral("--cut-lines")},
         QStringLiteral("dotted|solid|none"),
         QStringLiteral("dotted, solid or none"),
         QStringLiteral("cut lines (default dotted; none on stock)"),
         [&](const QString& v) {
             // Keeps an explicit choice from being undone in resolve, which turns the lines off
             // for stock otherwise.
             cutLinesGiven = true;
             if (v == QStringLiteral("dotted")) {
                 settings.cutLines = true;
                 settings.lineStyle = CutLineStyle::Dotted;
             } else if (v == QStringLiteral("solid")) {
                 settings.cutLines = true;
                 settings.lineStyle = CutLineStyle::Solid;
             } else if (v == QStringLiteral("none")) {
                 settings.cutLines = false;
             } else {
                 throw OptionError(QStringLiteral("--cut-lines needs dotted, solid or none"));
             }
         }},
        {{QStringLiteral("--stock")},
         QStringLiteral("\"MAKER PART\""),
         QStringLiteral("a stock name"),
         QStringLiteral("bought label or card stock: its sheet, one copy centred on each label"),
         [&](const QString& v) {
             stockName = v;
             // Lets resolve tell an empty stock name, which is an error, from no --stock at all.
             stockGiven = true;
         }},
    };
}

std::optional<int> SheetOptions::resolve(const CliOptionTable& table, CliContext& ctx)
{
    // Without stock the setters have already done all the work.
    if (!stockGiven)
        return std::nullopt;
    if (stockName.trimmed().isEmpty())
        return usageError(table, QStringLiteral("--stock needs a stock's maker and part"), ctx);
    if (spacesGiven || sheetGiven)
        return usageError(table,
                          QStringLiteral("--stock gives the sheet, its margins and gaps; it takes no --sheet, "
                                         "--margins or --gaps"),
                          ctx);
    // The catalogue is a temporary that is gone after this statement; findStock returns a copy, so
    // the stock outlives it. The catalogue is read only when stock was asked for.
    const auto stock = findStock(loadStock(ctx), stockName, ctx);
    // findStock has already told the reason.
    if (!stock)
        return UsageError;
    settings.stock = *stock;
    // Stock comes cut.
    if (!cutLinesGiven)
        settings.cutLines = false;
    return std::nullopt;
}

} // namespace ramidoku::cli
