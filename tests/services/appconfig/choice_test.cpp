// The entry to show: the shuffle, the walk down the weights with the shown map, what is never
// offered, and the picture cache that decides whether an entry has its picture.
#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <string>
#include <vector>

#include "services/AppConfig.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/Random48.h"
#include "tests/services/appconfig/AppConfigFixture.h"

namespace {

// Pictures that the resources carry under "Configs/Images/".
const std::vector<std::string> kShippedPictures = {"puppy_salon.png", "cake_party.png", "twins_nursery.png",
                                                   "pony_makeover.png"};

CustomCBData entry(int id, const std::string& bundle, const std::string& imageURL) {
    CustomCBData e;
    e.id = id;
    e.name = "App " + std::to_string(id);
    e.bundleId = bundle;
    e.imageURL = imageURL;
    e.storeURL = "https://store.test/" + bundle;
    return e;
}

std::vector<CustomCBData> shippedEntries(std::size_t n) {
    std::vector<CustomCBData> list;
    for (std::size_t i = 0; i < n; ++i)
        list.push_back(entry(static_cast<int>(10 + i), "com.app" + std::to_string(i),
                             "https://cdn.test/img/" + kShippedPictures[i % kShippedPictures.size()]));
    return list;
}

// The weights a shuffle in the current second gives: one value v, drawn after seeding with the
// second, picks position v mod (what is left) of the pool 0..n-1 for each entry in turn.
std::vector<int> expectedWeights(std::size_t n) {
    engine::Random48 generator;  // the C library's srand48 and lrand48
    generator.seed(static_cast<long>(engine::Clock::instance().nowSeconds()));
    const unsigned long v = generator.next31();
    std::vector<int> pool;
    for (std::size_t i = 0; i < n; ++i) pool.push_back(static_cast<int>(i));
    std::vector<int> weights;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = v % pool.size();
        weights.push_back(pool[k]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return weights;
}

// Ids from the greatest expected weight down.
std::vector<int> idsByWeight(const std::vector<CustomCBData>& list, const std::vector<int>& weights) {
    std::vector<std::size_t> order(list.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return weights[a] > weights[b]; });
    std::vector<int> ids;
    for (std::size_t i : order) ids.push_back(list[i].id);
    return ids;
}

} // namespace

class CustomCBChoice : public AppConfigFixture {
protected:
    void install(const std::vector<CustomCBData>& list) { aux()->setLocalCustomCBDatas(list, "[]"); }
};

TEST_F(CustomCBChoice, TheShuffleDrawsOnePositionPerEntryFromWhatIsLeft) {
    for (std::size_t n : {1u, 2u, 5u}) {
        const std::vector<CustomCBData> list = shippedEntries(n);
        for (int second = 0; second < 3; ++second) {
            h().advanceClock(1);
            install(list);
            const std::vector<int> expected = expectedWeights(n);
            std::vector<int> weights;
            for (const CustomCBData& e : aux()->getLocalCustomCBDatas()) weights.push_back(e.weight);
            EXPECT_EQ(weights, expected) << n << " entries";
        }
    }
}

TEST_F(CustomCBChoice, OrderingTheListInTheMiddleOfASeededRoundLeavesTheRoundsNextDrawsAsTheyWere) {
    // A round's draws in every family the game uses.
    auto draws = [] {
        return std::vector<double>{double(engine::random_lrand48()), double(engine::random_rand()),
                                   double(engine::random_arc4random()), double(engine::random(0, 99)),
                                   double(engine::rand_0_1()), double(engine::random_lrand48())};
    };
    const std::vector<CustomCBData> list = shippedEntries(5);
    engine::Random::instance().seed(2024);
    draws();
    const std::vector<double> untouched = draws();

    engine::Random::instance().seed(2024);
    draws();
    install(list);  // a new list is ordered at once
    AppConfig::getInstance()->getCustomCBData();
    EXPECT_EQ(draws(), untouched);
    EXPECT_EQ(AppConfig::getInstance()->getCustomCBData().id, idsByWeight(list, expectedWeights(5))[0]);

    // A scripted round still gets its values, in order.
    engine::Random::instance().script({0x80000011u, 0x80000022u});
    install(list);
    EXPECT_EQ(engine::random_lrand48(), 0x11);
    EXPECT_EQ(engine::random_rand(), 0x22);
}

