// The system message box. Every call is recorded (tests read the record) and logged; the
// desktop window installs a presenter that shows it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct MessageBoxCall {
    std::string title;
    std::string text;
};

void MessageBox(const char* text, const char* title);

class MessageBoxRecord {
public:
    static const std::vector<MessageBoxCall>& calls();
    static void clear();
    static void setPresenter(std::function<void(const MessageBoxCall&)> presenter);
};

} // namespace engine
