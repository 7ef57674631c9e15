// Text between native UTF-8 and Java strings. JNI's own UTF functions speak modified UTF-8, which
// writes characters outside the basic plane as two 3-byte surrogates; these go through UTF-16
// (NewString / GetStringChars) so an emoji arrives as the 4 bytes it is.
#pragma once

#include <jni.h>

#include <string>

namespace engine {

// Invalid UTF-8 (a bad lead byte, a cut sequence, an overlong or surrogate form) becomes U+FFFD
// per offending byte.
std::u16string utf8ToUtf16(const std::string& utf8);
// An unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(const std::u16string& utf16);

// A new local Java string with the text; null when the VM is out of memory (the error is pending).
jstring newJavaString(JNIEnv* env, const std::string& utf8);
// The Java string's text; a null string (or no environment) gives "".
std::string javaStringToUtf8(JNIEnv* env, jstring text);

} // namespace engine
