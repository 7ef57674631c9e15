// What the last run wrote: output path -> fingerprint of what it was made from. Kept in the
// output folder so an unchanged entry is skipped and a dropped one is deleted.
#pragma once

#include <string>
#include <unordered_map>

namespace assetgen {

using GenerationState = std::unordered_map<std::string, std::string>;

// A missing or unreadable file is an empty state (everything is made again).
GenerationState loadState(const std::string& file);
// Writes a new file and renames it over the old one; false on failure.
bool saveState(const std::string& file, const GenerationState& state);

} // namespace assetgen
