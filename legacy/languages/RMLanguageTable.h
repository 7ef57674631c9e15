// The reader of a localisation table file: entries "key" = "value"; one after another, anything
// without a double quote between them. An entry runs from its first double quote to the next
// semicolon (or the end of the text) and is split at double quotes: the first piece is the key,
// the second is skipped (the equals sign), the third is the value. A later entry of the same key
// replaces the earlier one. Entries of any length are read whole.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace RMSupports {

struct RMLanguageTableReport {
    size_t stored = 0;   // entries that gave a key a value
    size_t dropped = 0;  // entries with a body but without a key or a value
};

// Reads `text` into `table`. Every dropped entry is logged with `fileName` and its number.
RMLanguageTableReport readLanguageTable(std::string_view text, std::map<std::string, std::string>& table,
                                        const std::string& fileName);

} // namespace RMSupports
