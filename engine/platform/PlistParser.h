// Reads XML property lists (the Apple plist format) into engine values: dict -> ValueMap,
// array -> ValueVector, string/date/data -> string (data keeps its base64 text),
// integer -> integer, real -> double, true/false -> bool.
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace engine {

class PlistParser {
public:
    // Parses the document's single top-level element into `root`. On failure returns false,
    // leaves `root` null and says why in `error`; nothing partial is returned.
    static bool parse(const char* data, size_t size, Value& root, std::string& error);
};

} // namespace engine
