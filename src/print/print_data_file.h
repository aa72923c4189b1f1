#pragma once
// The print-data file of cutting-family printers and the parallel port: showing
// a byte range of the file in the text pane, and sending the file or a command
// line to the port.
#include "platform/prompter.h"

#include <QString>
#include <cstdint>

namespace ramidoku {

// "印刷データファイル（" + name + "）がありません。"
QString printDataMissingMessage(const QString& name);

// The parallel port: $RAMIDOKU_PARALLEL_PORT when set, else "/dev/lp0".
QString defaultParallelPort();

// frmShowPrinterFile without its window: the file's length, then "実行".
struct PrintDataRange {
    QString text; // the bytes read, as characters
    int64_t lastByte = 0; // the position (from 1) of the last byte read
};
// Reads bytes `start` to `end` (counted from 1); 100 bytes when end − start + 1 is
// below 1. Stops at the end of the file.
PrintDataRange readPrintDataRange(const QString& path, int64_t start, int64_t end);
// What the text pane shows after "実行": the characters, then "  最終読み出し＝" and
// the position of the last byte read.
QString printDataPaneText(const PrintDataRange& range);

// Ctrl + print: the print-data file copied to the port in blocks of 8192 bytes.
// Shows the missing-file message when there is no file, and a message naming the
// port when it cannot be opened or does not take the data within `timeoutMs`.
bool sendPrintDataToPort(const QString& printDataFile, const QString& port, Prompter& prompter, int timeoutMs = 10000);

// Ctrl + Shift + print: the text pane's whole text sent to the port as one line,
// followed by CR LF; an empty pane gives "印刷コマンドをテキスト欄に入力して下さい。".
bool sendTextToPort(const QString& text, const QString& port, Prompter& prompter, int timeoutMs = 10000);

// The port's messages.
QString portMissingMessage(const QString& port);
QString portNotReadyMessage(const QString& port);

} // namespace ramidoku
