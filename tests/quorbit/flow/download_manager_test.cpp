// The picture prefetcher against pictures served on 127.0.0.1: how far ahead it fetches, how it
// retries, and that a picture on disk is always whole and always where its name says.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "quorbit/Base/Defines/AppScreenItem.h"
#include "quorbit/Base/Defines/AppStickeeItem.h"
#include "quorbit/Managers/DownloadManager.h"
#include "quorbit/Managers/Schedule.h"
#include "quorbit/network/HttpClient.h"
#include "tests/quorbit/support/LogCapture.h"
#include "tests/quorbit/support/Reports.h"
#include "tests/quorbit/support/SdkFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace quorbit;
using quorbit::testing::errorReports;
using quorbit::testing::LogCapture;
using quorbit::testing::SdkFixture;
using testkit::HttpReply;

class DownloadManagerTest : public SdkFixture {
protected:
    DownloadManager<AppScreenItem>* screens() { return DownloadManager<AppScreenItem>::getInstance(); }

    AppScreenItem app(const std::string& package, const std::string& picture) {
        AppScreenItem item;
        item.setPackage(package);
        item.setScreenURL(server.picture(picture));
        item.setStoreURL("market://details?id=" + package);
        return item;
    }
    std::string localOf(const std::string& package, const std::string& picture) {
        std::string name = package;
        for (char& c : name)
            if (c == '.') c = '_';
        return pathOf(name + "_" + picture);
    }
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(writable))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    bool idle() {
        return loopUntil([] { return false; }, 30), true;
    }
};

TEST_F(DownloadManagerTest, FetchesCacheAheadAndTheNextBatchOnceTheCurrentOneWasPresented) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        server.addPicture(name, std::string("bytes of ") + name);
    const std::vector<AppScreenItem> apps = {app("com.a", "a.png"), app("com.b", "b.png"), app("com.c", "c.png"),
                                             app("com.d", "d.png")};
    screens()->setCache(2);
    screens()->setApps(apps);
    ASSERT_TRUE(loopUntil([&] { return screens()->getAppIsDownloaded(apps[1]); }));
    idle();
    EXPECT_EQ(fileText(localOf("com.a", "a.png")), "bytes of a.png");
    EXPECT_EQ(server.pictureRequests("c.png"), 0u);

    screens()->onAppPresented(apps[0]);
    idle();
    EXPECT_EQ(server.pictureRequests("c.png"), 0u) << "b is still to be presented";
    screens()->onAppPresented(apps[1]);
    ASSERT_TRUE(loopUntil([&] { return screens()->getAppIsDownloaded(apps[3]); }));
    EXPECT_EQ(files(), (std::vector<std::string>{"com_a_a.png", "com_b_b.png", "com_c_c.png", "com_d_d.png"}));
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        EXPECT_EQ(server.pictureRequests(name), 1u) << name;
}

TEST_F(DownloadManagerTest, AFailingPictureIsRetriedWithoutHoldingBackThePicturesBehindIt) {
    server.pictureReplies("bad.png", {HttpReply::text(404, "")});
    server.addPicture("b.png", "b");
    server.addPicture("c.png", "c");
    const std::vector<AppScreenItem> apps = {app("com.bad", "bad.png"), app("com.b", "b.png"), app("com.c", "c.png")};
    LogCapture log;
    screens()->setCache(2);
    screens()->setApps(apps);
    ASSERT_TRUE(loopUntil([&] { return screens()->getAppIsDownloaded(apps[1]); }));
    EXPECT_EQ(errorReports(log), (std::vector<std::string>{"Quorbit Error(3):(Image Download)Code: 404"}));

    // b presented: what is left of the batch only waits for its retry, so the next app comes.
    screens()->onAppPresented(apps[1]);
    ASSERT_TRUE(loopUntil([&] { return screens()->getAppIsDownloaded(apps[2]); }));
    EXPECT_EQ(server.pictureRequests("bad.png"), 1u);

    advance(29.0);
    idle();
    EXPECT_EQ(server.pictureRequests("bad.png"), 1u);
    advance(1.0);
    ASSERT_TRUE(loopUntil([&] { return server.pictureRequests("bad.png") == 2; }));
    advance(30.0);
    ASSERT_TRUE(loopUntil([&] { return server.pictureRequests("bad.png") == 3; }));
    // The third answer is handled (and the retry armed again) before the clock moves on.
    ASSERT_TRUE(loopUntil([&] { return errorReports(log).size() == 3; }));
    EXPECT_FALSE(screens()->getAppIsDownloaded(apps[0]));

    // Once the server has it, the retries stop.
    server.addPicture("bad.png", "fixed");
    advance(30.0);
    ASSERT_TRUE(loopUntil([&] { return screens()->getAppIsDownloaded(apps[0]); }));
    EXPECT_FALSE(Schedule::getInstance()->isScheduled("downloadScreenImageRetry"));
}

