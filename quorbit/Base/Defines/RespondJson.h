// The reading steps that the six answer readers share: parsing with its reports, the server's
// "err" member, and the "apps" array whose elements the item readers decode one by one.
#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/pointer.h>

#include "quorbit/Base/Defines/Error.h"
#include "quorbit/Base/Defines/QBJsonWriter.h"

namespace quorbit {

class RespondJson {
public:
    // Parses the body (up to its first NUL) and tests the root and "/err"; false after the report
    // (JsonError for a text that does not parse or a null root, ServerReturnError for "err").
    static bool open(const std::string& body, rapidjson::Document& document, const char* recordName);

    // "/time_interval" minutes as seconds, held at the int range.
    static int minutesToSeconds(int minutes);

    // Empties `apps` and fills it from "/apps": each element written back as JSON and decoded by
    // a new item; `stamp` gives an accepted item the record's own value (frame or close button).
    // False with a report when "/apps" is missing or not an array; false without one when every
    // element was rejected; true for an empty array.
    template <class Item, class Stamp>
    static bool readApps(const rapidjson::Document& document, std::vector<Item>& apps, const char* recordName,
                         Stamp stamp) {
        apps.clear();
        const rapidjson::Value* list = rapidjson::Pointer("/apps").Get(document);
        if (!list) {
            Error::handleError(Error::JsonError, recordName, "Deserialize Error: \"/apps\" is not found");
            return false;
        }
        if (!list->IsArray()) {
            Error::handleError(Error::JsonError, recordName, "Deserialize Error: \"/apps\" value is not array");
            return false;
        }
        if (list->Empty()) return true;
        for (const auto& element : list->GetArray()) {
            Item item;
            if (!item.deserialize(QBJsonWriter::write(element))) continue;
            stamp(item);
            apps.push_back(item);
        }
        return !apps.empty();
    }
};

} // namespace quorbit
