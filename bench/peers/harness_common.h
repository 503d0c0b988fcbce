#pragma once

// The timing loop every C++ decoder harness of the peer comparison shares, so that each decoder
// is measured the same way: all files read into memory first, one untimed warm-up round, then
// whole rounds over the set until both the minimum time and the minimum round count are reached.
//
// Command line (the same for every harness, the Node.js one included):
//   HARNESS --check FILE                             exit 0: accepted, 1: rejected (reason on stderr)
//   HARNESS --bench MIN_SECONDS MIN_ROUNDS FILE...   prints "result FILES BYTES ROUNDS SECONDS CHECKSUM"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace peers {

// Decodes one file held in memory. Returns a count taken from the decoded result (tracks,
// events), which feeds a checksum so the work cannot be optimised away; throws when the
// decoder rejects the file.
using TDecodeFunction = std::function<uint64_t(std::string_view bytes)>;

inline bool ReadWholeFile(const char* path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

inline int CheckOneFile(const char* path, const TDecodeFunction& decode)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 2;
    }
    try {
        decode(bytes);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rejected: %s\n", error.what());
        return 1;
    }
}

inline int BenchFiles(double minSeconds, long minRounds, int count, char** paths, const TDecodeFunction& decode)
{
    std::vector<std::string> files(static_cast<size_t>(count));
    uint64_t totalBytes = 0;
    for (int i = 0; i < count; ++i) {
        if (!ReadWholeFile(paths[i], files[static_cast<size_t>(i)])) {
            std::fprintf(stderr, "cannot read %s\n", paths[i]);
            return 2;
        }
        totalBytes += files[static_cast<size_t>(i)].size();
    }
    uint64_t checksum = 0;
    try {
        for (const std::string& bytes : files)
            checksum += decode(bytes);
        using TClock = std::chrono::steady_clock;
        const TClock::time_point start = TClock::now();
        long rounds = 0;
        double seconds = 0;
        do {
            for (const std::string& bytes : files)
                checksum += decode(bytes);
            ++rounds;
            seconds = std::chrono::duration<double>(TClock::now() - start).count();
        } while (seconds < minSeconds || rounds < minRounds);
        std::printf("result %d %llu %ld %.6f %llu\n", count, static_cast<unsigned long long>(totalBytes), rounds,
                    seconds, static_cast<unsigned long long>(checksum));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "a file failed during the timed rounds: %s\n", error.what());
        return 1;
    }
    return 0;
}

inline int RunHarness(int argc, char** argv, const TDecodeFunction& decode)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "--check" && argc == 3)
        return CheckOneFile(argv[2], decode);
    if (mode == "--bench" && argc >= 5)
        return BenchFiles(std::atof(argv[2]), std::atol(argv[3]), argc - 4, argv + 4, decode);
    std::fprintf(stderr, "usage: %s --check FILE | --bench MIN_SECONDS MIN_ROUNDS FILE...\n", argv[0]);
    return 2;
}

}  // namespace peers
