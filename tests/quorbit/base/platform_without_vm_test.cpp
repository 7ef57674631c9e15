// The Android services before the host has handed over a Java VM, and the parts of them that
// need no VM at all (paths, file tests, UTF-16 conversion, hooks).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "quorbit/Platform/DeviceInfoManager.h"
#include "quorbit/Platform/FileManager.h"
#include "quorbit/Platform/LifecycleHooks.h"
#include "quorbit/Platform/jni/JniBridge.h"
#include "quorbit/Platform/jni/UserDefaultManager.h"
#include "tests/quorbit/support/LogCapture.h"

namespace {

using namespace quorbit;
using quorbit::testing::LogCapture;

TEST(JniBridgeWithoutVm, EveryLookupFailsSoftly) {
    LogCapture log;
    EXPECT_EQ(JniBridge::getEnv(), nullptr); // no thread key exists yet: nothing is read
    JniMethodRef ref;
    EXPECT_FALSE(
        JniBridge::getStaticMethodInfo(ref, "com/taldo/morvigameshow/QBHelper", "getDeviceId", "()Ljava/lang/String;"));
    EXPECT_EQ(ref.env, nullptr);
    EXPECT_FALSE(JniBridge::getStaticMethodInfo(ref, nullptr, "m", "()V"));
    EXPECT_EQ(JniBridge::jstring2string(nullptr), "");
    EXPECT_EQ(_getClassID(nullptr), nullptr);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Failed to get JNIEnv\n"});

    EXPECT_EQ(DeviceInfoManager::getInstance()->getDeviceId(), "");
    EXPECT_EQ(DeviceInfoManager::getInstance()->getDeviceWidth(), 0);
    EXPECT_EQ(DeviceInfoManager::getInstance()->getDeviceType(), DeviceTypeAndroid);
    EXPECT_EQ(DeviceInfoManager::getInstance()->getDeviceDirection(), DeviceDirectionVertical);
    EXPECT_EQ(DeviceInfoManager::getInstance()->getPlatform(), PlatformGooglePlay);
    EXPECT_EQ(FileManager::getInstance()->getWritablePath(), "");
    EXPECT_EQ(FileManager::getInstance()->getWritableFilePath("trackers.db"), "");
    EXPECT_TRUE(UserDefaultManager::getInstance()->getBoolForKey("QuorbitFirstLoad", true));
    EXPECT_EQ(UserDefaultManager::getInstance()->getDoubleForKey("AppMethod_com.a", 0.5), 0.5);
    EXPECT_EQ(UserDefaultManager::getInstance()->getStringForKey("k", "dflt"), "dflt");
}

TEST(FileManager, PathsAndNames) {
    FileManager* files = FileManager::getInstance();
    struct {
        const char* path;
        const char* name;
        bool absolute;
    } cases[] = {
        {"a/b/c.png", "c.png", false}, {"c.png", "c.png", false}, {"/x/dir/", "", true}, {"", "", false},
        {"/top.png", "top.png", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files->getFileNameOfPath(c.path), c.name) << c.path;
        EXPECT_EQ(files->isAbsolutePath(c.path), c.absolute) << c.path;
    }
    EXPECT_EQ(files->getNewFilename("trackers.db"), "trackers.db");
    EXPECT_EQ(DeviceInfoManager::getInstance()->convertCountry("US"), "us");
    EXPECT_EQ(DeviceInfoManager::getInstance()->convertCountry(""), "");
}

TEST(FileManager, OnlyAbsoluteRegularFilesExist) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("quorbit_files_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "pic.png") << "png";
    FileManager* files = FileManager::getInstance();
    const fs::path relative = fs::relative(dir / "pic.png");
    LogCapture log;
    EXPECT_TRUE(files->isFileExist((dir / "pic.png").string()));
    EXPECT_FALSE(files->isFileExist(relative.string()));
    EXPECT_FALSE(files->isFileExist((dir / "missing.png").string()));
    EXPECT_FALSE(files->isFileExist((dir / "sub").string())); // a directory is not a file
    EXPECT_FALSE(files->isFileExist(dir.string() + "/"));
    EXPECT_FALSE(files->isFileExist(""));
    EXPECT_FALSE(files->isFileExistInternal(relative.string()));
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Can't check file in assets.\n"});
    fs::remove_all(dir);
}

TEST(ConvertUTF16ToUTF8, Table) {
    struct {
        std::u16string in;
        bool ok;
        std::string out;
    } cases[] = {
        {u"", true, ""},
        {u"abc", true, "abc"},
        {u"\u00e9", true, "\xC3\xA9"},
        {u"\u20ac", true, "\xE2\x82\xAC"},
        {u"\U0001F600", true, "\xF0\x9F\x98\x80"},
        {std::u16string{0xFEFF, u'h', u'i'}, true, "hi"},
        {std::u16string{0xFFFE, 0x6800, 0x6900}, true, "hi"}, // byte-swapped, mark dropped
        {std::u16string{0xFFFE, 0x3DD8, 0x00DE}, true, "\xF0\x9F\x98\x80"},
        {std::u16string{0xDC00}, false, ""},
        {std::u16string{u'a', 0xD83D}, false, ""},
        {std::u16string{0xD83D, u'a'}, false, ""},
        {std::u16string{u'a', 0xD83D, 0xDE00, 0xDE00}, false, ""},
        {std::u16string(1, u'\0'), true, std::string(1, '\0')},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(convertUTF16ToUTF8String(c.in, out), c.ok);
        EXPECT_EQ(out, c.out);
    }
}

TEST(LifecycleHooks, RunInRegistrationOrderOnTheCallersThread) {
    // Hooks stay registered for the process, so what they touch must too.
    static std::vector<std::string> order;
    DeviceInfoManager* device = DeviceInfoManager::getInstance();
    device->setWeakupCallback([] { order.push_back("wake 1"); });
    device->setSleepCallback([] { order.push_back("sleep"); });
    device->setWeakupCallback([] {
        order.push_back("wake 2");
        LifecycleHooks::addWeakup([] {}); // registering from a hook does not deadlock
    });
    std::thread java([] { LifecycleHooks::runWeakup(); });
    java.join();
    EXPECT_EQ(order, (std::vector<std::string>{"wake 1", "wake 2"}));
    LifecycleHooks::runSleep();
    EXPECT_EQ(order.back(), "sleep");
}

} // namespace
