// The body of "app/show": a bare JSON array of show events in list order.
#pragma once

#include <string>
#include <vector>

#include "quorbit/Base/Defines/Serializable.h"
#include "quorbit/Base/Defines/TracedItemShowSingle.h"

namespace quorbit {

class TracedItemShowGroup final : public Serializable {
public:
    // [event, event, ...]; an empty list gives [].
    std::string serialize() const override;

    virtual const std::vector<TracedItemShowSingle>& getItems() const { return _items; }
    virtual void setItems(const std::vector<TracedItemShowSingle>& items) { _items = items; }

private:
    std::vector<TracedItemShowSingle> _items;
};

} // namespace quorbit
