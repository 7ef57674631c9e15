#include "EngineFuzzTargets.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "engine/platform/Base64.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistParser.h"
#include "engine/platform/UserDefaultFile.h"
#include "engine/render/Image.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Inflate.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystemConfig.h"
#include "engine/scene/ParticleSystemQuad.h"

using namespace engine;

namespace engine_fuzz {

namespace {

// A promise broken: say which, then abort so libFuzzer keeps the input.
void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// Parsers log every refusal; thousands of inputs a second would drown the fuzzer's own output.
void quiet() {
    static const bool once = [] {
        setLogSink([](const LogLine&) {});
        return true;
    }();
    (void)once;
}

std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Asks a value for everything a reader of a plist may ask, all the way down.
void touch(const Value& value, int depth) {
    require(depth <= 300, "plist deeper than the parser allows");
    (void)value.asInt();
    (void)value.asInt64();
    (void)value.asFloat();
    (void)value.asDouble();
    (void)value.asBool();
    (void)value.asString();
    const ValueVector& vector = value.asValueVector();
    const ValueMap& map = value.asValueMap();
    require(vector.empty() || value.getType() == Value::Type::VECTOR, "non-array with elements");
    require(map.empty() || value.getType() == Value::Type::MAP, "non-dictionary with keys");
    for (const Value& element : vector) touch(element, depth + 1);
    for (const auto& [key, element] : map) touch(element, depth + 1);
}

// A small in-memory picture for the sheets' frames; the cache never sees a file.
Texture2D* sheetTexture() {
    static Texture2D* texture = [] {
        auto* t = new Texture2D();
        std::vector<uint8_t> rgba(64 * 32 * 4, 0xff);
        t->initWithData(rgba.data(), 64, 32);
        return t;
    }();
    return texture;
}

// The bytes as one zlib (15 window bits) or gzip (15 + 16) stream.
std::string deflated(const std::string& bytes, int windowBits) {
    z_stream zs{};
    require(deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) == Z_OK,
            "zlib would not start deflating");
    std::string out(deflateBound(&zs, uLong(bytes.size())) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    require(deflate(&zs, Z_FINISH) == Z_STREAM_END, "zlib would not deflate");
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

} // namespace

void fuzzPlist(const uint8_t* data, size_t size) {
    quiet();
    Value root(42);
    std::string error;
    const bool ok = PlistParser::parse(reinterpret_cast<const char*>(data), size, root, error);
    if (!ok) {
        require(root.isNull(), "a refused plist left a partial result");
        require(!error.empty(), "a refused plist gave no reason");
        return;
    }
    touch(root, 0);
    // Copies are deep and independent of the original.
    Value copy = root;
    touch(copy, 0);
    Value moved = std::move(copy);
    touch(moved, 0);
}

void fuzzSpriteSheet(const uint8_t* data, size_t size) {
    quiet();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    const ValueMap sheet = FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), size);
    if (cache->addSpriteFramesWithDictionary(sheet, sheetTexture())) {
        // Every frame the sheet names, and every alias, resolves or is refused with a log line.
        std::vector<std::string> names;
        auto frames = sheet.find("frames");
        if (frames != sheet.end()) {
            for (const auto& [name, entry] : frames->second.asValueMap()) {
                names.push_back(name);
                const ValueMap& fields = entry.asValueMap();
                if (auto aliases = fields.find("aliases"); aliases != fields.end())
                    for (const Value& alias : aliases->second.asValueVector()) names.push_back(alias.asString());
            }
        }
        for (const std::string& name : names) {
            if (SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
                require(frame->getTexture() == sheetTexture(), "frame lost its texture");
                SpriteFrame* copy = frame->clone();
                require(copy != nullptr, "frame would not copy");
            }
        }
        // Removal by name, alias or not, then of the rest; the same sheet then reads again.
        for (size_t i = 0; i < names.size(); i += 2) cache->removeSpriteFrameByName(names[i]);
        cache->addSpriteFramesWithDictionary(sheet, sheetTexture());
    }
    cache->removeSpriteFrames();
    require(cache->getSpriteFrameCount() == 0, "frames left after removal");
    AutoreleasePool::current().clear();
}

void fuzzBMFont(const uint8_t* data, size_t size) {
    quiet();
    std::unique_ptr<BMFontConfiguration> font = BMFontConfiguration::parse(text(data, size), "/fuzz/fonts/font.fnt");
    if (!font) return;
    require(font->getLineHeight() > 0, "accepted font has no line height");
    require(!font->getPagePaths().empty() && font->glyphCount() > 0, "accepted font has no page or no glyph");
    // Every glyph an ordinary string could ask for sits on a page that has a picture.
    for (uint32_t id = 0; id < 0x3000; ++id) {
        const BMFontGlyph* g = font->glyph(id);
        if (!g) continue;
        require(g->id == id, "glyph under the wrong id");
        require(g->width >= 0 && g->height >= 0 && g->x >= 0 && g->y >= 0, "glyph with a negative rectangle");
        require(g->page >= 0 && size_t(g->page) < font->getPagePaths().size(), "glyph on no page");
        require(!font->getPagePaths()[size_t(g->page)].empty(), "glyph on a page without a picture");
        (void)font->kerning(id, 'A');
        (void)font->kerning('A', id);
    }
}

