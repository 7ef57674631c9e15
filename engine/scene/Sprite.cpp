#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
float contentScale() { return Director::getInstance()->getContentScaleFactor(); }

Rect pointsToPixels(const Rect& r) {
    const float f = contentScale();
    return Rect(r.origin.x * f, r.origin.y * f, r.size.width * f, r.size.height * f);
}

Rect wholeTextureInPoints(Texture2D* texture) {
    const Size px = texture->getContentSizeInPixels();
    const float f = contentScale();
    return Rect(0, 0, px.width / f, px.height / f);
}

bool endsWithPath(const std::string& path, const std::string& name) {
    if (name.empty() || path.size() < name.size()) return false;
    if (path == name) return true;
    return path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
           path[path.size() - name.size() - 1] == '/';
}

template <typename Init>
Sprite* make(Init init) {
    auto* s = new Sprite();
    if (init(s)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}
} // namespace

Sprite* Sprite::create() { return make([](Sprite* s) { return s->init(); }); }
Sprite* Sprite::create(const std::string& file) { return make([&](Sprite* s) { return s->initWithFile(file); }); }
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithFile(file, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return make([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;  // the cache said why
    if (!initWithTexture(texture)) return false;
    fileName_ = file;
    return true;
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    if (!initWithTexture(texture, rect)) return false;
    fileName_ = file;
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite: no texture");
        return false;
    }
    return initWithTexture(texture, wholeTextureInPoints(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        log("Sprite: no texture");
        return false;
    }
    if (!init()) return false;
    setTextureOnly(texture);
    setTextureRect(rect, rotated, rect.size);
    fileName_ = texture->getPath();
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) {
        log("Sprite: no sprite frame");
        return false;
    }
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named \"%s\"", name.c_str());
        return false;
    }
    if (!initWithSpriteFrame(frame)) return false;
    frameName_ = name;
    return true;
}

void Sprite::setTextureOnly(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Sprite: setTexture(\"%s\") kept the old picture", file.c_str());
        return;
    }
    setTextureOnly(texture);
    offsetInPixels_ = Vec2();
    Rect whole = wholeTextureInPoints(texture);
    setTextureRect(whole, false, whole.size);
    fileName_ = file;
    frameName_.clear();
}

void Sprite::setTexture(Texture2D* texture) {
    setTextureOnly(texture);
    fileName_ = texture ? texture->getPath() : std::string();
    frameName_.clear();
}

void Sprite::setRectInPixels(const Rect& rect, bool rotated, const Size& untrimmedPixels) {
    rectInPixels_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedPixels / contentScale());
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    const float f = contentScale();
    offsetInPixels_ = Vec2();
    setRectInPixels(pointsToPixels(rect), rotated, untrimmedSize * f);
}

Rect Sprite::getTextureRect() const {
    const float f = contentScale();
    const Rect& r = rectInPixels_;
    return Rect(r.origin.x / f, r.origin.y / f, r.size.width / f, r.size.height / f);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: setSpriteFrame(null) ignored");
        return;
    }
    RefGuard hold(frame);
    setTextureOnly(frame->getTexture());
    Size original = frame->getOriginalSize();
    if (original.width <= 0 || original.height <= 0) original = frame->getRect().size;
    setRectInPixels(frame->getRect(), frame->isRotated(), original);
    offsetInPixels_ = frame->getOffset();
    fileName_ = texture_ ? texture_->getPath() : std::string();
    frameName_.clear();
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named \"%s\"", name.c_str());
        return;
    }
    setSpriteFrame(frame);
    frameName_ = name;
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!texture_) return nullptr;
    return SpriteFrame::createWithTexture(texture_, rectInPixels_, rectRotated_, offsetInPixels_,
                                          getContentSize() * contentScale());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_ && frame->getRect() == rectInPixels_;
}

bool Sprite::isShowingFile(const std::string& file) const {
    if (file.empty()) return false;
    if (fileName_ == file || frameName_ == file) return true;
    if (endsWithPath(fileName_, file)) return true;
    return texture_ && endsWithPath(texture_->getPath(), file);
}

Rect Sprite::getPictureRect() const {
    const float f = contentScale();
    const Size rectPoints = rectInPixels_.size / f;
    const Size& content = getContentSize();
    // A trimmed frame sits inside its untrimmed box, moved by its offset; a mirrored sprite
    // mirrors the offset with the picture.
    const float dx = (flippedX_ ? -offsetInPixels_.x : offsetInPixels_.x) / f;
    const float dy = (flippedY_ ? -offsetInPixels_.y : offsetInPixels_.y) / f;
    return Rect((content.width - rectPoints.width) / 2 + dx, (content.height - rectPoints.height) / 2 + dy,
                rectPoints.width, rectPoints.height);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t) {
    if (!renderer || !texture_) return;
    const Rect picture = getPictureRect();
    const Vec2& at = picture.origin;
    const Size& rectPoints = picture.size;
    QuadCommand quad;
    quad.node = this;
    quad.texture = texture_;
    quad.textureRect = rectInPixels_;
    quad.rotated = rectRotated_;
    quad.flippedX = flippedX_;
    quad.flippedY = flippedY_;
    quad.corners[0] = nodeToWorld.apply(at);
    quad.corners[1] = nodeToWorld.apply(Vec2(at.x + rectPoints.width, at.y));
    quad.corners[2] = nodeToWorld.apply(Vec2(at.x, at.y + rectPoints.height));
    quad.corners[3] = nodeToWorld.apply(Vec2(at.x + rectPoints.width, at.y + rectPoints.height));
    const Color4B c(displayedColor_, displayedOpacity_);
    for (auto& corner : quad.colors) corner = c;
    quad.blend = blend_;
    renderer->addQuad(getGlobalZOrder(), quad);
}

} // namespace engine
