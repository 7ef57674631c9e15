// The tracking store against a promotion server on 127.0.0.1: every event reaches the server at
// least once, uploads go in batches of ten, and no row goes without an accepted answer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "quorbit/Base/Defines/TracedItemClickSingle.h"
#include "quorbit/Base/Defines/TracedItemShowSingle.h"
#include "quorbit/Managers/Schedule.h"
#include "quorbit/Managers/TrackManager.h"
#include "tests/quorbit/support/LogCapture.h"
#include "tests/quorbit/support/Reports.h"
#include "tests/quorbit/support/SdkFixture.h"
#include "tests/quorbit/support/TrackerFile.h"

namespace {

using namespace quorbit;
using quorbit::testing::errorReports;
using quorbit::testing::LogCapture;
using quorbit::testing::PromotionServer;
using quorbit::testing::SdkFixture;
using quorbit::testing::TrackerFile;
using testkit::HttpReply;
using testkit::JavaCallLog;

class TrackManagerTest : public SdkFixture {
protected:
    TrackManager* track() { return TrackManager::getInstance(); }
    TrackerFile file() const { return TrackerFile(dbPath()); }

    static TracedItemShowSingle show(const std::string& target) {
        TracedItemShowSingle event;
        event.deserialize(TrackerFile::showValue(target));
        return event;
    }
    static TracedItemClickSingle click(const std::string& target) {
        TracedItemClickSingle event;
        event.deserialize(TrackerFile::clickValue(target));
        return event;
    }
    std::vector<int> eventCounts(const std::string& path) const {
        std::vector<int> out;
        for (const auto& request : server.requestsTo(path))
            out.push_back(PromotionServer::eventCount(request.body));
        return out;
    }
    bool runFinished() {
        return loopUntil([this] { return !track()->isUploading(); });
    }
    static std::vector<std::string> values(int count, const std::string& prefix) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i)
            out.push_back(TrackerFile::showValue(prefix + std::to_string(i)));
        return out;
    }
};

TEST_F(TrackManagerTest, AnAcceptedEventLeavesNoRowARefusedOneWaits) {
    server.answer("app/show", "", {HttpReply::text(200, "{}"), HttpReply::text(500, "")});
    track()->trackShow(show("com.kept"));
    ASSERT_TRUE(loopUntil([this] { return server.count("app/show") == 1 && file().rows().empty(); }));
    EXPECT_EQ(PromotionServer::targets(server.requestsTo("app/show")[0].body),
              (std::vector<std::string>{"com.kept"}));

    track()->trackShow(show("com.refused"));
    ASSERT_TRUE(loopUntil([this] { return file().count(0, 1) == 1; }));
    const auto rows = file().rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, 2);
    EXPECT_EQ(rows[0].value, TrackerFile::showValue("com.refused")) << "the stored text carries no key";
}

TEST_F(TrackManagerTest, WaitingRowsGoInTensOldestFirstShowsBeforeClicks) {
    file().seed(0, 1, values(25, "com.show"));
    file().seed(1, 1, {TrackerFile::clickValue("com.click")});
    track()->start();
    ASSERT_TRUE(runFinished());
    EXPECT_EQ(eventCounts("app/show"), (std::vector<int>{10, 10, 5}));
    EXPECT_EQ(eventCounts("app/click"), (std::vector<int>{1}));
    const auto first = PromotionServer::targets(server.requestsTo("app/show")[0].body);
    EXPECT_EQ(first.front(), "com.show0");
    EXPECT_EQ(first.back(), "com.show9");
    const auto requests = server.http().requests();
    EXPECT_EQ(requests.back().path, "/app/click") << "the click phase comes after every show batch";
    EXPECT_TRUE(file().rows().empty());
}

TEST_F(TrackManagerTest, ARefusedShowBatchEndsTheShowPhaseButNotTheClickPhase) {
    server.answer("app/show", "", {HttpReply::text(200, "{}"), HttpReply::text(200, "{\"err\":\"busy\"}"),
                                   HttpReply::text(200, "{}")});
    file().seed(0, 1, values(25, "com.show"));
    file().seed(1, 1, {TrackerFile::clickValue("com.click")});
    track()->start();
    ASSERT_TRUE(runFinished());
    EXPECT_EQ(eventCounts("app/show"), (std::vector<int>{10, 10}));
    EXPECT_EQ(eventCounts("app/click"), (std::vector<int>{1}));
    EXPECT_EQ(file().count(0, 1), 15u) << "the refused batch waits again, the last five were not sent";
    EXPECT_EQ(file().count(1, 1), 0u);

    // The next run of the timer sends the rest.
    advance(60.0);
    ASSERT_TRUE(runFinished());
    EXPECT_EQ(eventCounts("app/show"), (std::vector<int>{10, 10, 10, 5}));
    EXPECT_TRUE(file().rows().empty());
}

