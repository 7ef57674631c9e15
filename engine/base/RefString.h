// A reference-counted text, for calls that hand out a C string living until the frame ends:
// the factory returns it with one deferred release, like every factory object, so its
// `getCString()` stays valid until the release pool drains (or as long as someone retains it).
// The text is immutable once made. Safe to use on any thread that owns it; the deferred
// release belongs to the game thread's pool.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class RefString : public Ref {
public:
    // A copy of `text` (null reads as empty), with its deferred release pending.
    static RefString* create(const std::string& text);
    static RefString* create(const char* text);
    // printf-style text, with its deferred release pending.
    static RefString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const char* getCString() const { return text_.c_str(); }
    const std::string& getString() const { return text_; }

private:
    explicit RefString(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

} // namespace engine
