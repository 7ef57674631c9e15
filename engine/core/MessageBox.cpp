#include "engine/core/MessageBox.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
std::vector<MessageBoxCall>& record() {
    static std::vector<MessageBoxCall> calls;
    return calls;
}
std::function<void(const MessageBoxCall&)>& presenter() {
    static std::function<void(const MessageBoxCall&)> p;
    return p;
}
} // namespace

void MessageBox(const char* text, const char* title) {
    MessageBoxCall call{title ? title : "", text ? text : ""};
    log("MessageBox: %s: %s", call.title.c_str(), call.text.c_str());
    record().push_back(call);
    if (presenter()) presenter()(call);
}

const std::vector<MessageBoxCall>& MessageBoxRecord::calls() { return record(); }
void MessageBoxRecord::clear() { record().clear(); }
void MessageBoxRecord::setPresenter(std::function<void(const MessageBoxCall&)> p) { presenter() = std::move(p); }

} // namespace engine
