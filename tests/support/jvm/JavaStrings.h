// UTF-8 <-> Java string conversions for the test kit, written independently of the engine's so
// that the engine's conversions are checked against a second implementation. Both directions go
// through UTF-16 (NewString / GetStringChars), never through JNI's modified UTF-8.
#pragma once

#include <jni.h>

#include <optional>
#include <string>

namespace testkit {

// A new local Java string; invalid UTF-8 bytes become U+FFFD.
jstring newJavaString(JNIEnv* env, const std::string& utf8);
// The text of a Java string; nullopt for null.
std::optional<std::string> javaStringText(JNIEnv* env, jstring text);

std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const std::u16string& utf16);

} // namespace testkit
