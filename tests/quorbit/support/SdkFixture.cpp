#include "tests/quorbit/support/SdkFixture.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "quorbit/Base/Defines/AppScreenItem.h"
#include "quorbit/Base/Defines/AppStickeeItem.h"
#include "quorbit/Base/Defines/Error.h"
#include "quorbit/Base/WallClock.h"
#include "quorbit/Managers/AppManagerAux.h"
#include "quorbit/Managers/AppMethodManager.h"
#include "quorbit/Managers/DownloadManager.h"
#include "quorbit/Managers/FrameClock.h"
#include "quorbit/Managers/TimeManager.h"
#include "quorbit/Managers/TrackManager.h"
#include "quorbit/MorviGameShow.h"
#include "quorbit/Platform/StickeeShower.h"
#include "quorbit/network/HttpClient.h"

// The natives live in the SDK's static library: naming them here links their objects into every
// binary that uses the fixture, so bindExported finds them among the binary's own symbols.
extern "C" {
void Java_com_taldo_morvigameshow_MorviGameShow_start();
void Java_com_taldo_morvigameshow_QBStickeeShower_onDisplay();
}
[[gnu::used]] void (*const kLinkedNatives[])() = {Java_com_taldo_morvigameshow_MorviGameShow_start,
                                                  Java_com_taldo_morvigameshow_QBStickeeShower_onDisplay};

namespace quorbit::testing {

namespace fs = std::filesystem;
using testkit::JavaCallLog;

void SdkFixture::resetSdk() {
    AppManagerAux::getInstance()->resetForTesting();
    TrackManager::getInstance()->resetForTesting();
    DownloadManager<AppScreenItem>::getInstance()->resetForTesting();
    DownloadManager<AppStickeeItem>::getInstance()->resetForTesting();
    AppMethodManager<AppScreenItem>::getInstance()->setMethod(0.0f);
    AppMethodManager<AppStickeeItem>::getInstance()->setMethod(0.0f);
    TimeManager<AppScreenItem>::getInstance()->setNewDayCallback(nullptr);
    TimeManager<AppStickeeItem>::getInstance()->setNewDayCallback(nullptr);
    StickeeShower* banner = StickeeShower::getInstance();
    banner->setDidShowAppCallback(nullptr);
    banner->setDidCloseAppCallback(nullptr);
    banner->setDidClickAppCallback(nullptr);
    MorviGameShow::startWithDelegate(nullptr);
    Error::setCallback(nullptr);
    network::HttpClient::getInstance()->setTimeoutForRead(60);
    network::HttpClient::getInstance()->setMaxResponseSize(network::HttpClient::kDefaultMaxResponseSize);
    FrameClock::reset();
}

void SdkFixture::SetUp() {
    JniFixture::SetUp();
    static bool bound = [] {
        return testkit::JavaNatives::bindExported(kMorvi).empty() && testkit::JavaNatives::bindExported(kBanner).empty();
    }();
    ASSERT_TRUE(bound);
    static std::atomic<int> serial{0};
    writable = (fs::temp_directory_path() /
                ("quorbit_sdk_" + std::to_string(::getpid()) + "_" + std::to_string(serial++)))
                   .string();
    fs::remove_all(writable);
    fs::create_directories(writable);
    JavaCallLog::setStringResult("QBHelper", "getWritablePath", writable);
    JavaCallLog::setStringResult("QBHelper", "getDeviceId", std::string("device-1"));
    JavaCallLog::setStringResult("QBHelper", "getPackageName", std::string(kHostPackage));
    JavaCallLog::setStringResult("QBHelper", "getCountry", std::string("US"));
    JavaCallLog::setIntResult("QBHelper", "getDeviceWidth", 720);
    JavaCallLog::setIntResult("QBHelper", "getDeviceHeight", 1280);
    WallClock::set(kT0);
    resetSdk();
    TimeManager<AppScreenItem>::getInstance()->setServerTime(static_cast<double>(kT0));
    TimeManager<AppStickeeItem>::getInstance()->setServerTime(static_cast<double>(kT0));
}

void SdkFixture::TearDown() {
    // Answers still on their way reach the state of this test, not the next one.
    for (int i = 0; i < 20; ++i) {
        tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    resetSdk();
    WallClock::useSystemClock();
    std::error_code ignored;
    fs::remove_all(writable, ignored);
}

void SdkFixture::tick() { FrameClock::tick(); }

void SdkFixture::advance(double seconds) {
    WallClock::advance(seconds);
    tick();
}

bool SdkFixture::loopUntil(const std::function<bool()>& done, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        tick();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

std::string SdkFixture::fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool SdkFixture::exists(const std::string& path) { return fs::exists(path); }

} // namespace quorbit::testing
