#pragma once
// The paint program a picture is edited in. The window waits for it while
// staying responsive; tests use the real implementation with a small script
// standing in for the editor.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

class QFileSystemWatcher;
class QTimer;

namespace ramidoku {

class PaintProgram {
public:
    virtual ~PaintProgram() = default;
    // Opens `file` in the paint program and returns when the program has ended.
    // False when no program could be started.
    virtual bool editAndWait(const QString& file) = 0;
    // The line that follows "「Paint」を起動出来ませんでした。": which programs were
    // looked for and how to name another. Empty when there is nothing to add.
    virtual QString notStartedHint() const { return QString(); }
};

// The paint program of this desktop: $RAMIDOKU_PAINT when set, else the first of
// pinta, kolourpaint, gimp and mtpaint found on the PATH. Started directly with
// the file as its one argument, never through a shell, so no file name can
// become a command. While it runs, window events keep being handled.
class SystemPaintProgram : public PaintProgram {
public:
    bool editAndWait(const QString& file) override;
    QString notStartedHint() const override;

    // The program that would be started; empty when there is none.
    static QString findProgram();
    // Its name as its makers write it ("Pinta", "KolourPaint", "GIMP",
    // "mtPaint", else the file's own name), for the button and its tip;
    // empty when no program would be started.
    static QString displayName();
};

// Watches the copy a paint program was given, for the saves that come after the
// program itself returned (one that hands the file to an instance already
// running returns at once). `saved` is called once a save has settled; a save
// that replaces the file (written beside it and renamed) counts too.
class PaintCopyWatch {
public:
    PaintCopyWatch(QString file, std::function<void()> saved);
    ~PaintCopyWatch();
    PaintCopyWatch(const PaintCopyWatch&) = delete;
    PaintCopyWatch& operator=(const PaintCopyWatch&) = delete;

    const QString& file() const { return file_; }

private:
    void look();

    QString file_;
    std::function<void()> saved_;
    std::unique_ptr<QFileSystemWatcher> watcher_;
    std::unique_ptr<QTimer> settle_;
    std::pair<qint64, qint64> stamp_;
};

} // namespace ramidoku
