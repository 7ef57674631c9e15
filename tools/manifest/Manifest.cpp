#include "tools/manifest/Manifest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/manifest/ManifestParser.h"

namespace assets {

Manifest Manifest::loadFolder(const std::string& folder) {
    Manifest manifest;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        if (item.is_regular_file() && item.path().extension() == ".txt") files.push_back(item.path());
    }
    if (ec) {
        manifest.errors_.push_back(folder + ": cannot read the folder: " + ec.message());
        return manifest;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            manifest.errors_.push_back(file.filename().string() + ": cannot read the file");
            continue;
        }
        manifest.addText(text.str(), file.filename().string());
    }
    return manifest;
}

void Manifest::addText(std::string_view text, std::string_view fileName) {
    ParseResult parsed = parseManifest(text, fileName);
    errors_.insert(errors_.end(), parsed.errors.begin(), parsed.errors.end());
    for (Entry& entry : parsed.entries) {
        auto [it, added] = byPath_.emplace(entry.path, entries_.size());
        if (!added) {
            errors_.push_back(entry.origin + ": '" + entry.path + "' is already listed at " +
                              entries_[it->second].origin);
            continue;
        }
        entries_.push_back(std::move(entry));
    }
}

const Entry* Manifest::find(std::string_view path) const {
    auto it = byPath_.find(std::string(path));
    return it == byPath_.end() ? nullptr : &entries_[it->second];
}

} // namespace assets
