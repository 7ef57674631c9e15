// The screenshot: the given nodes drawn into a window-sized render texture and saved as a PNG.
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/RenderTexture.h"
#include "ui/RMUtilities.h"

using namespace engine;

namespace {

// Reports a failure after the caller has returned, as a success would come.
void reportFailureLater(RMUtilities::SaveCallback callback) {
    if (!callback) return;
    Director::getInstance()->runAfterDraw([callback = std::move(callback)] { callback(std::string()); });
}

} // namespace

void RMUtilities::saveScreenToFile(const char* fileName, const RefVector<Node>* nodes, SaveCallback callback) {
    const Size win = Director::getInstance()->getWinSize();
    RenderTexture* target = RenderTexture::create(static_cast<float>(static_cast<int>(win.width)),
                                                  static_cast<float>(static_cast<int>(win.height)));
    if (!target) {
        log("RMUtilities: no picture of %gx%g for the screenshot", win.width, win.height);
        reportFailureLater(std::move(callback));
        return;
    }
    // The picture must outlive this frame's release pool: the save runs after the draw. The
    // reference goes when the save's work is done with, run or dropped.
    target->retain();
    std::shared_ptr<RenderTexture> keep(target, [](RenderTexture* t) { t->release(); });

    target->begin();
    if (nodes)
        for (Node* node : *nodes) target->visitNode(node);
    target->end();

    auto done = [keep, callback](RenderTexture*, const std::string& fullPath) {
        if (callback) callback(fullPath);
    };
    if (!fileName || !target->saveToFile(fileName, true, done)) reportFailureLater(std::move(callback));
}
