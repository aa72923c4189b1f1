#pragma once
// The running instance's door for documents opened while it runs. The program
// runs once per user; a second `ramidoku FILE.zed` hands its file through a
// local socket to the window already open instead of refusing it. The socket
// lies in the user's private runtime folder, so only the same user reaches it,
// and its name comes from the user data folder, so each program folder owner
// (a test's HOME, say) has a door of its own.
#include <QObject>
#include <QString>
#include <optional>

class QLocalServer;

namespace ramidoku {

// The socket's full path for the user data folder `userDataFolder`.
QString instanceSocketName(const QString& userDataFolder);

// Hands `documentPath` to the instance listening on `socketName`; true when it
// took it. Waits up to `timeoutMs` for an instance that is still starting.
bool handToRunningInstance(const QString& socketName, const QString& documentPath, int timeoutMs = 5000);

// The document a handed-over message names: one line of UTF-8 ending in a
// line break, an absolute path with no control characters. Nothing for any
// other message; the window opens no file for it.
std::optional<QString> handedOverDocument(const QByteArray& message);

class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens on `socketName`; only the holder of the instance lock may, since a
    // socket left by a crashed run is removed first. False when it cannot.
    bool listen(const QString& socketName);

    // How many connections may be open at once, and how long one may take to
    // send its line before it is dropped.
    struct ConnectionLimits {
        int connections = 16;
        int milliseconds = 5000;
    };
    void setLimits(ConnectionLimits limits);
    int openConnections() const { return open_; }

Q_SIGNALS:
    // A document another start of the program handed over.
    void documentHandedOver(const QString& path);

private:
    void takeConnection();
    QLocalServer* server_;
    ConnectionLimits lineLimits_;
    int open_ = 0;
};

} // namespace ramidoku
