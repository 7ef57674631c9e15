#include "engine/scene/RenderTexture.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

uint8_t channel(float v) { return uint8_t(std::lround(clampf(v, 0.f, 1.f) * 255.f)); }

bool acceptableName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == ".." || (part.empty() && slash != std::string::npos)) return false;
        if (slash == std::string::npos) return !part.empty();
        start = slash + 1;
    }
    return false;
}

// Keeps a node alive for as long as queued work that uses it exists, run or dropped.
struct Keep {
    explicit Keep(Ref* r) : ref(r) { ref->retain(); }
    ~Keep() { ref->release(); }
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;
    Ref* ref;
};

} // namespace

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() {
    if (sprite_) sprite_->release();
    if (texture_) texture_->release();
}

RenderTexture* RenderTexture::create(float width, float height) {
    auto* rt = new RenderTexture();
    if (!rt->initWithSize(width, height)) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::initWithSize(float width, float height) {
    if (!init()) return false;
    const float w = std::trunc(width), h = std::trunc(height);
    if (!(w >= 1) || !(h >= 1)) {
        log("RenderTexture: refused size %gx%g", width, height);
        return false;
    }
    const float f = Director::getInstance()->getContentScaleFactor();
    units_ = Size(w, h);
    pixelsWide_ = std::max(1, int(std::lround(w * f)));
    pixelsHigh_ = std::max(1, int(std::lround(h * f)));
    texture_ = new Texture2D();
    std::vector<uint8_t> clearPixels(size_t(pixelsWide_) * size_t(pixelsHigh_) * 4, 0);
    if (!texture_->initWithData(clearPixels.data(), pixelsWide_, pixelsHigh_)) return false;
    sprite_ = Sprite::createWithTexture(texture_);
    if (!sprite_) return false;
    sprite_->retain();
    addChild(sprite_);
    return true;
}

void RenderTexture::queue(std::function<void()> work) {
    auto keep = std::make_shared<Keep>(this);
    Director::getInstance()->runAfterDraw([keep, work = std::move(work)] { work(); });
}

void RenderTexture::begin() {
    if (open_) log("RenderTexture: begin() while drawing; the earlier nodes are kept");
    else open_ = std::make_unique<Pass>();
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    open_->clear = true;
    open_->clearColor = Color4B(channel(r), channel(g), channel(b), channel(a));
}

void RenderTexture::visitNode(Node* node) {
    if (!open_) {
        log("RenderTexture: visitNode() outside begin()/end() is ignored");
        return;
    }
    open_->nodes.pushBack(node);
}

void RenderTexture::visitNodes(const std::vector<Node*>& nodes) {
    for (Node* n : nodes) visitNode(n);
}

void RenderTexture::end() {
    if (!open_) {
        log("RenderTexture: end() without begin()");
        return;
    }
    std::shared_ptr<Pass> pass(open_.release());
    queue([this, pass] { runPass(*pass); });
}

void RenderTexture::clear(float r, float g, float b, float a) {
    auto pass = std::make_shared<Pass>();
    pass->clear = true;
    pass->clearColor = Color4B(channel(r), channel(g), channel(b), channel(a));
    queue([this, pass] { runPass(*pass); });
}

void RenderTexture::runPass(const Pass& pass) {
    if (!target_) {
        target_ = std::make_unique<SoftwareRenderer>(pixelsWide_, pixelsHigh_);
        if (!target_->isReady()) {
            log("RenderTexture: no drawing target");
            target_.reset();
            return;
        }
    }
    std::vector<uint8_t> current(texture_->getPixels(), texture_->getPixels() + size_t(pixelsWide_) * size_t(pixelsHigh_) * 4);
    target_->writePixels(current);
    if (pass.clear) target_->clear(pass.clearColor);
    // Units to pixels, origin bottom-left, as the screen maps them.
    SdlRenderer::Mapping m;
    m.scaleX = float(pixelsWide_) / units_.width;
    m.scaleY = float(pixelsHigh_) / units_.height;
    m.designHeight = units_.height;
    target_->setMapping(m);
    for (Node* node : pass.nodes) {
        const Node* parent = node->getParent();
        node->visit(target_.get(), parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY, 0);
    }
    target_->render();
    target_->endFrame();
    std::vector<uint8_t> drawn = target_->readPixels();
    if (drawn.size() == current.size()) texture_->initWithData(drawn.data(), pixelsWide_, pixelsHigh_);
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA, SaveCallback callback) {
    if (!acceptableName(fileName)) {
        log("RenderTexture: refused file name \"%s\"", fileName.c_str());
        return false;
    }
    const std::string full = FileUtils::getInstance()->getWritablePath() + fileName;
    queue([this, full, isRGBA, callback = std::move(callback)] { runSave(full, isRGBA, callback); });
    return true;
}

void RenderTexture::runSave(const std::string& fullPath, bool isRGBA, const SaveCallback& callback) {
    std::vector<uint8_t> px(texture_->getPixels(), texture_->getPixels() + size_t(pixelsWide_) * size_t(pixelsHigh_) * 4);
    if (!isRGBA)
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    Image image;
    bool ok = image.initWithRawData(px.data(), pixelsWide_, pixelsHigh_);
    const size_t slash = fullPath.rfind('/');
    if (ok && slash != std::string::npos) ok = FileUtils::getInstance()->createDirectory(fullPath.substr(0, slash));
    ok = ok && image.saveToFile(fullPath);
    if (!ok) log("RenderTexture: could not write \"%s\"", fullPath.c_str());
    if (callback) callback(this, ok ? fullPath : std::string());
}

} // namespace engine
