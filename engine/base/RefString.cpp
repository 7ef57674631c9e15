#include "engine/base/RefString.h"

#include <cstdarg>

#include "engine/base/Log.h"

namespace engine {

RefString* RefString::create(const std::string& text) {
    auto* string = new RefString(text);
    string->autorelease();
    return string;
}

RefString* RefString::create(const char* text) { return create(std::string(text ? text : "")); }

RefString* RefString::createWithFormat(const char* format, ...) {
    if (!format) return create(std::string());
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return create(text);
}

} // namespace engine
