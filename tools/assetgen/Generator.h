// Turns the manifest into the resource tree: placeholder pictures at half their design size,
// placeholder sounds, and copies of hand-made files. Outputs whose inputs did not change since
// the last run (same manifest line, same hand-made bytes, same generator and font) are kept;
// outputs of entries that left the manifest are deleted. Work is spread over several threads.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct Options {
    std::string manifestFolder;  // the "*.txt" manifest files
    std::string filesFolder;     // hand-made files, named by the copy entries' sources
    std::string outFolder;       // the resource root that is written
    std::string fontPath;        // the TrueType font names are written in
    std::string stampPath;       // touched after a run without errors; empty for none
    int threads = 0;             // 0: as many as the machine has, at most 8
};

struct Report {
    int made = 0;     // written this run
    int kept = 0;     // already current
    int removed = 0;  // deleted because their entry is gone
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

// The caller has run TTF_Init and IMG_Init(PNG | JPG).
Report generate(const Options& options);

} // namespace assetgen
