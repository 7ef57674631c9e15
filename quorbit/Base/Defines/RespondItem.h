// The base of the server's answer records. `success` says whether the answer arrived and
// decoded: the endpoint that made the record stores the reader's result in it.
#pragma once

#include "quorbit/Base/Defines/Serializable.h"

namespace quorbit {

class RespondItem : public Serializable {
public:
    virtual bool getSuccess() const { return _success; }
    virtual void setSuccess(bool success) { _success = success; }

protected:
    RespondItem() = default;
    RespondItem(const RespondItem&) = default;
    RespondItem& operator=(const RespondItem&) = default;
    ~RespondItem() = default;

private:
    bool _success = false;
};

} // namespace quorbit