TEST_F(DownloadManagerTest, APictureRefusedForItsSizeOrSchemeIsReportedOnceAndNeverFetchedAgain) {
    struct Case {
        const char* what;
        std::function<std::string()> url; // sets the server up and answers the picture URL
        std::string report;
    };
    network::HttpClient::getInstance()->setMaxResponseSize(1024);
    const std::vector<Case> cases = {
        {"a body beyond the bound",
         [&] {
             server.addPicture("big.png", std::string(4096, 'b'));
             return server.picture("big.png");
         },
         "Quorbit Error(3):(Image Download)Code: 23"},
        {"a redirect to a file URL",
         [&] {
             server.pictureReplies("moved.png", {HttpReply::redirect("file:///etc/passwd")});
             return server.picture("moved.png");
         },
         "Quorbit Error(3):(Image Download)Code: 1"},
        {"an ftp URL", [] { return std::string("ftp://127.0.0.1/pics/f.png"); }, "Quorbit Error(3):(Image Download)Code: 1"},
    };
    server.addPicture("next.png", "next");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screens()->resetForTesting();
        AppScreenItem refused = app("com.refused", "r.png");
        refused.setScreenURL(c.url());
        const std::vector<AppScreenItem> apps = {refused, app("com.next", "next.png")};
        LogCapture log;
        screens()->setCache(1);
        screens()->setApps(apps);
        // The refused picture takes no place of the cache: the app behind it is fetched.
        ASSERT_TRUE(loopUntil([&] { return screens()->getAppIsDownloaded(apps[1]); }));
        EXPECT_FALSE(screens()->canGetPicture(refused));
        EXPECT_TRUE(screens()->canGetPicture(apps[1]));
        EXPECT_FALSE(Schedule::getInstance()->isScheduled("downloadScreenImageRetry"));
        screens()->setApps(apps); // the next answer names it again
        for (int i = 0; i < 3; ++i)
            advance(30.0);
        idle();
        const auto fetches = log.texts();
        EXPECT_EQ(std::count(fetches.begin(), fetches.end(), "App(com.refused) image download begin\n"), 1);
        EXPECT_EQ(errorReports(log), std::vector<std::string>{c.report});
        EXPECT_EQ(files(), std::vector<std::string>{"com_next_next.png"});
        fs::remove(localOf("com.next", "next.png"));
    }
}

TEST_F(DownloadManagerTest, APictureCutMidBodyLeavesNoFileAndIsFetchedAgain) {
    const std::string body(4096, 'p');
    server.pictureReplies("a.png", {HttpReply::cut(body, 100), HttpReply::text(200, body)});
    const AppScreenItem a = app("com.a", "a.png");
    screens()->setCache(1);
    screens()->setApps({a});
    ASSERT_TRUE(loopUntil([&] { return Schedule::getInstance()->isScheduled("downloadScreenImageRetry"); }));
    EXPECT_TRUE(files().empty()) << "neither the picture nor a part of it";
    EXPECT_EQ(a.getLocalImagePath(), "");
    tick(); // the retry timer's first round only starts its count
    advance(30.0);
    ASSERT_TRUE(loopUntil([&] { return screens()->getAppIsDownloaded(a); }));
    EXPECT_EQ(fileText(localOf("com.a", "a.png")), body);
    EXPECT_EQ(files(), (std::vector<std::string>{"com_a_a.png"}));
}

