// A node showing a rectangle of a texture. Its content size is the rectangle's size; picture
// rectangles are handed in design units (points) and kept in pixels, pixels = points x the
// director's content scale factor, so a whole picture's content size is its pixel size divided
// by that factor. Factories return null (with a log line) when the picture is missing.
// The sprite remembers which file its current picture came from, for tests.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    Sprite() = default;
    // An empty sprite: no texture, content size zero.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    // The whole picture of `file`: rectangle and content size follow it. A missing file logs
    // and leaves the sprite as it was.
    virtual void setTexture(const std::string& file);
    // Another texture under the same rectangle.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

    // In points; a rectangle larger than the texture tiles it when the texture repeats.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    // In points.
    Rect getTextureRect() const;
    const Rect& getTextureRectInPixels() const { return rectInPixels_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Where the picture's stored part lies in the sprite's own space, in points: the whole
    // content box, or for a trimmed frame the part of its untrimmed box it covers (mirrored in
    // that box when the sprite is flipped).
    Rect getPictureRect() const;

    virtual void setSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; a miss logs and changes nothing.
    virtual void setSpriteFrame(const std::string& name);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    // A new frame describing what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The resource name the current picture was loaded by (as given), or, for a texture made
    // elsewhere, the texture's full path; empty when the sprite shows nothing from a file.
    const std::string& getFileName() const { return fileName_; }
    // The frame-cache name, when the picture came from one.
    const std::string& getSpriteFrameName() const { return frameName_; }
    // Whether the picture came from `file` (the name as given, or a full path ending in it).
    bool isShowingFile(const std::string& file) const;

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;

protected:
    void setTextureOnly(Texture2D* texture);
    void setRectInPixels(const Rect& rect, bool rotated, const Size& untrimmedPixels);

private:
    Texture2D* texture_ = nullptr;
    Rect rectInPixels_;
    bool rectRotated_ = false;
    Vec2 offsetInPixels_;  // of the trimmed picture's centre from the untrimmed centre
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::string fileName_;
    std::string frameName_;
};

} // namespace engine
