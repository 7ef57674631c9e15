// RMSupports::RMLanguages: the fixed texts of the device's language. One table of key and value
// pairs is read from "jp.txt" when the device is set to Japanese and from "en.txt" otherwise
// (format in RMLanguageTable.h); a lookup gives the value, or the key itself when the table has
// none. One instance per process, made and loaded on the first call. Game thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace RMSupports {

class RMLanguages {
public:
    static RMLanguages* curLanguages();

    RMLanguages();
    virtual ~RMLanguages() = default;
    RMLanguages(const RMLanguages&) = delete;
    RMLanguages& operator=(const RMLanguages&) = delete;

    // Asks the engine for the current language, keeps it and reads its table into the map
    // (a missing or empty file leaves the map as it is).
    void initCurLanguage();
    // Empties the map and loads again, so a change of the device language takes effect.
    void resetCurrentLanguage();
    // The value of `key`; `key` itself when there is none or it is empty.
    const char* valueForString(const char* key) const;

    // The table's file for an engine language code.
    static const char* fileForLanguage(int32_t language);
    int32_t getLanguage() const { return language_; }
    size_t size() const { return table_.size(); }

private:
    int32_t language_ = 0;
    std::map<std::string, std::string> table_;
};

} // namespace RMSupports
