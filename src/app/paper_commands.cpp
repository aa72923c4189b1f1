/*
 * Sets the paper of a document at start-up, from the paper dialog and from the colour command. The
 * document holds a row number together with its own copy of that row's size, so the table is
 * brought up to date before the size is copied.
 */
#include "app/paper_commands.h"

#include "document/document_session.h"

#include <algorithm>

namespace ramidoku {

QString paperDialogTitle(int row)
{
    if (row == PaperTable::LabelRow)
        return QStringLiteral("ラベルの原稿サイズを設定して下さい。");
    return QStringLiteral("出力する用紙サイズを設定して下さい");
}

int SetInitValue(PaperTable& table, const InitialSettings& settings, LayoutDocument& doc)
{
    // Must precede the copy below, or an initial paper in rows 2..5 would put outdated sizes on
    // the document.
    table.takeFreeSizes(settings);
    // A settings file naming a row the lists do not offer starts on the row the
    // shipped settings use.
    const int row = (settings.initialPaper >= 0 && settings.initialPaper < PaperTable::Listed)
                        ? settings.initialPaper
                        : InitialSettings::shipped().initialPaper;
    doc.PaperIndex = row;
    doc.PaperWidthMm = table.row(row).widthMm;
    doc.PaperHeightMm = table.row(row).heightMm;
    return row;
}

void confirmPaperChoice(DocumentSession& s, PaperTable& table, int row, const QString& widthText,
                        const QString& heightText, bool suppressed)
{
    if (row < 0 || row >= PaperTable::Listed)
        return;
    // Taken after the row check, so a refused row leaves no backup, and before the first change,
    // so the table and document are still as they were.
    s.takeBackup();
    if (PaperTable::isUserRow(row))
        table.setSize(row, paperDialogSize(widthText), paperDialogSize(heightText));
    s.doc.PaperIndex = row;
    s.doc.PaperWidthMm = table.row(row).widthMm;
    s.doc.PaperHeightMm = table.row(row).heightMm;
    if (suppressed)
        return;
    s.host().applyPaper(s.doc);
    s.host().redrawPage();
}

bool choosePaperColour(DocumentSession& s)
{
    const auto colour = s.prompter().chooseColour(s.doc.PaperColour);
    if (!colour)
        return false;
    // Keeps the low 24 bits: 0xFF112233 becomes 0x112233.
    s.doc.PaperColour = *colour & 0xFFFFFF;
    s.host().setPaperBackground(s.doc.PaperColour);
    s.SaveOp();
    s.host().redrawPage();
    return true;
}

} // namespace ramidoku
