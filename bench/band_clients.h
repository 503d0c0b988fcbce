#pragma once

#include <QByteArray>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace kantiro::bench {

class TBandClientsWorker;

// Pages on loopback in a thread of their own, as phones beside the program would be: each
// connects to /events and notes the steady-clock time at which each state arrives. A state
// is known by its title, which the benchmarks set to a running number.
// Thread safety: the pages live on their own thread; Connected and ArrivalsOf may be called
// from any thread (the arrivals are guarded by a mutex).
class TBandClients {
public:
    TBandClients(quint16 port, const QByteArray& key, int count);
    ~TBandClients();
    TBandClients(const TBandClients&) = delete;
    TBandClients& operator=(const TBandClients&) = delete;

    int Count() const { return count_; }
    // Pages whose stream has begun.
    int Connected() const;
    // The arrival times (steady nanoseconds) of state `number` so far, one per page.
    std::vector<int64_t> ArrivalsOf(int number) const;

private:
    friend class TBandClientsWorker;
    void Arrived(int number, int64_t ns);
    void Began();

    int count_;
    std::unique_ptr<QThread> thread_;
    TBandClientsWorker* worker_ = nullptr;
    mutable std::mutex mutex_;
    std::map<int, std::vector<int64_t>> arrivals_;
    int connected_ = 0;
};

int64_t SteadyNs();

}  // namespace kantiro::bench
