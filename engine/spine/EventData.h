// A named event of the skeleton file with the default values its keys start from.
#pragma once

#include <string>

namespace engine::spine {

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

} // namespace engine::spine
