#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "quorbit/Base/Defines/RespondItemClick.h"
#include "quorbit/Base/Defines/RespondItemScreenCatch.h"
#include "quorbit/Base/Defines/RespondItemScreenStart.h"
#include "quorbit/Base/Defines/RespondItemShow.h"
#include "quorbit/Base/Defines/RespondItemStickeeCatch.h"
#include "quorbit/Base/Defines/RespondItemStickeeStart.h"
#include "tests/quorbit/support/LogCapture.h"
#include "tests/quorbit/support/Reports.h"

namespace {

using namespace quorbit;
using quorbit::testing::errorReports;
using quorbit::testing::LogCapture;

const char* const kScreenApp = R"({"package":"com.a","store_url":"sa","screen_url":"http://h/a.png"})";
const char* const kStickeeApp =
    R"({"package":"com.b","store_url":"sb","stickee_url":"http://h/b.png","stickee_frame":8,"stickee_speed":500})";

// A complete answer that every start and catch reader accepts.
std::string fullBody(const std::string& apps, const std::string& extra = "") {
    return R"({"time":1500000000,"method":2.5,"frame":3,"cache":2,"stickee_time":10.5,"stickee_close":2,)"
           R"("time_interval":120,"apps":)" +
           apps + extra + "}";
}

struct Outcome {
    bool result;
    std::vector<std::string> reports;
};

template <class Record> Outcome run(Record& record, const std::string& body) {
    LogCapture log;
    bool result = record.deserialize(body);
    return {result, errorReports(log)};
}

template <class Record> Outcome run(const std::string& body) {
    Record record;
    return run(record, body);
}

std::string report(int domain, const char* record, const std::string& reason) {
    return "Quorbit Error(" + std::to_string(domain) + "):(" + record + ")" + reason;
}

// One body, checked against all six readers: the four start and catch readers behave alike, the
// show and click readers alike.
struct BodyCase {
    std::string body;
    bool batchResult;
    int batchDomain; // 0: no report
    std::string batchReason;
    bool ackResult;
    int ackDomain;
    std::string ackReason;
};

template <class Record> void expectCase(const BodyCase& c, const char* name, bool batch) {
    SCOPED_TRACE(name);
    Outcome o = run<Record>(c.body);
    const bool result = batch ? c.batchResult : c.ackResult;
    const int domain = batch ? c.batchDomain : c.ackDomain;
    const std::string& reason = batch ? c.batchReason : c.ackReason;
    EXPECT_EQ(o.result, result);
    if (domain == 0) {
        EXPECT_TRUE(o.reports.empty());
    } else {
        EXPECT_EQ(o.reports, std::vector<std::string>{report(domain, name, reason)});
    }
}

TEST(RespondItems, BodyTableAcrossAllSixReaders) {
    const std::string notFound = "Deserialize Error: \"/time\" is not found";
    const BodyCase cases[] = {
        {"", false, 2, "Deserialize Error: The document is empty.", true, 0, ""},
        {"  \n ", false, 2, "Deserialize Error: The document is empty.", false, 2,
         "Deserialize Error: The document is empty."},
        {"{", false, 2, "Deserialize Error: Missing a name for object member.", false, 2,
         "Deserialize Error: Missing a name for object member."},
        {"<html>", false, 2, "Deserialize Error: Invalid value.", false, 2, "Deserialize Error: Invalid value."},
        {"null", false, 2, "Deserialize Error: json result is null.", false, 2,
         "Deserialize Error: json result is null."},
        {"[1]", false, 2, notFound, true, 0, ""},
        {"5", false, 2, notFound, true, 0, ""},
        {"\"text\"", false, 2, notFound, true, 0, ""},
        {"{}", false, 2, notFound, true, 0, ""},
        {R"({"err":null})", false, 6, "Undefine", false, 6, "Undefine"},
        {R"({"err":0})", false, 6, "Undefine", false, 6, "Undefine"},
        {R"({"err":false})", false, 6, "Undefine", false, 6, "Undefine"},
        {R"({"err":""})", false, 6, "", false, 6, ""},
        {fullBody("[]", R"(,"err":"busy")"), false, 6, "busy", false, 6, "busy"},
        {fullBody("[]"), true, 0, "", true, 0, ""},
        {fullBody("[]") + std::string(1, '\0') + "garbage", true, 0, "", true, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        expectCase<RespondItemScreenStart>(c, "RespondItemScreenStart", true);
        expectCase<RespondItemStickeeStart>(c, "RespondItemStickeeStart", true);
        expectCase<RespondItemScreenCatch>(c, "RespondItemScreenCatch", true);
        expectCase<RespondItemStickeeCatch>(c, "RespondItemStickeeCatch", true);
        expectCase<RespondItemShow>(c, "RespondItemShow", false);
        expectCase<RespondItemClick>(c, "RespondItemClick", false);
    }
}

TEST(RespondItems, ServerErrorLeavesEveryFieldAlone) {
    RespondItemStickeeStart r;
    EXPECT_FALSE(run(r, fullBody(std::string("[") + kStickeeApp + "]", R"(,"err":"down")")).result);
    EXPECT_EQ(r.getTime(), 0.0);
    EXPECT_EQ(r.getCache(), 0);
    EXPECT_TRUE(r.getApps().empty());
    EXPECT_FALSE(r.getSuccess()); // the reader never sets it
}

TEST(RespondItems, ScreenStartStoresEveryMember) {
    RespondItemScreenStart r;
    Outcome o = run(r, fullBody(std::string("[") + kScreenApp + "," + kScreenApp + "]"));
    EXPECT_TRUE(o.result);
    EXPECT_TRUE(o.reports.empty());
    EXPECT_EQ(r.getTime(), 1500000000.0);
    EXPECT_FLOAT_EQ(r.getMethod(), 2.5f);
    EXPECT_EQ(r.getFrame(), 3);
    EXPECT_EQ(r.getCache(), 2);
    EXPECT_EQ(r.getRestartInterval(), 7200);
    ASSERT_EQ(r.getApps().size(), 2u);
    EXPECT_EQ(r.getApps()[0].getPackage(), "com.a");
    EXPECT_EQ(r.getApps()[0].getScreenURL(), "http://h/a.png");
    EXPECT_EQ(r.getApps()[1].getFrame(), 3);
}

TEST(RespondItems, StickeeStartStoresEveryMember) {
    RespondItemStickeeStart r;
    EXPECT_TRUE(run(r, fullBody(std::string("[") + kStickeeApp + "]")).result);
    EXPECT_FLOAT_EQ(r.getSwitchTime(), 10.5f);
    EXPECT_TRUE(r.getShowClose());
    EXPECT_EQ(r.getRestartInterval(), 7200);
    ASSERT_EQ(r.getApps().size(), 1u);
    EXPECT_TRUE(r.getApps()[0].getShowClose());
    EXPECT_FLOAT_EQ(r.getApps()[0].getStickeeSpeed(), 0.5f);
    EXPECT_EQ(r.getApps()[0].getStickeeFrames(), 8u);
}

TEST(RespondItems, MemberKinds) {
    struct Case {
        std::string body;
        std::string reason; // empty: accepted
    } cases[] = {
        {fullBody("[]"), ""},
        {R"({"time":1.5e9,"method":1,"frame":0,"cache":1,"time_interval":1,"apps":[]})", ""},
        // Whole seconds after January 2038 are accepted; milliseconds are not.
        {R"({"time":2200000000,"method":1,"frame":0,"cache":1,"time_interval":1,"apps":[]})", ""},
        {R"({"time":1500000000000,"method":1,"frame":0,"cache":1,"time_interval":1,"apps":[]})",
         "Deserialize Error: \"/time\" value is not double"},
        {R"({"time":"1500000000","method":1,"frame":0,"cache":1,"time_interval":1,"apps":[]})",
         "Deserialize Error: \"/time\" value is not double"},
        {R"({"time":1,"frame":0,"cache":1,"time_interval":1,"apps":[]})",
         "Deserialize Error: \"/method\" is not found"},
        {R"({"time":1,"method":1,"frame":1.0,"cache":1,"time_interval":1,"apps":[]})",
         "Deserialize Error: \"/frame\" value is not int"},
        {R"({"time":1,"method":1,"frame":0,"cache":2.0,"time_interval":1,"apps":[]})",
         "Deserialize Error: \"/cache\" value is not int"},
        {R"({"time":1,"method":1,"frame":0,"cache":1,"time_interval":true,"apps":[]})",
         "Deserialize Error: \"/time_interval\" value is not int"},
        {R"({"time":1,"method":1,"frame":0,"cache":1,"time_interval":1})", "Deserialize Error: \"/apps\" is not found"},
        {R"({"time":1,"method":1,"frame":0,"cache":1,"time_interval":1,"apps":{"a":1}})",
         "Deserialize Error: \"/apps\" value is not array"},
        {R"({"time":1,"method":1,"frame":0,"cache":1,"time_interval":1,"apps":"none"})",
         "Deserialize Error: \"/apps\" value is not array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        RespondItemScreenStart r;
        Outcome o = run(r, c.body);
        EXPECT_EQ(o.result, c.reason.empty());
        if (c.reason.empty()) {
            EXPECT_TRUE(o.reports.empty());
        } else {
            EXPECT_EQ(o.reports, std::vector<std::string>{report(2, "RespondItemScreenStart", c.reason)});
        }
        EXPECT_TRUE(r.getApps().empty());
    }
    RespondItemScreenStart late;
    run(late, R"({"time":2200000000,"method":1,"frame":0,"cache":1,"time_interval":1,"apps":[]})");
    EXPECT_EQ(late.getTime(), 2200000000.0);
}

TEST(RespondItems, StickeeMemberKinds) {
    const char* head = R"({"time":1,"method":0.25,"cache":1,"stickee_time":0,)";
    RespondItemStickeeCatch boolClose;
    Outcome o = run(boolClose, std::string(head) + R"("stickee_close":true,"apps":[]})");
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.reports, std::vector<std::string>{report(2, "RespondItemStickeeCatch",
                                                         "Deserialize Error: \"/stickee_close\" value is not int")});
    EXPECT_EQ(boolClose.getSwitchTime(), 0.0f);
    EXPECT_FLOAT_EQ(boolClose.getMethod(), 0.25f); // stored before the failing member

    RespondItemStickeeStart bigInterval;
    EXPECT_TRUE(
        run(bigInterval, std::string(head) + R"("stickee_close":0,"time_interval":2147483647,"apps":[]})").result);
    EXPECT_EQ(bigInterval.getRestartInterval(), INT_MAX);
    EXPECT_FALSE(bigInterval.getShowClose());
}

TEST(RespondItems, RejectedElementsAreSkipped) {
    const std::string bad = R"({"package":"com.x","store_url":5,"screen_url":"u"})";
    RespondItemScreenCatch mixed;
    Outcome o = run(mixed, fullBody("[" + bad + "," + kScreenApp + "]"));
    EXPECT_TRUE(o.result);
    EXPECT_EQ(o.reports, std::vector<std::string>{
                             report(2, "AppScreenItem", "Deserialize Error: \"/store_url\" value is not string")});
    ASSERT_EQ(mixed.getApps().size(), 1u);
    EXPECT_EQ(mixed.getApps()[0].getPackage(), "com.a");
    EXPECT_EQ(mixed.getApps()[0].getFrame(), 3);

    RespondItemStickeeCatch onlyBad;
    o = run(onlyBad, fullBody("[7]"));
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.reports,
              std::vector<std::string>{report(2, "AppStickeeItem", "Deserialize Error: \"/package\" is not found")});
    EXPECT_TRUE(onlyBad.getApps().empty());
    EXPECT_EQ(onlyBad.getCache(), 2); // the scalars were stored all the same
}

TEST(RespondItems, ReadingEmptiesAnEarlierList) {
    RespondItemScreenStart r;
    r.setApps(std::vector<AppScreenItem>(3));
    EXPECT_TRUE(run(r, fullBody("[]")).result);
    EXPECT_TRUE(r.getApps().empty());
}

} // namespace

namespace {

TEST(RespondItems, DeeplyNestedBodiesAreReadWithoutExhaustingTheStack) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // An item with a deeply nested extra member is still an item; a deeply nested element is not.
    const std::string body =
        fullBody(R"([{"package":"com.a","store_url":"s","screen_url":"u","x":)" + deep + "}," + deep + "]");
    quorbit::RespondItemScreenCatch r;
    Outcome o = run(r, body);
    EXPECT_TRUE(o.result);
    ASSERT_EQ(r.getApps().size(), 1u);
    EXPECT_EQ(r.getApps()[0].getPackage(), "com.a");
    EXPECT_EQ(o.reports,
              std::vector<std::string>{report(2, "AppScreenItem", "Deserialize Error: \"/package\" is not found")});
    quorbit::RespondItemShow show;
    EXPECT_TRUE(run(show, deep).result);
}

} // namespace
