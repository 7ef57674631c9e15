#include "quorbit/Base/Defines/RespondJson.h"

#include <limits>

#include "quorbit/Base/Defines/QBSerialize.h"

namespace quorbit {

bool RespondJson::open(const std::string& body, rapidjson::Document& document, const char* recordName) {
    if (!QBSerialize::parse(body, document, recordName)) return false;
    const rapidjson::Value* err = rapidjson::Pointer("/err").Get(document);
    if (err) {
        Error::handleError(Error::ServerReturnError, recordName, err->IsString() ? err->GetString() : "Undefine");
        return false;
    }
    return true;
}

int RespondJson::minutesToSeconds(int minutes) {
    // The server's number is untrusted: 60 times a large int would overflow.
    const long long seconds = static_cast<long long>(minutes) * 60;
    if (seconds > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (seconds < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

} // namespace quorbit
