// Screen helpers the story screens share: where a touch falls in a node's coordinates, the
// platform tests that choose the image set, the GPU test of the display scene, the language,
// the screenshot to a file and the picture-glyph digit labels. Static operations only; game
// thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/core/Application.h"
#include "ui/KVImageLabelSpriteTypes.h"

namespace engine {
class Node;
class Touch;
} // namespace engine

class KVImageLabelSpriteFormated;

class RMUtilities {
public:
    RMUtilities() = delete;

    // The touch's view location in design coordinates, then in `node`'s own space (world
    // coordinates when there is no node).
    static engine::Vec2 getPointInParentNode(engine::Touch* touch, engine::Node* node);

    // False on Android, and on an iPhone whose view is at most 320 wide.
    static bool isShowHighRetinaImages();
    // iPad, or an iPhone wider than 320.
    static bool shouldShowHighRetinaImages();
    static bool isIpad();
    // Non-power-of-two and PVRTC textures both supported.
    static bool isGlVersionCorrect();
    // Always English: no screen depends on the device language.
    static engine::LanguageType getCurrentLanguage();
    // The scale at which a picture of `size` covers the whole window, proportions kept.
    static float calculateFillScaleTimes(const engine::Size& size);
    static std::string intToString(int value);

    // Called once with the full path of the written file, or with an empty path when the
    // picture could not be written.
    using SaveCallback = std::function<void(const std::string& path)>;
    // Draws `nodes` (in order, at their place in the scene; none when null) into a window-sized
    // picture and saves it as an RGBA PNG named `fileName` (relative, never leaving the
    // folder) in the writable directory; a later call with the same name overwrites it. The
    // drawing and the write happen with the current frame; the callback comes afterwards, on
    // the game thread, never before this returns.
    static void saveScreenToFile(const char* fileName, const engine::RefVector<engine::Node>* nodes,
                                 SaveCallback callback);

    // A counting digit label whose digits d are the pictures "ui_sz_<d>.png"; null on failure.
    static KVImageLabelSpriteFormated* font_gk_number(KVImageLabelSpriteFileType fileType,
                                                      KVImageLabelSpriteTextAlignment alignment,
                                                      unsigned maxLength, unsigned remainder);
};
