/*
 * Turns JSON text into a version string, a set of ad settings or a list of entries. Each public
 * reader parses into its own local document, so calls share nothing, and strings are copied out
 * before that document is destroyed. The small read helpers look a member up and write the field
 * only when the type fits. Otherwise the field keeps what it held, so the caller's defaults are
 * the fallback.
 */
#include "services/AppConfigParser.h"

#include <rapidjson/document.h>

#include <limits>

namespace {

using Value = rapidjson::Value;

// Iterative parsing: a deeply nested document costs heap, never the stack. The length is given,
// so a NUL inside the text is a parse error rather than an early end.
bool parse(const std::string& text, rapidjson::Document& document) {
    if (text.empty()) return false;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    // The text "null" parses without an error but holds nothing to read, so it counts as a
    // failure. Other roots, such as 5 or "x", pass here and are dealt with by member() or the
    // array test.
    return !document.HasParseError() && !document.IsNull();
}

// Members exist on objects only.
const Value* member(const Value& object, const char* name) {
    // FindMember asserts that it is called on an object, so a root or list element of another type
    // must be answered before it.
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// A double beyond float's range becomes the infinity of its sign, without an undefined
// conversion.
float toFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // The largest float is about 3.4e38: 1e39 becomes infinity here, while 3e38 reaches the cast
    // below.
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

void readBool(const Value& object, const char* name, bool& field) {
    const Value* v = member(object, name);
    if (v && v->IsBool()) field = v->GetBool();
}

// Any number, integer or not.
void readNumber(const Value& object, const char* name, float& field) {
    const Value* v = member(object, name);
    if (v && v->IsNumber()) field = toFloat(v->GetDouble());
}

// Integers only: a number written with a decimal point leaves the field.
void readInt(const Value& object, const char* name, int& field) {
    const Value* v = member(object, name);
    // IsInt also fails for whole numbers outside the 32-bit range, so 3000000000 leaves the field
    // just as 2.0 does.
    if (v && v->IsInt()) field = v->GetInt();
}

// Whole numbers only, although the field is a float: 30 is stored as 30.0f, while 30.5 leaves the
// field as it was.
void readIntAsFloat(const Value& object, const char* name, float& field) {
    const Value* v = member(object, name);
    if (v && v->IsInt()) field = static_cast<float>(v->GetInt());
}

void readString(const Value& object, const char* name, std::string& field) {
    const Value* v = member(object, name);
    // The length is passed along so that a string with an escaped NUL inside is copied whole
    // instead of ending there.
    if (v && v->IsString()) field.assign(v->GetString(), v->GetStringLength());
}

} // namespace

AppConfigParser::VersionResult AppConfigParser::parseVersion(const std::string& text, std::string& version) {
    rapidjson::Document document;
    if (!parse(text, document)) return VersionResult::Failed;
    const Value* ver = member(document, "ver");
    // A root that is no object lands here too, because member() answers null for it. An empty
    // "ver" string still counts as found.
    if (!ver || !ver->IsString()) return VersionResult::NoVersion;
    version.assign(ver->GetString(), ver->GetStringLength());
    return VersionResult::Version;
}

bool AppConfigParser::parseAppConfig(const std::string& text, AppConfigData& data) {
    rapidjson::Document document;
    if (!parse(text, document)) return false;
    const Value* ads = member(document, "ads");
    // An "ads" of another type, such as 5, passes: the reads below find no members, the fields
    // keep their values and the data is still marked valid.
    if (!ads || ads->IsNull()) return false;
    readBool(*ads, "stickee", data.stickee);
    readBool(*ads, "friendGame", data.friendGame);
    readNumber(*ads, "friendGameRate", data.friendGameRate);
    readBool(*ads, "moreGame", data.moreGame);
    readBool(*ads, "ratingPage", data.ratingPage);
    readNumber(*ads, "showCBRateMiniGame", data.showCBRateMiniGame);
    readNumber(*ads, "showCBRateGame", data.showCBRateGame);
    readIntAsFloat(*ads, "HBannerShowTime", data.HBannerShowTime);
    readString(*ads, "ccbVersion", data.ccbVersion);
    data.valid = true;
    return true;
}

bool AppConfigParser::parseCustomCBConfig(const std::string& text, std::vector<CustomCBData>& out) {
    rapidjson::Document document;
    // The order matters: Empty() may only be asked of an array, so IsArray() has to come first.
    if (!parse(text, document) || !document.IsArray() || document.Empty()) return false;
    std::vector<CustomCBData> entries;
    entries.reserve(document.Size());
    for (const Value& element : document.GetArray()) {
        // A fresh entry for each element, so members that are absent keep their defaults and
        // nothing carries over from the element before. An element that is no object becomes an
        // entry with id -1.
        CustomCBData entry;
        readInt(element, "id", entry.id);
        readString(element, "name", entry.name);
        readString(element, "description", entry.description);
        readInt(element, "weight", entry.weight);
        readString(element, "bundleId", entry.bundleId);
        readString(element, "imageURL", entry.imageURL);
        readString(element, "storeURL", entry.storeURL);
        entries.push_back(std::move(entry));
    }
    out = std::move(entries);
    return true;
}
