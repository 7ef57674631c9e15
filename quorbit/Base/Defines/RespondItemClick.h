// The server's acknowledgement of an "app/click" upload; it carries nothing but success.
#pragma once

#include <string>

#include "quorbit/Base/Defines/RespondItem.h"

namespace quorbit {

class RespondItemClick final : public RespondItem {
public:
    // An empty body is an acceptance; otherwise the body must parse, must not be null and must not
    // carry "err" (reported with the event "RespondItemClick").
    bool deserialize(const std::string& body) override;
};

} // namespace quorbit
