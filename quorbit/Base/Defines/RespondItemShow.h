// The server's acknowledgement of an "app/show" upload; it carries nothing but success.
#pragma once

#include <string>

#include "quorbit/Base/Defines/RespondItem.h"

namespace quorbit {

class RespondItemShow final : public RespondItem {
public:
    // An empty body is an acceptance; otherwise the body must parse, must not be null and must not
    // carry "err" (reported with the event "RespondItemShow").
    bool deserialize(const std::string& body) override;
};

} // namespace quorbit
