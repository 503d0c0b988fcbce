#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

// Tests against the servers that scripts/test-servers.sh starts skip without them, unless
// KANTIRO_TEST_SERVERS is set (as the test command does), when a missing server is a failure.
#define REQUIRE_SERVER(running, what)                                                     \
    do {                                                                                  \
        if (!(running)) {                                                                 \
            if (std::getenv("KANTIRO_TEST_SERVERS"))                                      \
                FAIL() << what << " is not running";                                      \
            GTEST_SKIP() << what << " is not running";                                    \
        }                                                                                 \
    } while (false)

namespace kantiro::test {

// Polls `done` every 10 ms until it holds or `timeoutMs` has passed.
inline void WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace kantiro::test
