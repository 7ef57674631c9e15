/*
 * Fills a map from a table's text in one forward pass. Each round cuts out one entry's body, has
 * piecesOf split it at the double quotes and stores the first and third piece. The pieces are
 * views into the caller's text, and strings are made only for a pair that goes into the map.
 */
#include "legacy/languages/RMLanguageTable.h"

#include <vector>

#include "engine/base/Log.h"

namespace RMSupports {

namespace {

// The pieces of an entry body between double quotes, empty pieces left out.
std::vector<std::string_view> piecesOf(std::string_view body) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= body.size()) {
        size_t quote = body.find('"', start);
        if (quote == std::string_view::npos) quote = body.size();
        if (quote > start) pieces.push_back(body.substr(start, quote - start));
        start = quote + 1;
    }
    return pieces;
}

} // namespace

RMLanguageTableReport readLanguageTable(std::string_view text, std::map<std::string, std::string>& table,
                                        const std::string& fileName) {
    RMLanguageTableReport report;
    size_t at = 0;
    size_t entry = 0;
    while (at < text.size()) {
        const size_t quote = text.find('"', at);
        if (quote == std::string_view::npos) break;
        size_t end = text.find(';', quote + 1);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view body = text.substr(quote + 1, end - quote - 1);
        at = end + 1;
        ++entry;
        // A double quote directly before a semicolon takes an entry number but counts as neither
        // stored nor dropped.
        if (body.empty()) continue;
        const std::vector<std::string_view> pieces = piecesOf(body);
        // Since empty pieces are left out, "k" = ""; yields only k and the equals sign, so an
        // empty value is dropped too.
        if (pieces.size() < 3) {
            ++report.dropped;
            engine::log("RMLanguages: %s: entry %zu has no key or no value, skipped", fileName.c_str(), entry);
            continue;
        }
        table[std::string(pieces[0])] = std::string(pieces[2]);
        ++report.stored;
    }
    return report;
}

} // namespace RMSupports
