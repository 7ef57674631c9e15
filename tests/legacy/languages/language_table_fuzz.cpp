// Fuzz target of the localisation table reader: any text ends in a table whose every key and
// value is a non-empty run of bytes without a double quote, values without a semicolon either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "legacy/languages/RMLanguageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const engine::LogLine&) {}), true);
    (void)quiet;
    std::map<std::string, std::string> table;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RMSupports::RMLanguageTableReport report = RMSupports::readLanguageTable(text, table, "fuzz.txt");
    if (table.size() > report.stored) std::abort();
    for (const auto& [key, value] : table) {
        if (key.empty() || value.empty()) std::abort();
        if (key.find('"') != std::string::npos || value.find('"') != std::string::npos) std::abort();
        if (value.find(';') != std::string::npos || key.find(';') != std::string::npos) std::abort();
        if (text.find(key) == std::string_view::npos || text.find(value) == std::string_view::npos) std::abort();
    }
    return 0;
}
