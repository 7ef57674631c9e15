#include <gtest/gtest.h>

#include <dirent.h>
#include <thread>

#include "engine/platform/FileUtils.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/platform/TempDir.h"

using engine::testing::LogCapture;

using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files->setResourceRoot(root.path());
        files->setSearchPaths({});
        files->setWritablePath(writable.path());
    }
    void TearDown() override {
        files->setResourceRoot("");
        files->setSearchPaths({});
        files->setWritablePath("");
    }

    // Names of the entries of a folder, to see what a write left behind.
    static std::vector<std::string> entries(const std::string& folder) {
        std::vector<std::string> names;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (dirent* e = ::readdir(dir))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
            ::closedir(dir);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    FileUtils* files = FileUtils::getInstance();
    TempDir root;
    TempDir writable;
};

TEST_F(FileUtilsTest, FullPathFollowsSearchPathsThenRoot) {
    root.write("both.png", "root");
    root.write("ipad/both.png", "ipad");
    root.write("ipad/only_ipad.png", "ipad");
    root.write("common/jiantou 2.png", "spaced");
    TempDir outside;
    outside.write("outside.png", "x");
    files->addSearchPath("ipad");              // relative: under the root
    files->addSearchPath(outside.path());      // absolute: as it is

    struct Case { const char* name; std::string expected; };
    const Case cases[] = {
        {"both.png", root.path() + "ipad/both.png"},     // search paths before the root
        {"only_ipad.png", root.path() + "ipad/only_ipad.png"},
        {"outside.png", outside.path() + "outside.png"},
        {"common/jiantou 2.png", root.path() + "common/jiantou 2.png"},  // spaces kept
        {"missing.png", ""},
        {"common", ""},                                   // a folder is not a file
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << c.name;
        EXPECT_EQ(files->isFileExist(c.name), !c.expected.empty()) << c.name;
    }
}

TEST_F(FileUtilsTest, RootIsSearchedLastUnlessListedAndFrontInsertsFirst) {
    root.write("a.png", "root");
    root.write("hd/a.png", "hd");
    root.write("sd/a.png", "sd");
    files->setSearchPaths({"", "hd"});  // the root listed first
    EXPECT_EQ(files->fullPathForFilename("a.png"), root.path() + "a.png");
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{root.path(), root.path() + "hd/"}));
    files->addSearchPath("sd", true);
    EXPECT_EQ(files->fullPathForFilename("a.png"), root.path() + "sd/a.png");
}

TEST_F(FileUtilsTest, AbsolutePathIsCheckedNeverInvented) {
    std::string present = root.write("x.txt", "hi");
    EXPECT_EQ(files->fullPathForFilename(present), present);
    EXPECT_EQ(files->fullPathForFilename(root.path() + "nope.txt"), "");
    EXPECT_FALSE(files->isFileExist(root.path() + "nope.txt"));
}

TEST_F(FileUtilsTest, ReadsWholeFilesAsTextAndBytes) {
    std::string binary("a\0b\xff", 4);
    root.write("bin.dat", binary);
    root.write("empty.txt", "");
    EXPECT_EQ(files->getStringFromFile("bin.dat"), binary);
    EXPECT_EQ(files->getDataFromFile("bin.dat"), (std::vector<uint8_t>{'a', 0, 'b', 0xff}));
    EXPECT_EQ(files->getStringFromFile("empty.txt"), "");
    EXPECT_TRUE(files->getDataFromFile("missing.dat").empty());
    EXPECT_EQ(files->getStringFromFile("missing.dat"), "");
}

TEST_F(FileUtilsTest, WritablePathAlwaysEndsInSlash) {
    std::string bare = writable.path().substr(0, writable.path().size() - 1);
    files->setWritablePath(bare);
    EXPECT_EQ(files->getWritablePath(), writable.path());
    // Files named after the path land inside the folder, not beside it.
    ASSERT_TRUE(files->writeStringToFile("shot", files->getWritablePath() + "screen.png"));
    EXPECT_EQ(TempDir::read(writable.path() + "screen.png"), "shot");
    files->setWritablePath(writable.path());
    EXPECT_EQ(files->getWritablePath(), writable.path());
    files->setWritablePath("");
    EXPECT_FALSE(files->getWritablePath().empty());
    EXPECT_EQ(files->getWritablePath().back(), '/');
}

TEST_F(FileUtilsTest, WritablePathSetFromAnotherThreadIsReadWhole) {
    const std::string a = "/data/a/long/path/one", b = "/data/b/other";
    std::thread setter([&] {
        for (int i = 0; i < 2000; ++i) files->setWritablePath(i % 2 ? a : b);
    });
    for (int i = 0; i < 2000; ++i) {
        std::string seen = files->getWritablePath();
        ASSERT_TRUE(seen == a + "/" || seen == b + "/" || seen == writable.path()) << seen;
    }
    setter.join();
}

TEST_F(FileUtilsTest, WriteReplacesWholeFileAndLeavesNoTemporaries) {
    std::string target = writable.path() + "data.bin";
    ASSERT_TRUE(files->writeStringToFile("first, longer content", target));
    ASSERT_TRUE(files->writeDataToFile({'n', 'e', 'w'}, target));
    EXPECT_EQ(TempDir::read(target), "new");
    EXPECT_EQ(entries(writable.path()), std::vector<std::string>{"data.bin"});
}

TEST_F(FileUtilsTest, WriteFailureIsReported) {
    LogCapture log;
    EXPECT_FALSE(files->writeStringToFile("x", writable.path() + "no/such/folder/f.txt"));
    EXPECT_FALSE(files->writeStringToFile("x", writable.path()));  // a folder, not a file
    writable.write("occupied/keep.txt", "kept");
    EXPECT_FALSE(files->writeStringToFile("x", writable.path() + "occupied"));  // rename onto a folder
    EXPECT_EQ(TempDir::read(writable.path() + "occupied/keep.txt"), "kept");
    EXPECT_EQ(entries(writable.path()), std::vector<std::string>{"occupied"});
    EXPECT_GE(log.count(), 3u);
}

TEST_F(FileUtilsTest, CreatesNestedDirectories) {
    std::string nested = writable.path() + "a/b/c";
    EXPECT_FALSE(files->isDirectoryExist(nested));
    EXPECT_TRUE(files->createDirectory(nested));
    EXPECT_TRUE(files->isDirectoryExist(nested));
    EXPECT_TRUE(files->isDirectoryExist(nested + "/"));
    EXPECT_TRUE(files->createDirectory(nested));  // already there
    writable.write("file", "x");
    EXPECT_FALSE(files->createDirectory(writable.path() + "file/sub"));
    root.write("ipad/x.png", "x");
    EXPECT_TRUE(files->isDirectoryExist("ipad"));  // relative: through the search paths
    EXPECT_FALSE(files->isDirectoryExist("x.png"));
}

} // namespace
