#pragma once
// A disk that fills up: while one of these lives, no file of this process may
// grow past `bytes`, so a write beyond that fails the way it fails on a full
// disk (the call returns an error; the signal it would raise is ignored).
#include <QProcess>

#include <csignal>
#include <sys/resource.h>

namespace ramidoku::testing {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// The same for a child process, before it starts: a command run on a disk that
// fills up after `bytes` of any one file.
inline void fillDiskAfter(QProcess& process, rlim_t bytes)
{
    process.setChildProcessModifier([bytes] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
}

} // namespace ramidoku::testing