TEST_F(CustomCBChoice, ReportsWalkDownTheWeightsThenANewOrderStarts) {
    const std::vector<CustomCBData> list = shippedEntries(3);
    install(list);
    const std::vector<int> order = idsByWeight(list, expectedWeights(3));
    for (int id : order) {
        EXPECT_EQ(AppConfig::getInstance()->getCustomCBData().id, id);
        // Asking again without a report gives the same entry.
        EXPECT_EQ(AppConfig::getInstance()->getCustomCBData().id, id);
        AppConfig::getInstance()->setCurrentCustomCBShowed();
    }
    // All three shown: the next choice reshuffles (in a new second here), which clears the
    // shown map, and starts from the top of the new order.
    h().advanceClock(1);
    const std::vector<int> next = idsByWeight(list, expectedWeights(3));
    EXPECT_EQ(AppConfig::getInstance()->getCustomCBData().id, next[0]);
    AppConfig::getInstance()->setCurrentCustomCBShowed();
    EXPECT_EQ(AppConfig::getInstance()->getCustomCBData().id, next[1]);
}

TEST_F(CustomCBChoice, InstalledAppsAndEntriesWithoutIdAreNeverOffered) {
    std::vector<CustomCBData> list = shippedEntries(4);
    list[0].id = -1;
    list[1].bundleId = "com.installed";
    install(list);
    CustomCBData::setInstalledChecker([](const CustomCBData& e) { return e.bundleId == "com.installed"; });
    std::vector<int> offered;
    for (int i = 0; i < 8; ++i) {
        offered.push_back(AppConfig::getInstance()->getCustomCBData().id);
        AppConfig::getInstance()->setCurrentCustomCBShowed();
    }
    for (int id : offered) {
        EXPECT_NE(id, -1);
        EXPECT_NE(id, list[1].id);
    }
    EXPECT_NE(std::find(offered.begin(), offered.end(), list[2].id), offered.end());
    EXPECT_NE(std::find(offered.begin(), offered.end(), list[3].id), offered.end());

    // Nothing available at all: the empty entry, and a report changes nothing.
    CustomCBData::setInstalledChecker([](const CustomCBData&) { return true; });
    EXPECT_EQ(AppConfig::getInstance()->getCustomCBData().id, -1);
    AppConfig::getInstance()->setCurrentCustomCBShowed();
    EXPECT_EQ(AppConfig::getInstance()->getCustomCBData().id, -1);
}

TEST_F(CustomCBChoice, WithoutAnInstalledCheckNoAppCountsAsInstalled) {
    const std::vector<CustomCBData> list = shippedEntries(1);
    install(list);
    CustomCBData::setInstalledChecker(nullptr);
    EXPECT_TRUE(list[0].isAvailable());
    EXPECT_EQ(AppConfig::getInstance()->getCustomCBData().id, list[0].id);
}

TEST_F(CustomCBChoice, AMissingPictureIsDownloadedOnceThenOffered) {
    publish("/taldores/img/new.png", pngBytes());
    const CustomCBData fresh = entry(77, "com.fresh", server_.url("/taldores/img/new.png"));
    install({fresh});
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(fresh.isAvailable());
        EXPECT_EQ(AppConfig::getInstance()->getCustomCBData().id, -1);
    }
    settle();
    EXPECT_EQ(requestsFor("/taldores/img/new.png"), 1u);
    EXPECT_EQ(fresh.getLocalImagePath(), writable("new.png"));
    EXPECT_EQ(AppConfig::getInstance()->getCustomCBData().id, 77);
    settle();
    EXPECT_EQ(requestsFor("/taldores/img/new.png"), 1u);
}

