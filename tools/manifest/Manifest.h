// The whole manifest: every "*.txt" file of a folder (one file per area of the game), merged.
// A path may stand only once across all files.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/manifest/ManifestEntry.h"

namespace assets {

class Manifest {
public:
    // Reads every "*.txt" in `folder` in name order. Problems (unreadable files, bad lines,
    // repeated paths) land in errors(); the good entries are kept either way.
    static Manifest loadFolder(const std::string& folder);
    // Adds the entries of one file's text; used by loadFolder and by tests.
    void addText(std::string_view text, std::string_view fileName);

    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<Entry>& entries() const { return entries_; }
    // Null when the path is not listed.
    const Entry* find(std::string_view path) const;

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> byPath_;
    std::vector<std::string> errors_;
};

} // namespace assets
