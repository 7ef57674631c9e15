// An off-screen RGBA picture that nodes are drawn into, and saved from as a PNG.
//
// Use: begin() (or beginWithClear), visitNode() for each node to draw, end(), then optionally
// saveToFile(). Drawing keeps what the picture holds (a new one is fully transparent) unless
// cleared. Nodes are drawn with their children at their current place in the scene (their
// parents' transforms apply) and are not changed. The drawing and the saving happen after the
// current frame's draw, on the game thread, in the order asked; the save's callback runs right
// after its file is written with the file's full path, or with an empty path when the write
// failed (a log line says why). The picture is width x height design units, and its pixels
// are those units times the content scale factor. Game thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"

namespace engine {

class SoftwareRenderer;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    using SaveCallback = std::function<void(RenderTexture*, const std::string& fullPath)>;

    // Width and height in design units, truncated to whole units; null when either is below 1.
    static RenderTexture* create(float width, float height);
    bool initWithSize(float width, float height);
    RenderTexture();
    ~RenderTexture() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Between begin() and end(): draw `node` (and its children) into the picture.
    void visitNode(Node* node);
    void visitNodes(const std::vector<Node*>& nodes);
    void end();
    // Clears to a colour (0..1 channels) after the passes asked before it.
    void clear(float r, float g, float b, float a);

    // Writes the picture into the writable directory under `fileName` (a relative name) as
    // PNG, with alpha when `isRGBA`. False at once for a name that is empty, absolute or goes
    // up a folder; otherwise the outcome comes through the callback.
    bool saveToFile(const std::string& fileName, bool isRGBA = true, SaveCallback callback = {});

    // The picture as a texture, and a sprite showing it (a child of this node, centred on it).
    Texture2D* getTexture() const { return texture_; }
    Sprite* getSprite() const { return sprite_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    const Size& getSizeInUnits() const { return units_; }

private:
    struct Pass {
        bool clear = false;
        Color4B clearColor;
        RefVector<Node> nodes;
    };
    void runPass(const Pass& pass);
    void runSave(const std::string& fullPath, bool isRGBA, const SaveCallback& callback);
    void queue(std::function<void()> work);

    Size units_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Texture2D* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    std::unique_ptr<SoftwareRenderer> target_;
    std::unique_ptr<Pass> open_;  // between begin() and end()
};

} // namespace engine