void fuzzParticle(const uint8_t* data, size_t size) {
    quiet();
    static const bool seeded = [] {
        Random::instance().seed(1);
        return true;
    }();
    (void)seeded;
    const ValueMap description = FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), size);
    if (description.empty()) return;
    ParticleSystemConfig config = ParticleSystemConfig::fromValueMap(description, "/fuzz/particles/");
    require(config.maxParticles >= 0, "negative particle count");
    // The named picture would be looked for on disk, which is not what is fuzzed here; the
    // inline one is decoded (base64, inflate, picture) as a game would.
    config.textureFileName.clear();
    if (ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(config)) {
        require(system->getTexture() != nullptr, "emitter without a picture");
        for (int frame = 0; frame < 4; ++frame) system->update(1.0f / 60);
    }
    AutoreleasePool::current().clear();
    TextureCache::getInstance()->removeAllTextures();
}

void fuzzBase64(const uint8_t* data, size_t size) {
    const std::string input = text(data, size);
    std::string bytes;
    if (Base64::decode(input, bytes)) {
        size_t packed = 0, pad = 0;
        for (char c : input) {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            ++packed;
            if (c == '=') ++pad;
        }
        require(packed % 4 == 0 && pad <= 2, "accepted a bad length or padding");
        require(bytes.size() == packed / 4 * 3 - pad, "decoded length does not match the text");
        std::string again;
        require(Base64::decode(Base64::encode(bytes), again) && again == bytes, "decoded bytes do not round-trip");
    } else {
        require(bytes.empty(), "a refused text left bytes");
    }
    // Any bytes survive the trip through text.
    const std::string encoded = Base64::encode(input);
    require(encoded.size() == (input.size() + 2) / 3 * 4, "encoded length");
    std::string decoded;
    require(Base64::decode(encoded, decoded) && decoded == input, "bytes do not round-trip");
}

void fuzzInflate(const uint8_t* data, size_t size) {
    const std::string input = text(data, size);
    // As a stream, under a small bound so a bomb is refused quickly.
    constexpr size_t kLimit = 1 << 20;
    std::string out;
    if (inflateData(input, out, kLimit)) require(out.size() <= kLimit, "inflated past the bound");
    else require(out.empty(), "a refused stream left bytes");

    // As data: what zlib deflates, with either header, inflates back to the same bytes.
    for (const int windowBits : {15, 15 + 16}) {
        const std::string packed = deflated(input, windowBits);
        std::string back;
        require(inflateData(packed, back) && back == input, "deflated bytes do not round-trip");
        // Cut short, the stream is refused.
        const size_t cut = size % packed.size();
        std::string cutBack(1, '?');
        require(!inflateData(packed.substr(0, cut), cutBack) && cutBack.empty(), "a truncated stream was accepted");
        // Above the bound, refused.
        if (size > 0) require(!inflateData(packed, back, size - 1), "inflated past a bound");
    }
}

void fuzzStore(const uint8_t* data, size_t size) {
    quiet();
    ValueMap values;
    const UserDefaultFile::Parse parsed = UserDefaultFile::parse(text(data, size), values);
    if (parsed == UserDefaultFile::Parse::Unreadable) require(values.empty(), "a refused store gave values");
    // What was read is written back, and that text reads whole as the same values.
    const std::string written = UserDefaultFile::serialize(values);
    ValueMap again;
    require(UserDefaultFile::parse(written, again) == UserDefaultFile::Parse::Whole, "a written store does not read whole");
    require(again.size() == values.size(), "a written store lost or gained keys");
    // Key by key (the map has no order): the same kind and the same text.
    for (const auto& [key, value] : values) {
        auto found = again.find(key);
        require(found != again.end(), "a written key did not read back");
        require(UserDefaultFile::serialize({{key, value}}) == UserDefaultFile::serialize({{key, found->second}}),
                "a written value does not read back the same");
    }
}

void fuzzImage(const uint8_t* data, size_t size) {
    quiet();
    Image image;
    PictureHeader header;
    const bool known = PictureHeader::read(data, size, header);
    if (!image.initWithImageData(data, size)) {
        require(image.getDataLen() == 0, "a refused picture left pixels");
        return;
    }
    require(known, "a picture of another format was decoded");
    require(image.getWidth() > 0 && image.getHeight() > 0, "a decoded picture without pixels");
    require(image.getWidth() <= Image::kMaxSide && image.getHeight() <= Image::kMaxSide, "a side over the bound");
    require(image.getDataLen() == size_t(image.getWidth()) * size_t(image.getHeight()) * 4, "pixel bytes and size disagree");
}

} // namespace engine_fuzz
