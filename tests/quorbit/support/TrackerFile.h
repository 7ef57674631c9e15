// Reading and seeding "trackers.db" from outside the SDK, through a connection of its own: what an
// earlier run left behind, and what the SDK's store holds now.
#pragma once

#include <string>
#include <vector>

namespace quorbit::testing {

struct TrackerRow {
    int key = 0;
    int type = 0;   // 0 show, 1 click
    int status = 0; // 0 sending, 1 waiting
    std::string value;
};

class TrackerFile {
public:
    explicit TrackerFile(std::string path) : _path(std::move(path)) {}

    // Every row in key order; empty when the file or the table is missing.
    std::vector<TrackerRow> rows() const;
    std::size_t count(int type, int status) const;
    // Creates the table when missing and appends rows of one type and status, one per value.
    void seed(int type, int status, const std::vector<std::string>& values) const;
    // Runs SQL text as it is; false when it fails.
    bool exec(const std::string& sql) const;

    // The JSON text the SDK stores for a show or click of `target`.
    static std::string showValue(const std::string& target);
    static std::string clickValue(const std::string& target);

private:
    std::string _path;
};

} // namespace quorbit::testing