TEST_F(DownloadManagerTest, AskingAgainWhileAPictureIsOnItsWayStartsNoSecondTransfer) {
    server.pictureReplies("a.png", {HttpReply::delayed(std::chrono::milliseconds(200), "slow")});
    server.addPicture("b.png", "b");
    const std::vector<AppScreenItem> apps = {app("com.a", "a.png"), app("com.b", "b.png")};
    screens()->setCache(2);
    screens()->setApps(apps);
    screens()->setApps(apps);
    screens()->doDownload();
    ASSERT_TRUE(loopUntil([&] { return screens()->getAppIsDownloaded(apps[1]); }));
    idle();
    EXPECT_EQ(server.pictureRequests("a.png"), 1u);
    EXPECT_EQ(server.pictureRequests("b.png"), 1u);
}

TEST_F(DownloadManagerTest, NamesThatWouldMakeAPathAreNeverFetched) {
    server.addPicture("ok.png", "ok");
    AppScreenItem noName = app("com.noname", "ok.png");
    noName.setScreenURL(server.picture(""));
    const std::vector<AppScreenItem> apps = {noName, app("com/../../escape", "ok.png"), app("", "ok.png"),
                                             app("com.ok", "ok.png")};
    screens()->setCache(4);
    screens()->setApps(apps);
    ASSERT_TRUE(loopUntil([&] { return screens()->getAppIsDownloaded(apps[3]); }));
    idle();
    EXPECT_EQ(server.pictureRequests("ok.png"), 1u);
    EXPECT_EQ(files(), (std::vector<std::string>{"com_ok_ok.png"}));
    EXPECT_FALSE(fs::exists(fs::path(writable).parent_path() / "escape_ok.png"));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(screens()->getLocalImagePathOfApp(apps[i]), "") << i << ": never the directory itself";
        EXPECT_FALSE(screens()->getAppIsDownloaded(apps[i])) << i;
    }
}

TEST_F(DownloadManagerTest, PicturesOnDiskAreNotFetchedAndACacheOfZeroFetchesNothing) {
    server.addPicture("a.png", "new");
    server.addPicture("b.png", "b");
    const std::vector<AppScreenItem> apps = {app("com.a", "a.png"), app("com.b", "b.png")};
    screens()->setCache(0);
    screens()->setApps(apps);
    idle();
    EXPECT_EQ(server.http().requestCount(), 0u);

    std::ofstream(localOf("com.a", "a.png")) << "earlier";
    screens()->setCache(-1); // a negative count allows nothing either
    screens()->setApps(apps);
    idle();
    EXPECT_EQ(server.http().requestCount(), 0u);
    screens()->setCache(2);
    screens()->setApps(apps);
    ASSERT_TRUE(loopUntil([&] { return screens()->getAppIsDownloaded(apps[1]); }));
    EXPECT_EQ(server.pictureRequests("a.png"), 0u);
    EXPECT_EQ(fileText(localOf("com.a", "a.png")), "earlier");
}

TEST_F(DownloadManagerTest, SchemeRelativeURLsGoOverHttpAndEachKindRetriesOnItsOwn) {
    server.addPicture("s.png", "screen");
    server.pictureReplies("strip.png", {HttpReply::text(500, "")});
    AppScreenItem screen = app("com.s", "s.png");
    screen.setScreenURL(server.picture("s.png").substr(5)); // "//127.0.0.1:<port>/pics/s.png"
    AppStickeeItem strip;
    strip.setPackage("com.strip");
    strip.setScreenURL(server.picture("strip.png"));
    strip.setStoreURL("market://strip");
    DownloadManager<AppStickeeItem>* strips = DownloadManager<AppStickeeItem>::getInstance();
    strips->setCache(1);
    strips->setApps({strip});
    ASSERT_TRUE(loopUntil([] { return Schedule::getInstance()->isScheduled("downloadStickeeImageRetry"); }));
    screens()->setCache(1);
    screens()->setApps({screen});
    ASSERT_TRUE(loopUntil([&] { return screens()->getAppIsDownloaded(screen); }));
    EXPECT_EQ(fileText(localOf("com.s", "s.png")), "screen");
    EXPECT_EQ(server.pictureRequests("s.png"), 1u);
    EXPECT_TRUE(Schedule::getInstance()->isScheduled("downloadStickeeImageRetry"))
        << "a success of the interstitial manager leaves the banner's retry alone";
    advance(30.0);
    ASSERT_TRUE(loopUntil([&] { return server.pictureRequests("strip.png") == 2; }));
}

} // namespace
