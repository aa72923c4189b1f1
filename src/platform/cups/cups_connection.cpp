/*
 * Asks a CUPS server about a print queue and turns the answer, or the failure, into a QueueState
 * with a kind and a reason. queueStateOf checks the connection, sends its request through
 * printerRequest, with askForState naming the attributes wanted, and reads the reply with ippText
 * and stateReasons. Failures go through problemFromLastError, which reads the status CUPS keeps
 * for the last request, so it has to run before another one is made.
 */
#include "platform/cups/cups_connection.h"

#include <QStringList>
#include <cerrno>
#include <cstring>

namespace ramidoku {
namespace {

// Gives up as soon as the deadline passes: a print waits for no dead server.
int giveUp(http_t*, void*) { return 0; }

// Reads the first value only and copies it, so the text outlives ippDelete.
QString ippText(ipp_t* response, const char* name, ipp_tag_t tag)
{
    ipp_attribute_t* a = ippFindAttribute(response, name, tag);
    return a ? QString::fromUtf8(ippGetString(a, 0, nullptr)) : QString();
}

// The reasons a queue gives for its state, without the ones that say nothing
// ("none") or only repeat the state ("paused").
QString stateReasons(ipp_t* response)
{
    QStringList reasons;
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD)) {
        for (int i = 0; i < ippGetCount(a); ++i) {
            const QString r = QString::fromUtf8(ippGetString(a, i, nullptr));
            if (r != QStringLiteral("none") && r != QStringLiteral("paused"))
                reasons.append(r);
        }
    }
    return reasons.join(QStringLiteral(", "));
}

void askForState(ipp_t* request)
{
    static const char* const wanted[]
        = {"printer-state", "printer-state-message", "printer-state-reasons", "printer-is-accepting-jobs"};
    // The 4 is the number of entries in wanted and must change with them.
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
}

} // namespace

CupsConnection::CupsConnection(int timeoutMs)
{
    // Clears what an earlier call left, so that a failure below does not report a stale error.
    errno = 0;
    const QString server = QString::fromLocal8Bit(cupsServer());
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutMs, nullptr);
    if (!http_) {
        // What errno says after a failed connection is often the clean-up's, not the cause's.
        const int e = errno;
        error_ = e == 0 || e == EBADF ? QStringLiteral("%1 does not answer").arg(server)
                                      : QStringLiteral("%1: %2").arg(server, QString::fromLocal8Bit(std::strerror(e)));
        return;
    }
    // httpSetTimeout takes seconds as a double: 2500 becomes 2.5, and 500 becomes 0.5, where a
    // whole-number division would give 0.
    httpSetTimeout(http_, timeoutMs / 1000.0, giveUp, nullptr);
}

CupsConnection::~CupsConnection()
{
    if (http_)
        httpClose(http_);
}

QByteArray printerUri(const QString& name)
{
    char uri[HTTP_MAX_URI];
    // HTTP_URI_CODING_ALL escapes the name, so "Front Desk" ends the URI as
    // "/printers/Front%20Desk". The localhost only names the queue; the connection decides which
    // server is asked.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     name.toUtf8().constData());
    return QByteArray(uri);
}

ipp_t* CupsConnection::printerRequest(ipp_op_t op, const QString& name, const char* resource,
                                      void (*fill)(ipp_t*)) const
{
    if (!http_)
        return nullptr;
    ipp_t* request = ippNewRequest(op);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(name).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    if (fill)
        fill(request);
    // cupsDoRequest frees the request itself; the response, which can be null, belongs to the
    // caller and needs ippDelete.
    return cupsDoRequest(http_, request, resource);
}

QueueState problemFromLastError()
{
    const ipp_status_t status = cupsLastError();
    const QString reason = QString::fromUtf8(cupsLastErrorString());
    switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
        // The message says it all; CUPS's own words would only repeat it.
        return {QueueState::Missing, QString()};
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return {QueueState::NotAccepting, reason};
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return {QueueState::NotAllowed, reason};
    case IPP_STATUS_ERROR_REQUEST_ENTITY:
        return {QueueState::SpoolFull, reason};
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_TIMEOUT:
    case IPP_STATUS_ERROR_DEVICE:
        return {QueueState::NoServer, reason};
    default:
        break;
    }
    // A document the server could not store (its disk full) comes back as an
    // HTTP refusal of the request's size.
    if (reason.contains(QStringLiteral("Request Entity Too Large"), Qt::CaseInsensitive)
        || reason.contains(QStringLiteral("No space"), Qt::CaseInsensitive))
        return {QueueState::SpoolFull, reason};
    return {QueueState::Refused, reason};
}

QueueState queueStateOf(const CupsConnection& cups, const QString& name)
{
    // Without a connection no request would go out, and problemFromLastError would read a status
    // left by something else.
    if (!cups)
        return {QueueState::NoServer, cups.error()};
    ipp_t* response = cups.printerRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, name, "/", askForState);
    // A response can arrive and still carry an error, so the status is checked as well as the
    // pointer.
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        QueueState problem = problemFromLastError();
        ippDelete(response);
        // Refused is the fallback for a status not sorted above; with no response at all, no queue
        // has refused anything, so it counts as NoServer.
        if (problem.kind == QueueState::Refused && !response)
            problem.kind = QueueState::NoServer;
        return problem;
    }
    QueueState s;
    const QString message = ippText(response, "printer-state-message", IPP_TAG_TEXT);
    const QString reasons = stateReasons(response);
    const QString why = !message.isEmpty() ? message : reasons;
    ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    // Stopped is tested first, so a queue that is stopped and also rejects jobs reports Stopped.
    // An attribute absent from the reply counts as no problem, and s then keeps its default.
    if (state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED)
        s = {QueueState::Stopped, why};
    else if (accepting && !ippGetBoolean(accepting, 0))
        s = {QueueState::NotAccepting, why};
    ippDelete(response);
    return s;
}

} // namespace ramidoku
