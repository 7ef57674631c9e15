// The pictures and sounds the program asked the resource tree for and did not find there, each
// name once, in the order first asked. The texture cache and the audio engine note a relative
// name that no search path holds; an absolute path (a file of the writable folder, such as a
// downloaded picture) is not a resource and is never noted. Lookups that only test whether a
// file is there (FileUtils) note nothing, so a fallback the game takes on purpose stays quiet.
// A headless run lists them at its end and fails, so a broken tree cannot pass a scripted check.
// Safe from any thread.
#pragma once

#include <string>
#include <vector>

namespace engine {

class MissingResources {
public:
    // Records `name` when it is a resource name (relative); "picture" or "sound" says what it was.
    static void note(const char* kind, const std::string& name);
    // "picture NAME" / "sound NAME", each once, first asked first.
    static std::vector<std::string> names();
    static void clear();
};

} // namespace engine
