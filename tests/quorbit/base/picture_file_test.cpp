// Where a prefetched picture goes and how it is written: names from the server never make a
// path, and a picture file is whole or absent.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "quorbit/Base/Defines/LocalImagePath.h"
#include "quorbit/Managers/PictureFile.h"

namespace {

namespace fs = std::filesystem;
using quorbit::LocalImagePath;
using quorbit::PictureFile;

TEST(LocalImagePathSafety, ANameThatWouldMakeAPathGivesNoFileName) {
    struct {
        std::string package;
        std::string url;
        std::string name;
    } cases[] = {
        {"com.abc.game", "http://h/pics/s1.png", "com_abc_game_s1.png"},
        {"..", "http://h/pics/s1.png", "___s1.png"}, // dots become underscores: no parent directory
        {"com.abc", "http://h/pics/..", "com_abc_.."},
        {"com/../../etc", "http://h/pics/s1.png", ""},
        {"com.abc", "http://h/pics/a\\b.png", ""},
        {"com\\abc", "http://h/pics/s1.png", ""},
        {std::string("com.abc\0/x", 10), "http://h/pics/s1.png", ""},
        {"com.abc", std::string("http://h/pics/s1.png\0.txt", 25), ""},
        {"com.abc\n", "http://h/pics/s1.png", ""},
        {"com.abc", "http://h/pics/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalImagePath::fileNameOf(c.package, c.url), c.name) << c.package << " " << c.url;
}

TEST(LocalImagePathSafety, WithoutAWritableDirectoryOrANameThereIsNoPath) {
    // No Java VM here: the writable directory is unknown.
    EXPECT_EQ(LocalImagePath::pathOf("com.abc", "http://h/pics/s1.png"), "");
    EXPECT_EQ(LocalImagePath::downloadedPathOf("com.abc", "http://h/pics/s1.png"), "");
}

TEST(PictureFile, RequestURLs) {
    struct {
        std::string url;
        std::string request;
    } cases[] = {
        {"", ""}, {"x", ""}, {"//h/a.png", "http://h/a.png"}, {"http://h/a.png", "http://h/a.png"}, {"/a", "/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureFile::requestURLOf(c.url), c.request) << c.url;
}

class PictureFileWrite : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorbit_picture_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string text(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir))
            out.push_back(entry.path().filename());
        return out;
    }
    fs::path dir;
};

TEST_F(PictureFileWrite, AWholeBodyReplacesTheEarlierPictureAndLeavesNothingElse) {
    const fs::path picture = dir / "com_a_s1.png";
    std::ofstream(picture) << "old";
    const std::string body("\x89PNG\0\1\2", 7);
    ASSERT_TRUE(PictureFile::writeWhole(picture.string(), std::vector<char>(body.begin(), body.end())));
    EXPECT_EQ(text(picture), body);
    EXPECT_EQ(files(), (std::vector<fs::path>{"com_a_s1.png"}));
}

TEST_F(PictureFileWrite, AFailureLeavesNoPictureAndKeepsTheEarlierOne) {
    const std::vector<char> body{'p', 'n', 'g'};
    EXPECT_FALSE(PictureFile::writeWhole((dir / "missing" / "a.png").string(), body));
    EXPECT_FALSE(PictureFile::writeWhole((dir / "b.png").string(), {}));
    EXPECT_FALSE(PictureFile::writeWhole("", body));
    // A directory in the picture's place cannot be replaced by the file.
    fs::create_directories(dir / "c.png");
    EXPECT_FALSE(PictureFile::writeWhole((dir / "c.png").string(), body));
    EXPECT_EQ(files(), (std::vector<fs::path>{"c.png"}));
}

TEST_F(PictureFileWrite, AShortWriteLeavesNoPictureAndKeepsTheEarlierOne) {
    // A file size limit of 16 bytes stands in for a full disk: the write stops short. Written
    // straight over the picture, the earlier one would be cut to 16 bytes of the new body.
    std::ofstream(dir / "earlier.png") << "earlier";
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::vector<char> body(64 * 1024, 'x');
    const bool fresh = PictureFile::writeWhole((dir / "big.png").string(), body);
    const bool over = PictureFile::writeWhole((dir / "earlier.png").string(), body);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(fresh);
    EXPECT_FALSE(over);
    EXPECT_EQ(text(dir / "earlier.png"), "earlier");
    EXPECT_EQ(files(), (std::vector<fs::path>{"earlier.png"}));
}

} // namespace
