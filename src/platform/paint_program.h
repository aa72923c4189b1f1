#pragma once
// The paint program a picture is edited in. The window waits for it while
// staying responsive; tests use the real implementation with a small script
// standing in for the editor.
#include <QString>
#include <QStringList>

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
};

} // namespace ramidoku
