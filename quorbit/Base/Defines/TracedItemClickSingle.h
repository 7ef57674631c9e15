// One click of a promoted app: an element of the "app/click" body and the text of one row of the
// tracking store.
#pragma once

#include "quorbit/Base/Defines/TracedEvent.h"

namespace quorbit {

class TracedItemClickSingle final : public TracedEvent {
public:
    TracedItemClickSingle() : TracedEvent("TracedItemClickSingle") {}
};

} // namespace quorbit
