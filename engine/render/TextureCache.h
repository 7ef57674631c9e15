// Pictures loaded once: a texture is decoded the first time its file is asked for and kept,
// keyed by its full path, until removed. Game thread only.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Texture2D.h"

namespace engine {

class Image;

class TextureCache {
public:
    static TextureCache* getInstance();

    // A resource name or absolute path. The cache owns the texture (retain it to keep it past
    // a removal). Null and one log line when the file is missing or does not decode; a
    // failure is not remembered, so a file that appears later loads.
    Texture2D* addImage(const std::string& file);
    // A picture made in memory, cached under `key`; an existing texture of that key wins.
    Texture2D* addImage(Image* image, const std::string& key);

    // By the name it was added with (resolved through the search paths) or its full path.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    size_t getTextureCount() const { return textures_.size(); }

    ~TextureCache();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& file) const;

    std::unordered_map<std::string, Texture2D*> textures_;
};

} // namespace engine
