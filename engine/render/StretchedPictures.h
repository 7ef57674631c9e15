// The pictures of one texture stretched to the sizes they are drawn at, for SDL's software
// renderer. That renderer draws a scaled copy by stretching the texture rectangle into a scratch
// picture of the output size and then blending the scratch picture; making the same stretched
// picture once and keeping it while it is drawn turns every later draw into a plain blend of the
// same pixels. Owned by the renderer's entry for the texture; game thread only.
#pragma once

#include <cstddef>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

class StretchedPictures {
public:
    StretchedPictures() = default;
    ~StretchedPictures();
    StretchedPictures(StretchedPictures&& other) noexcept;
    StretchedPictures& operator=(StretchedPictures&& other) noexcept;
    StretchedPictures(const StretchedPictures&) = delete;
    StretchedPictures& operator=(const StretchedPictures&) = delete;

    // `src` of `texture` (inside it) stretched to width x height as SDL stretches it (linear),
    // in the texture's pixel format; made on first use. Null when it cannot be made.
    SDL_Texture* get(SDL_Renderer* renderer, const Texture2D& texture, const SDL_Rect& src, int width, int height);
    // Frees the pictures no one asked for since the last call.
    void dropUnused();
    // Frees them all (the texture's pixels changed).
    void clear();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        int srcX, srcY, srcW, srcH;
        int width, height;
        SDL_Texture* picture;
        bool used;
    };
    std::vector<Entry> entries_;
};

} // namespace engine
