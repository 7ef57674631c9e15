// Reads the text of an atlas: page sections (name, size, filter, repeat, pma) and region
// sections (xy/size/orig/offset or bounds/offsets, rotate, index). Keeps the first error.
#pragma once

#include <string>
#include <vector>

#include "engine/spine/AtlasPage.h"
#include "engine/spine/AtlasRegion.h"

namespace engine::spine {

class AtlasReader {
public:
    AtlasReader(std::vector<AtlasPage>& pages, std::vector<AtlasRegion>& regions, std::string folder)
        : pages_(pages), regions_(regions), folder_(std::move(folder)) {}

    // False on the first malformed line; error() then says which and why.
    bool read(const std::string& text);
    const std::string& error() const { return error_; }

private:
    struct PendingRegion {
        AtlasRegion region;
        bool hasPosition = false, hasSize = false, hasOrig = false;
    };

    bool fail(const std::string& why);
    bool readInts(const std::vector<std::string>& values, size_t count, int* out, const std::string& key);
    bool readLine(const std::string& line);
    bool pageProperty(const std::string& key, const std::vector<std::string>& values);
    bool regionProperty(const std::string& key, const std::vector<std::string>& values);
    bool finishRegion();

    std::vector<AtlasPage>& pages_;
    std::vector<AtlasRegion>& regions_;
    std::string folder_;
    std::string error_;
    int lineNumber_ = 0;
    bool inPage_ = false;
    bool havePending_ = false;
    PendingRegion pending_;
};

} // namespace engine::spine
