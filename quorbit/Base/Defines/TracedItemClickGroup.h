// The body of "app/click": a bare JSON array of click events in list order.
#pragma once

#include <string>
#include <vector>

#include "quorbit/Base/Defines/Serializable.h"
#include "quorbit/Base/Defines/TracedItemClickSingle.h"

namespace quorbit {

class TracedItemClickGroup final : public Serializable {
public:
    // [event, event, ...]; an empty list gives [].
    std::string serialize() const override;

    virtual const std::vector<TracedItemClickSingle>& getItems() const { return _items; }
    virtual void setItems(const std::vector<TracedItemClickSingle>& items) { _items = items; }

private:
    std::vector<TracedItemClickSingle> _items;
};

} // namespace quorbit
