#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "quorbit/Base/Defines/Console.h"
#include "quorbit/Base/Defines/Error.h"
#include "quorbit/Base/Defines/StringUtil.h"
#include "quorbit/Managers/Schedule.h"
#include "tests/quorbit/support/LogCapture.h"

namespace {

using quorbit::Error;
using quorbit::testing::LogCapture;

struct Received {
    std::string name, event, reason;
    std::thread::id thread;
};

class ErrorTest : public ::testing::Test {
protected:
    void SetUp() override { quorbit::Schedule::getInstance()->update(0.0f); }
    void TearDown() override { Error::setCallback(Error::Callback()); }
};

TEST_F(ErrorTest, LogsAtOnceAndReachesTheCallbackOnTheMainThreadLater) {
    LogCapture log;
    std::vector<Received> received;
    Error::setCallback([&](const std::string& n, const std::string& e, const std::string& r) {
        received.push_back({n, e, r, std::this_thread::get_id()});
    });
    std::thread other(
        [] { Error::handleError(Error::NetworkError, "Show Request", quorbit::StringUtil::format("Code: %d", 404)); });
    other.join();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].tag, "QuorbitShow");
    EXPECT_EQ(log.lines()[0].priority, quorbit::AndroidLog::Debug);
    EXPECT_EQ(log.lines()[0].text, "Quorbit Error(3):(Show Request)Code: 404\n");
    EXPECT_TRUE(received.empty());

    quorbit::Schedule::getInstance()->update(0.0f);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].name, "QBError_NetworkError");
    EXPECT_EQ(received[0].event, "Show Request");
    EXPECT_EQ(received[0].reason, "Code: 404");
    EXPECT_EQ(received[0].thread, std::this_thread::get_id());
}

TEST_F(ErrorTest, ErrorsReachTheCallbackInPostingOrderWithTheirDomainNames) {
    const char* const names[] = {"NoError",         "Undefine",      "JsonError",         "NetworkError",
                                 "FileSystemError", "DatabaseError", "ServerReturnError", "StoreError"};
    LogCapture log;
    std::vector<std::string> got;
    Error::setCallback([&](const std::string& n, const std::string&, const std::string&) { got.push_back(n); });
    for (int d = 0; d < 8; ++d)
        Error::handleError(static_cast<Error::Domain>(d), "e", "r");
    quorbit::Schedule::getInstance()->update(0.0f);
    ASSERT_EQ(got.size(), 8u);
    for (int d = 0; d < 8; ++d)
        EXPECT_EQ(got[static_cast<size_t>(d)], std::string("QBError_") + names[d]);
}

TEST_F(ErrorTest, WithoutACallbackOnlyLogs) {
    LogCapture log;
    Error::handleError(Error::DatabaseError, "Insert", "Error");
    int calls = 0;
    Error::setCallback([&](const std::string&, const std::string&, const std::string&) { ++calls; });
    quorbit::Schedule::getInstance()->update(0.0f);
    EXPECT_EQ(calls, 0); // nothing was posted for it
    EXPECT_TRUE(log.contains("Quorbit Error(5):(Insert)Error\n"));
}

TEST(Console, CutsLongLinesAndEndsEachWithANewline) {
    LogCapture log;
    std::string longText(20000, 'x');
    quorbit::Console::log("%s", longText.c_str());
    quorbit::Console::log("short %d", 7);
    auto texts = log.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], std::string(16380, 'x') + "\n");
    EXPECT_EQ(texts[1], "short 7\n");
}

TEST(Console, AFormatThatCannotBeWrittenIsDroppedAndReleasesTheLock) {
    LogCapture log;
    // A wide character outside the C locale's character set makes vsnprintf fail.
    quorbit::Console::log("%ls", L"\u00e9");
    quorbit::Console::log("after");
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"after\n"}));
}

TEST(StringUtil, FormatsAndCutsAtTheBufferSize) {
    EXPECT_EQ(quorbit::StringUtil::format("Code: %d", -1), "Code: -1");
    EXPECT_EQ(quorbit::StringUtil::format("%s", ""), "");
    std::string big(200000, 'y');
    EXPECT_EQ(quorbit::StringUtil::format("%s", big.c_str()).size(), 102399u);
}

} // namespace
