// Fuzz target for everything the SDK decodes from outside: the server's six answer records, the
// promoted-app items inside them, and the stored show and click events. A body may be anything;
// every reader must end with a result and reports, never a crash or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>

#include "quorbit/Base/Defines/AppScreenItem.h"
#include "quorbit/Base/Defines/AppStickeeItem.h"
#include "quorbit/Base/Defines/RespondItemClick.h"
#include "quorbit/Base/Defines/RespondItemScreenCatch.h"
#include "quorbit/Base/Defines/RespondItemScreenStart.h"
#include "quorbit/Base/Defines/RespondItemShow.h"
#include "quorbit/Base/Defines/RespondItemStickeeCatch.h"
#include "quorbit/Base/Defines/RespondItemStickeeStart.h"
#include "quorbit/Base/Defines/TracedItemClickSingle.h"
#include "quorbit/Base/Defines/TracedItemShowSingle.h"
#include "quorbit/Platform/AndroidLog.h"

namespace {

template <class Record> void decode(const std::string& body) {
    Record record;
    record.setSuccess(record.deserialize(body));
}

template <class Item> void decodeItem(const std::string& text) {
    Item item;
    if (item.deserialize(text)) (void)item.serialize();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        quorbit::AndroidLog::setSink([](int, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string body(reinterpret_cast<const char*>(data), size);
    decode<quorbit::RespondItemScreenStart>(body);
    decode<quorbit::RespondItemStickeeStart>(body);
    decode<quorbit::RespondItemScreenCatch>(body);
    decode<quorbit::RespondItemStickeeCatch>(body);
    decode<quorbit::RespondItemShow>(body);
    decode<quorbit::RespondItemClick>(body);
    decodeItem<quorbit::AppScreenItem>(body);
    decodeItem<quorbit::AppStickeeItem>(body);
    decodeItem<quorbit::TracedItemShowSingle>(body);
    decodeItem<quorbit::TracedItemClickSingle>(body);
    return 0;
}
