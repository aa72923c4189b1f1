#pragma once
// Inputs that once broke a reader, kept in tests/data/hostile/READER/ and read
// again through the same steps the reader's fuzz target takes (fuzz/): each
// must be refused cleanly or read whole, never crash or trip a sanitizer.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace ramidoku::testing {

inline void readEveryHostileInput(const char* reader, void (*read)(const uint8_t*, size_t))
{
    const QDir dir(QStringLiteral(RAMIDOKU_HOSTILE_DATA "/") + QString::fromUtf8(reader));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no inputs in " << dir.path().toStdString();
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        read(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    }
}

} // namespace ramidoku::testing