TEST_F(TrackManagerTest, RowsLeftInFlightByACrashAreSentAgainAfterTheNextOpen) {
    // An earlier run ended while these were being sent: status 0, no answer.
    file().seed(0, 0, values(3, "com.inflight"));
    file().seed(1, 0, {TrackerFile::clickValue("com.inflight.click")});
    server.answer("app/show", "", {HttpReply::text(500, ""), HttpReply::text(200, "{}")});
    track()->start();
    ASSERT_TRUE(runFinished());
    EXPECT_EQ(eventCounts("app/show"), (std::vector<int>{3}));
    EXPECT_EQ(file().count(0, 1), 3u) << "a failed answer deletes nothing";
    EXPECT_TRUE(file().count(1, 0) + file().count(1, 1) == 0);

    // This run ends too while its batch is on the way: the next opening sends it again.
    server.answer("app/show", "", {HttpReply::delayed(std::chrono::milliseconds(200), "{}")});
    const size_t requestsBefore = server.http().requestCount(); // before the send can race ahead
    advance(60.0);
    ASSERT_TRUE(server.http().waitForRequests(requestsBefore + 1));
    EXPECT_EQ(file().count(0, 0), 3u);
    track()->resetForTesting(); // the process ends; its connection goes with it
    server.answer("app/show", "", "{}");
    track()->start();
    ASSERT_TRUE(loopUntil([this] { return file().rows().empty() && !track()->isUploading(); }));
    EXPECT_EQ(eventCounts("app/show").back(), 3);
}

TEST_F(TrackManagerTest, AnEventThatCouldNotBeStoredNeverDeletesAnotherRow) {
    server.answer("app/show", "", {HttpReply::text(500, ""), HttpReply::text(200, "{}")});
    track()->trackShow(show("com.waiting"));
    ASSERT_TRUE(loopUntil([this] { return file().count(0, 1) == 1; }));
    // Inserts fail from now on, reads still work.
    ASSERT_TRUE(file().exec("create table blocker(x); insert into blocker values (1);"
                            "create trigger refuse before insert on data when exists (select 1 from blocker) "
                            "begin select raise(abort, 'refused'); end;"));
    LogCapture log;
    track()->trackShow(show("com.unstored"));
    ASSERT_TRUE(loopUntil([this] { return server.count("app/show") == 2; }));
    loopUntil([] { return false; }, 10);
    EXPECT_EQ(PromotionServer::targets(server.requestsTo("app/show")[1].body),
              (std::vector<std::string>{"com.unstored"}))
        << "an event that could not be stored is still sent";
    const auto rows = file().rows();
    ASSERT_EQ(rows.size(), 1u) << "the accepted answer must not delete the row of another event";
    EXPECT_EQ(rows[0].value, TrackerFile::showValue("com.waiting"));
    EXPECT_EQ(errorReports(log), (std::vector<std::string>{"Quorbit Error(5):(Insert)Error"}));
}

TEST_F(TrackManagerTest, AnEventThatCouldNotBeStoredAndWasRefusedIsKeptForLater) {
    server.answer("app/show", "", {HttpReply::text(500, "")});
    track()->trackShow(show("com.first")); // opens the store
    ASSERT_TRUE(loopUntil([this] { return file().count(0, 1) == 1; }));
    ASSERT_TRUE(file().exec("create table blocker(x); insert into blocker values (1);"
                            "create trigger refuse before insert on data when exists (select 1 from blocker) "
                            "begin select raise(abort, 'refused'); end;"));
    track()->trackShow(show("com.second"));
    ASSERT_TRUE(file().exec("delete from blocker;")); // the store works again before the answer comes
    ASSERT_TRUE(loopUntil([this] { return file().count(0, 1) == 2; }));
    EXPECT_EQ(file().rows()[1].value, TrackerFile::showValue("com.second"));
}

TEST_F(TrackManagerTest, AStoreThatCannotOpenIsTriedAgainAndEventsStillGo) {
    // First no writable path at all (SQLite would take "" for a temporary database that vanishes
    // at exit), then a directory that does not exist yet, then the real one.
    JavaCallLog::setStringResult("QBHelper", "getWritablePath", std::string());
    LogCapture log;
    track()->trackClick(click("com.a"));
    ASSERT_TRUE(loopUntil([this] { return server.count("app/click") == 1; }));
    EXPECT_EQ(errorReports(log), (std::vector<std::string>{"Quorbit Error(5):(Create)Error"}));

    JavaCallLog::setStringResult("QBHelper", "getWritablePath", writable + "/later");
    track()->trackClick(click("com.b"));
    ASSERT_TRUE(loopUntil([this] { return server.count("app/click") == 2; }));
    EXPECT_EQ(errorReports(log),
              (std::vector<std::string>{"Quorbit Error(5):(Create)Error", "Quorbit Error(5):(Create)Error"}));

    std::filesystem::create_directories(writable + "/later");
    server.answer("app/click", "", {HttpReply::text(500, "")});
    track()->trackClick(click("com.c"));
    ASSERT_TRUE(loopUntil([this] { return TrackerFile(writable + "/later/trackers.db").count(1, 1) == 1; }));
    EXPECT_EQ(TrackerFile(writable + "/later/trackers.db").rows()[0].value, TrackerFile::clickValue("com.c"));
}

TEST_F(TrackManagerTest, OneRunAtATimeOneTimerForBothFlows) {
    server.answer("app/show", "", {HttpReply::delayed(std::chrono::milliseconds(300), "{}")});
    file().seed(0, 1, values(3, "com.show"));
    track()->start();
    track()->start(); // the second flow
    EXPECT_TRUE(track()->isUploading());
    EXPECT_TRUE(Schedule::getInstance()->isScheduled("doAutoUpload"));
    // An event recorded while the run is under way is sent on its own, not in the run's batches.
    track()->trackShow(show("com.during"));
    advance(60.0); // the timer fires during the run: nothing new starts
    ASSERT_TRUE(runFinished());
    ASSERT_TRUE(loopUntil([this] { return file().rows().empty(); }));
    EXPECT_EQ(eventCounts("app/show"), (std::vector<int>{3, 1}));
    EXPECT_EQ(PromotionServer::targets(server.requestsTo("app/show")[1].body),
              (std::vector<std::string>{"com.during"}));
}

} // namespace
