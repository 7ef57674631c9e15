// Layout and path helpers of the mini-game screens. Static functions only, game thread only.
//
// Scaling: the window and kMiniGameSizeDevice are the same design size, so a layer laid out
// for kMiniGameSizeDevice gets scale 1 and lands on the window's edges; a layer laid out for
// another size is fitted inside the window (the smaller ratio) and pinned to the named edge.
//
// Paths: each asset-path function returns "MiniGames/<folder>/<file>" as a C string owned by
// an engine::RefString with its deferred release pending, so it is valid until the current
// frame ends: use it at once, or copy it. A null file name reads as "".
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Layer;
class Node;
class Touch;
} // namespace engine

class MiniGameUtil {
public:
    MiniGameUtil() = delete;

    // The uniform scale at which a thing of `size` covers the window (the larger ratio).
    static float calculateFillScaleTimes(const engine::Size& size);
    // The uniform scale at which a thing of `size` fits inside the window (the smaller ratio).
    // A size with a zero or negative side gives 1.
    static float calculateFitScaleTimes(const engine::Size& size);

    // Anchor (0, 0), scale = fit scale of `size`, position on the named part of the window.
    static void scaleLayerToMiddleBottom(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToMiddleTop(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToLeftTop(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToRightTop(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToLeftbottom(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToRightbottom(engine::Node* layer, const engine::Size& size);

    // Where one touch of the set (the first) falls in `node`'s space; (0, 0) for an empty set.
    static engine::Vec2 getLocationByTouchesInNode(const std::vector<engine::Touch*>& touches, engine::Node* node);
    static std::string convertIntToString(int value);

    // Always false on Android.
    static bool isIpad();
    static bool shouldShowHighRetinaImages();
    static bool isPhoneRetina();

    static const char* getUICommonPath(const char* file);
    static const char* getFindDiffPath(const char* file);
    static const char* getSortingPath(const char* file);
    static const char* getJumpPath(const char* file);
    static const char* getBirdFlyPath(const char* file);
    static const char* getBreakOutPath(const char* file);
    static const char* getFishingPath(const char* file);
    static const char* getGetThingPath(const char* file);
    static const char* getCardMemoryPath(const char* file);
    static const char* getWhackBooPath(const char* file);
    static const char* getGetJumpLadderPath(const char* file);
};
