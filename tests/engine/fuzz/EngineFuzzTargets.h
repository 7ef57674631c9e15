// The bodies of the engine's parser fuzz targets, shared by the libFuzzer programs and by the
// test that replays the seed corpora in every build. Each body takes any bytes; a parser must
// answer with a result or a refusal, never a crash, a leak or undefined behaviour, and what it
// accepts must keep the promises its header makes (checked here; a broken promise aborts).
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine_fuzz {

// XML property lists, and every conversion a reader of their values may ask for.
void fuzzPlist(const uint8_t* data, size_t size);
// A packed-sheet plist through the sprite-frame cache (frames, aliases, lookups, removal).
void fuzzSpriteSheet(const uint8_t* data, size_t size);
// AngelCode .fnt text.
void fuzzBMFont(const uint8_t* data, size_t size);
// A particle-designer plist: the description, its inline picture, and a few frames of the
// emitter it makes.
void fuzzParticle(const uint8_t* data, size_t size);
// Base64 text, and the bytes as data to round-trip.
void fuzzBase64(const uint8_t* data, size_t size);
// A zlib or gzip stream, and the bytes as data to round-trip through deflate.
void fuzzInflate(const uint8_t* data, size_t size);

// The key-value store's file text, and its round trip through writing.
void fuzzStore(const uint8_t* data, size_t size);
// Encoded picture bytes through the decoding wrapper (header check, PNG and JPEG decoders).
void fuzzImage(const uint8_t* data, size_t size);

} // namespace engine_fuzz
