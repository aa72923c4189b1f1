#pragma once
// A connection to the CUPS server with a deadline on every exchange, so that a
// print service that is gone or hangs costs a few seconds and a clear reason,
// never the window. Every call of the CUPS printers goes through one of these.
#include "platform/printer_system.h"

#include <QString>
#include <cups/cups.h>

namespace ramidoku {

class CupsConnection {
public:
    // Connects to the server of this process (CUPS_SERVER, the client settings
    // or the local socket); `timeoutMs` bounds the connection and each answer.
    explicit CupsConnection(int timeoutMs = 5000);
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    // The connection, or nullptr when the server could not be reached.
    http_t* http() const { return http_; }
    explicit operator bool() const { return http_ != nullptr; }
    // Why the connection could not be made.
    const QString& error() const { return error_; }

    // Sends an IPP request about queue `name` (`op` with its printer-uri and
    // this user's name; `fill` adds the rest) and returns the answer, which the
    // caller frees with ippDelete. Nothing when no answer came.
    ipp_t* printerRequest(ipp_op_t op, const QString& name, const char* resource = "/",
                          void (*fill)(ipp_t*) = nullptr) const;

private:
    http_t* http_ = nullptr;
    QString error_;
};

// The printer-uri CUPS knows queue `name` by.
QByteArray printerUri(const QString& name);

// What the last CUPS call's failure means for a print on queue `name`.
QueueState problemFromLastError();

// Whether queue `name` can take a print now: it exists, is not stopped and
// accepts jobs. Answers within the connection's deadline.
QueueState queueStateOf(const CupsConnection& cups, const QString& name);

} // namespace ramidoku
