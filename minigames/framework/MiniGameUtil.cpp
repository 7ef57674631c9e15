/*
 * Computes scales and corner positions that pin a layer to the window, and builds asset paths by
 * folder. The six scaleLayerTo functions share placeOn(), which takes its scale from
 * calculateFitScaleTimes(), and the path functions share pathIn(). Nothing is stored between
 * calls, so a layer placed earlier does not follow a later change of window size.
 */
#include "minigames/framework/MiniGameUtil.h"

#include "engine/base/RefString.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/scene/Node.h"
#include "ui/RMUtilities.h"

using namespace engine;

namespace {

enum class Edge { MIDDLE_BOTTOM, MIDDLE_TOP, LEFT_TOP, RIGHT_TOP, LEFT_BOTTOM, RIGHT_BOTTOM };

// Positions are worked out from the scaled size, not the given one. In a 640 by 960 window a 320
// by 240 layer gets scale 2 and becomes 640 by 480, so MIDDLE_TOP puts it at (0, 480). A 320 by
// 960 layer keeps scale 1, and RIGHT_TOP puts it at (320, 0).
void placeOn(Edge edge, Node* layer, const Size& size) {
    if (!layer) return;
    const Size win = Director::getInstance()->getWinSize();
    const float s = MiniGameUtil::calculateFitScaleTimes(size);
    const float w = size.width * s;
    const float h = size.height * s;
    Vec2 position;
    switch (edge) {
    case Edge::MIDDLE_BOTTOM: position = Vec2(win.width / 2 - w / 2, 0); break;
    case Edge::MIDDLE_TOP: position = Vec2(win.width / 2 - w / 2, win.height - h); break;
    case Edge::LEFT_TOP: position = Vec2(0, win.height - h); break;
    case Edge::RIGHT_TOP: position = Vec2(win.width - w, win.height - h); break;
    case Edge::LEFT_BOTTOM: position = Vec2(0, 0); break;
    case Edge::RIGHT_BOTTOM: position = Vec2(win.width - w, 0); break;
    }
    // With the anchor in the bottom-left corner, the position names that corner and the scale
    // grows the layer up and to the right, as the sums above assume.
    layer->setAnchorPoint(Vec2(0, 0));
    layer->setPosition(position);
    layer->setScale(s);
}

// A null file is swapped for an empty string because %s must not be given a null pointer. The
// result then ends in the slash after the folder.
const char* pathIn(const char* folder, const char* file) {
    return RefString::createWithFormat("MiniGames/%s/%s", folder, file ? file : "")->getCString();
}

} // namespace

float MiniGameUtil::calculateFillScaleTimes(const Size& size) { return RMUtilities::calculateFillScaleTimes(size); }

float MiniGameUtil::calculateFitScaleTimes(const Size& size) {
    // Keeps a zero side out of the divisions below; placeOn() then leaves such a layer at scale 1.
    if (size.width <= 0 || size.height <= 0) return 1;
    const Size win = Director::getInstance()->getWinSize();
    const float sx = win.width / size.width;
    const float sy = win.height / size.height;
    // The smaller ratio keeps both sides inside: ratios of 2 and 4 give 2, while 4 would push the
    // width past the window.
    return sy > sx ? sx : sy;
}

void MiniGameUtil::scaleLayerToMiddleBottom(Node* layer, const Size& size) { placeOn(Edge::MIDDLE_BOTTOM, layer, size); }
void MiniGameUtil::scaleLayerToMiddleTop(Node* layer, const Size& size) { placeOn(Edge::MIDDLE_TOP, layer, size); }
void MiniGameUtil::scaleLayerToLeftTop(Node* layer, const Size& size) { placeOn(Edge::LEFT_TOP, layer, size); }
void MiniGameUtil::scaleLayerToRightTop(Node* layer, const Size& size) { placeOn(Edge::RIGHT_TOP, layer, size); }
void MiniGameUtil::scaleLayerToLeftbottom(Node* layer, const Size& size) { placeOn(Edge::LEFT_BOTTOM, layer, size); }
void MiniGameUtil::scaleLayerToRightbottom(Node* layer, const Size& size) { placeOn(Edge::RIGHT_BOTTOM, layer, size); }

// Only the first touch counts, and a null first touch is treated like an empty set. The (0, 0)
// answer cannot be told apart from a real touch at the node's origin.
Vec2 MiniGameUtil::getLocationByTouchesInNode(const std::vector<Touch*>& touches, Node* node) {
    if (touches.empty() || !touches.front()) return Vec2();
    return RMUtilities::getPointInParentNode(touches.front(), node);
}

std::string MiniGameUtil::convertIntToString(int value) { return std::to_string(value); }

bool MiniGameUtil::isIpad() { return RMUtilities::isIpad(); }

bool MiniGameUtil::shouldShowHighRetinaImages() { return RMUtilities::shouldShowHighRetinaImages(); }

// The height must be greater than 960, so a window of exactly 960 gives false.
bool MiniGameUtil::isPhoneRetina() {
    return Application::getInstance()->getTargetPlatform() == Application::Platform::OS_IPHONE &&
           Director::getInstance()->getWinSize().height > 960;
}

const char* MiniGameUtil::getUICommonPath(const char* file) { return pathIn("UICommon", file); }
const char* MiniGameUtil::getFindDiffPath(const char* file) { return pathIn("FindDifferences", file); }
const char* MiniGameUtil::getSortingPath(const char* file) { return pathIn("Sorting", file); }
const char* MiniGameUtil::getJumpPath(const char* file) { return pathIn("Jump", file); }
const char* MiniGameUtil::getBirdFlyPath(const char* file) { return pathIn("BirdFly", file); }
const char* MiniGameUtil::getBreakOutPath(const char* file) { return pathIn("BreakOut", file); }
const char* MiniGameUtil::getFishingPath(const char* file) { return pathIn("Fishing", file); }
const char* MiniGameUtil::getGetThingPath(const char* file) { return pathIn("GetThing", file); }
const char* MiniGameUtil::getCardMemoryPath(const char* file) { return pathIn("CardMemory", file); }
const char* MiniGameUtil::getWhackBooPath(const char* file) { return pathIn("WhackBoo", file); }
const char* MiniGameUtil::getGetJumpLadderPath(const char* file) { return pathIn("JumpLadder", file); }
