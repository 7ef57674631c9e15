// The SDK's one gateway to its promotion server: the four requests of the protocol as HTTP
// POSTs of a record's JSON to the base URL followed by "app/start", "app/catch", "app/show" or
// "app/click". Each operation returns at once; its callback runs later, exactly once, on the SDK
// main thread, with a fresh answer record of the endpoint's class whose getSuccess() says whether
// the answer arrived and decoded. No retries: the callers decide.
#pragma once

#include <functional>

#include "quorbit/Base/Defines/RespondItem.h"
#include "quorbit/Base/Defines/TracedItemClickGroup.h"
#include "quorbit/Base/Defines/TracedItemScreenCatch.h"
#include "quorbit/Base/Defines/TracedItemScreenStart.h"
#include "quorbit/Base/Defines/TracedItemShowGroup.h"
#include "quorbit/Base/Defines/TracedItemStickeeCatch.h"
#include "quorbit/Base/Defines/TracedItemStickeeStart.h"
#include "quorbit/Base/Singleton.h"

namespace quorbit {

class WebManager {
public:
    // Receives a RespondItemScreenStart, RespondItemStickeeStart, RespondItemScreenCatch,
    // RespondItemStickeeCatch, RespondItemShow or RespondItemClick, by endpoint.
    using Callback = std::function<void(const RespondItem&)>;

    static WebManager* getInstance() { return Singleton<WebManager>::getInstance(); }

    void sendScreenStartRequest(const TracedItemScreenStart& item, const Callback& callback);
    void sendStickeeStartRequest(const TracedItemStickeeStart& item, const Callback& callback);
    void sendScreenCatchRequest(const TracedItemScreenCatch& item, const Callback& callback);
    void sendStickeeCatchRequest(const TracedItemStickeeCatch& item, const Callback& callback);
    void sendShowRequest(const TracedItemShowGroup& item, const Callback& callback);
    void sendClickRequest(const TracedItemClickGroup& item, const Callback& callback);
};

} // namespace quorbit
