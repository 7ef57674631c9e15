// A test run's own folder for what it writes to a folder of the build tree that a person looks
// at (`published`, such as a level's screens/): two runs at the same time, of one test or of two
// build commands on the same tree, never write into or empty each other's folder. The run writes
// into <parent>/run-XXXXXX/<name>; when it ends, that folder replaces `published`, so `published`
// holds the last finished run's files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testkit {

class RunFolder {
public:
    explicit RunFolder(const std::string& published) : published_(published) {
        if (!published_.has_filename()) published_ = published_.parent_path();  // a trailing '/'
        std::error_code ignored;
        std::filesystem::create_directories(published_.parent_path(), ignored);
        std::string pattern = (published_.parent_path() / "run-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        root_ = pattern;
        path_ = (root_ / published_.filename()).string();
        std::filesystem::create_directories(path_, ignored);
    }
    ~RunFolder() {
        if (root_.empty()) return;
        std::error_code ignored;
        // A run finishing at the same moment may win the rename; its files are as good as ours.
        std::filesystem::remove_all(published_, ignored);
        std::filesystem::rename(path_, published_, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // Where the run writes; empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::filesystem::path published_;
    std::filesystem::path root_;
    std::string path_;
};

} // namespace testkit
