// The text of the key-value store's file:
//   <userDefault><entry key="K" type="int" value="3"/>...</userDefault>
// Types are bool, int, float, double and string. A key or string value XML cannot carry
// (control characters, "\r", NUL) is written base64 in `key64` / `value64` instead.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

class UserDefaultFile {
public:
    enum class Parse {
        Whole,      // every entry was understood
        Partial,    // the document is sound but some entries were not understood (skipped)
        Unreadable, // not XML, or not a store document: nothing was taken
    };
    // Fills `values` with what the text holds (it is cleared first).
    static Parse parse(const std::string& text, ValueMap& values);
    // The file's text for these values; values of other kinds (maps, vectors) are left out.
    static std::string serialize(const ValueMap& values);
};

} // namespace engine
