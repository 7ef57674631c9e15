// Reads the text of one manifest file. One entry a line:
//
//     path | size | kind [arguments]
//
// `size` is WxH in design units (both even, so half is whole pixels) or "-". Kinds:
//     picture <rect|round|ellipse|diamond> <#rrggbb[aa]>   size required; .png, .jpg or .jpeg
//     sound [seconds]                                   size "-"; 0.2 s when not given
//     copy [source]                                     a hand-made file; source defaults to path
// Blank lines and lines whose first non-blank character is '#' are ignored. Fields are trimmed,
// so a path keeps its inner spaces but not leading or trailing ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/manifest/ManifestEntry.h"

namespace assets {

struct ParseResult {
    std::vector<Entry> entries;
    std::vector<std::string> errors;  // "file:line: what is wrong", one per bad line
    bool ok() const { return errors.empty(); }
};

// `fileName` only names the file in origins and messages.
ParseResult parseManifest(std::string_view text, std::string_view fileName);

} // namespace assets
