#pragma once
// Every file the program writes goes through here, so that a full disk, a
// read-only folder or a kill half-way never leaves less than the old file: the
// new content is written beside the target and takes its place only once it is
// complete on disk. New files get the user's usual permissions (umask); a
// replaced file keeps the permissions it had.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

namespace ramidoku {

// Writes `bytes` as the whole content of `path`. Returns false, with the reason in
// `error`, when the file could not be written; any old file is then unchanged.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same for content produced by a writer onto a device (an image encoder).
// `fill` returns false when it could not produce the content.
bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& fill,
                         QString* error = nullptr);

// The same for content made piece by piece (a large document encoded straight
// into the file): `produce` hands each piece to the sink and returns false when
// it could not make the content or the sink refused a piece.
using PieceSink = std::function<bool(const char* data, qsizetype size)>;
bool writeFileInPieces(const QString& path, const std::function<bool(const PieceSink&)>& produce,
                       QString* error = nullptr);

// Copies `source` over `target` the same way. A source larger than `maxBytes`
// (when not negative) or that is not a plain file is refused.
bool copyFileAtomically(const QString& source, const QString& target, QString* error = nullptr,
                        qint64 maxBytes = -1);

// The work file of a save that was killed between writing and taking its place
// is left as "NAME.XXXXXX" beside the target. True for such a name when NAME is
// a file this program writes (it has an extension, or is "LAST_FILE").
bool isInterruptedSaveName(const QString& fileName);
// Removes such leftovers from `folder` (not from its sub-folders).
void removeInterruptedSaves(const QString& folder);

} // namespace ramidoku
