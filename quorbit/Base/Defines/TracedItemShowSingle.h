// One show of a promoted app: an element of the "app/show" body and the text of one row of the
// tracking store.
#pragma once

#include "quorbit/Base/Defines/TracedEvent.h"

namespace quorbit {

class TracedItemShowSingle final : public TracedEvent {
public:
    TracedItemShowSingle() : TracedEvent("TracedItemShowSingle") {}
};

} // namespace quorbit
