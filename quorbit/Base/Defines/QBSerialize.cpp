#include "quorbit/Base/Defines/QBSerialize.h"

#include <rapidjson/error/en.h>

#include "quorbit/Base/Defines/Error.h"
#include "quorbit/Base/Defines/StringUtil.h"

namespace quorbit {

bool QBSerialize::parse(const std::string& text, rapidjson::Document& document, const char* recordName) {
    // The iterative parser gives the same results as the recursive one without using the
    // thread's stack, so no nesting depth in a body can overflow it.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    if (document.HasParseError()) {
        Error::handleError(
            Error::JsonError, recordName,
            StringUtil::format("Deserialize Error: %s", rapidjson::GetParseError_En(document.GetParseError())));
        return false;
    }
    if (document.IsNull()) {
        Error::handleError(Error::JsonError, recordName, "Deserialize Error: json result is null.");
        return false;
    }
    return true;
}

std::string QBSerialize::finish(bool ok, const std::string& text, const char* recordName) {
    if (ok) return text;
    Error::handleError(Error::JsonError, recordName, "Serialize Error");
    return std::string();
}

} // namespace quorbit
