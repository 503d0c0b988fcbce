#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kantiro::test {

// Files no reader may wait on or read without end, made in a test's folder under the names a
// reader expects: a FIFO, a link to /dev/zero, a socket.
class TSpecialFiles {
public:
    explicit TSpecialFiles(const QTemporaryDir& dir) : dir_(dir) {}
    TSpecialFiles(const TSpecialFiles&) = delete;
    TSpecialFiles& operator=(const TSpecialFiles&) = delete;

    ~TSpecialFiles()
    {
        done_ = true;
        if (rescuer_.joinable())
            rescuer_.join();
        for (int fd : sockets_)
            ::close(fd);
    }

    QString Fifo(const QString& name)
    {
        const QString path = dir_.filePath(name);
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            fifos_.push_back(QFile::encodeName(path));
        }
        if (!rescuer_.joinable())
            rescuer_ = std::thread([this] { SetWaitingReadersFree(); });
        return path;
    }

    QString Zero(const QString& name)
    {
        const QString path = dir_.filePath(name);
        [[maybe_unused]] const int linked = ::symlink("/dev/zero", QFile::encodeName(path).constData());
        return path;
    }

    QString Socket(const QString& name)
    {
        const QString path = dir_.filePath(name);
        const QByteArray encoded = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return path;
        sockets_.push_back(fd);
        if (static_cast<size_t>(encoded.size()) < sizeof(address.sun_path)) {
            std::copy(encoded.begin(), encoded.end(), address.sun_path);
            ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        }
        return path;
    }

    // Whether a reader ever waited in open() on one of the FIFOs.
    bool ReaderWaited() const { return waited_; }

private:
    // A reader that waits in open() for a writer would hang the test: a writer sets it free
    // (it reads an empty file then, and the test fails instead of hanging).
    void SetWaitingReadersFree()
    {
        while (!done_) {
            std::vector<QByteArray> fifos;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                fifos = fifos_;
            }
            for (const QByteArray& fifo : fifos) {
                // Opening to write without waiting succeeds only while someone has it open to read.
                const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    waited_ = true;
                    ::close(fd);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    const QTemporaryDir& dir_;
    std::mutex mutex_;
    std::vector<QByteArray> fifos_;
    std::thread rescuer_;
    std::atomic<bool> done_{false};
    std::atomic<bool> waited_{false};
    std::vector<int> sockets_;
};

// While it lives, the process may take only `extra` bytes of address space beyond what it has:
// a reader that reads a device without end fails with bad_alloc instead of filling the machine.
class TMemoryCap {
public:
    explicit TMemoryCap(rlim_t extra)
    {
#if !defined(__SANITIZE_ADDRESS__)
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (::getrlimit(RLIMIT_AS, &before_) != 0 || !statm.open(QIODevice::ReadOnly))
            return;
        const rlim_t pages = statm.readAll().split(' ').value(0).toULongLong();
        rlimit capped = before_;
        capped.rlim_cur = std::min<rlim_t>(before_.rlim_max, pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + extra);
        active_ = ::setrlimit(RLIMIT_AS, &capped) == 0;
#else
        static_cast<void>(extra);
#endif
    }
    TMemoryCap(const TMemoryCap&) = delete;
    TMemoryCap& operator=(const TMemoryCap&) = delete;
    ~TMemoryCap()
    {
        if (active_)
            ::setrlimit(RLIMIT_AS, &before_);
    }

private:
    rlimit before_{};
    bool active_ = false;
};

}  // namespace kantiro::test
