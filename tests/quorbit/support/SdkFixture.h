// The SDK as the host runs it, for tests that go through the flows: the embedded Java VM with
// the SDK's natives bound, device facts scripted on the QBHelper stand-in, a fresh writable
// directory, a promotion server on 127.0.0.1, a frozen wall clock, and every SDK singleton back
// at its process-start state before and after each test.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tests/quorbit/jni/JniFixture.h"
#include "tests/quorbit/support/PromotionServer.h"

namespace quorbit::testing {

class SdkFixture : public JniFixture {
protected:
    static constexpr int64_t kT0 = 1700000000; // the frozen device clock at the start of a test
    static constexpr const char* kMorvi = "com/taldo/morvigameshow/MorviGameShow";
    static constexpr const char* kBanner = "com/taldo/morvigameshow/QBStickeeShower";
    static constexpr const char* kResponder = "com/taldo/morvigameshow/MorviGameShowResponder";
    static constexpr const char* kHostPackage = "com.taldo.host";

    void SetUp() override;
    void TearDown() override;

    // One main-loop round on this thread (the SDK main thread): the frame clock and the scheduler.
    void tick();
    // Moves the device clock on, then runs one round: timers see exactly `seconds`.
    void advance(double seconds);
    // Rounds with the clock standing still until `done` holds; false after about `rounds` x 5 ms.
    bool loopUntil(const std::function<bool()>& done, int rounds = 2000);

    std::string pathOf(const std::string& fileName) const { return writable + "/" + fileName; }
    std::string dbPath() const { return pathOf("trackers.db"); }
    static std::string fileText(const std::string& path);
    static bool exists(const std::string& path);

    // Every SDK singleton back to the state of a new process.
    static void resetSdk();

    std::string writable; // the SDK's writable directory, without the closing "/"
    PromotionServer server;
};

} // namespace quorbit::testing
