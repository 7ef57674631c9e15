// The bodies of the fuzz targets of the line-based readers: the headless program's script and
// the resource manifest. Shared by the libFuzzer programs and by the test that replays the seed
// corpora in every build. Each takes any bytes; what a reader accepts must keep the promises
// of its header (checked here; a broken promise aborts).
#pragma once

#include <cstddef>
#include <cstdint>

namespace text_fuzz {

// A headless script (host/HeadlessScript.h).
void fuzzScript(const uint8_t* data, size_t size);
// One resource manifest file (tools/manifest/ManifestParser.h).
void fuzzManifest(const uint8_t* data, size_t size);

} // namespace text_fuzz
