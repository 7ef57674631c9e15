// Readers of the three remote documents: the version file, the configuration and the
// cross-promotion list. Their text comes from the network or the store and may be anything;
// each reader ends with a result and never throws.
#pragma once

#include <string>
#include <vector>

#include "services/AppConfigData.h"
#include "services/CustomCBData.h"

class AppConfigParser {
public:
    enum class VersionResult {
        Failed,    // empty, not JSON, or a null root: worth a retry
        NoVersion, // read, but no "ver" string in it
        Version,   // "ver" found
    };

    // The version file: an object whose "ver" is a string.
    static VersionResult parseVersion(const std::string& text, std::string& version);
    // The configuration: the members of its "ads" object that have their accepted type are
    // written into data. False (data untouched) for an empty text, a parse error, a null root or
    // a missing or null "ads".
    static bool parseAppConfig(const std::string& text, AppConfigData& data);
    // The list: one entry per element of the root array, in order. False (out untouched) unless
    // the root is an array with at least one element.
    static bool parseCustomCBConfig(const std::string& text, std::vector<CustomCBData>& out);
};