TEST_F(CustomCBChoice, APictureThatFailsIsNeverWrittenAndNotAskedForAgain) {
    struct Case {
        const char* what;
        std::string name;
        std::function<void(const std::string& path)> serve;
    };
    const std::vector<Case> cases = {
        {"not a picture", "html.png", [this](const std::string& p) { server_.on("GET", p, testkit::HttpReply::text(200, "<html>hi</html>")); }},
        {"empty body", "empty.png", [this](const std::string& p) { server_.on("GET", p, testkit::HttpReply::text(200, "")); }},
        {"cut short", "cut.png", [this](const std::string& p) { server_.on("GET", p, testkit::HttpReply::cut(pngBytes(), 20)); }},
        {"half a picture", "half.png",
         [this](const std::string& p) { server_.on("GET", p, testkit::HttpReply::text(200, pngBytes().substr(0, 30))); }},
        {"not found", "missing.png", [](const std::string&) {}},
        {"server error", "error.png", [this](const std::string& p) { server_.on("GET", p, testkit::HttpReply::text(500, pngBytes())); }},
        // The file cannot be written: a folder stands under its name.
        {"cannot be written", "folder.png",
         [this](const std::string& p) {
             publish(p, pngBytes());
             std::filesystem::create_directories(writable("folder.png"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = "/taldores/img/" + c.name;
        c.serve(path);
        const CustomCBData e = entry(5, "com.e", server_.url(path));
        install({e});
        for (int round = 0; round < 3; ++round) {
            EXPECT_FALSE(e.isAvailable());
            settle();
        }
        EXPECT_EQ(requestsFor(path), 1u);
        EXPECT_FALSE(std::filesystem::is_regular_file(writable(c.name)));
    }
    // No temporary file was left beside the pictures.
    for (const auto& file : std::filesystem::directory_iterator(h().writablePath()))
        EXPECT_EQ(file.path().filename().string().find(".tmp."), std::string::npos) << file.path();
}

TEST_F(CustomCBChoice, AWriteThatFailsKeepsTheEarlierPicture) {
    publish("/taldores/img/kept.png", pngBytes());
    const CustomCBData e = entry(6, "com.kept", server_.url("/taldores/img/kept.png"));
    install({e});
    EXPECT_FALSE(e.isAvailable()); // asks for the picture
    // While it is on its way a copy comes to stand under the name; then the disk fills up (a
    // file size limit of 16 bytes lets the write stop short). Written straight over the file,
    // the copy would be cut to 16 bytes of the new picture.
    const std::string earlier = "earlier picture";
    std::ofstream(writable("kept.png"), std::ios::binary) << earlier;
    ASSERT_GT(pngBytes().size(), 16u);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    settle();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(requestsFor("/taldores/img/kept.png"), 1u);
    std::ifstream in(writable("kept.png"), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), earlier);
    for (const auto& file : std::filesystem::directory_iterator(h().writablePath()))
        EXPECT_EQ(file.path().filename().string().find(".tmp."), std::string::npos) << file.path();
}

TEST_F(CustomCBChoice, PictureNamesArePlainFileNames) {
    const std::string longest(CustomCBImageDownload::kMaxImageNameLength, 'x');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://h/a/b.png", "b.png"},
        {"b.png", "b.png"},
        {"https://h/a.png?v=2", "a.png?v=2"},
        {"https://h/a.png?x=/../../etc", "etc"},
        {"https://h/a%2F..%2Fb.png", "a%2F..%2Fb.png"},
        {"https://h/" + longest, longest},
        {"https://h/" + longest + "x", ""},
        {"", ""},
        {"https://h/dir/", ""},
        {"https://h/.", ""},
        {"https://h/..", ""},
        {"https://h/.hidden.png", ""},
        {"https://h/.store", ""},
        {"https://h/a\\..\\b.png", ""},
        {"https://h/a\nb.png", ""},
        {std::string("https://h/a\0b.png", 17), ""},
        {"https://h/screen.png", ""},
    };
    for (const auto& [url, name] : cases) EXPECT_EQ(CustomCBImageDownload::getImageNameOfUrl(url), name) << url;
}

TEST_F(CustomCBChoice, AnEntryCannotReachAFileOfTheGame) {
    const std::string screenshot = "the player's screenshot";
    std::ofstream(writable("screen.png"), std::ios::binary) << screenshot;
    for (const char* name : {"screen.png", "..", ".store"}) publish(std::string("/taldores/img/") + name, pngBytes());
    for (const char* name : {"screen.png", "..", ".store", "sub/"}) {
        const CustomCBData e = entry(9, "com.e", server_.url(std::string("/taldores/img/") + name));
        install({e});
        EXPECT_FALSE(e.isAvailable()) << name;
        EXPECT_EQ(e.getLocalImagePath(), "") << name;
    }
    settle();
    EXPECT_EQ(requestedPaths(), std::vector<std::string>{});
    std::ifstream in(writable("screen.png"), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), screenshot);
}
