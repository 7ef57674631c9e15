// What every record reader and writer shares: parsing a text with the report the SDK makes when
// it does not parse, and the report of a record that could not be written. Each report is in the
// domain JsonError with the record's class name as its event.
#pragma once

#include <string>

#include <rapidjson/document.h>

namespace quorbit {

class QBSerialize {
public:
    // Parses `text` (up to its first NUL; strict JSON, exactly one value, any nesting depth) into
    // `document`. A text that does not parse is reported as "Deserialize Error: <parser's
    // message>", a null root as "Deserialize Error: json result is null."; both give false.
    static bool parse(const std::string& text, rapidjson::Document& document, const char* recordName);

    // The writer's text when `ok`, else the empty string after the report "Serialize Error".
    static std::string finish(bool ok, const std::string& text, const char* recordName);
};

} // namespace quorbit
