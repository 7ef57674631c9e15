#include "ui/RMUtilities.h"

#include <string>

#include "engine/core/Configuration.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Touch.h"
#include "engine/scene/Node.h"
#include "ui/KVImageLabelSpriteFormated.h"

using namespace engine;

Vec2 RMUtilities::getPointInParentNode(Touch* touch, Node* node) {
    const Vec2 gl = Director::getInstance()->convertToGL(touch->getLocationInView());
    return node ? node->convertToNodeSpace(gl) : gl;
}

namespace {

float viewFrameWidth() {
    GLView* view = Director::getInstance()->getOpenGLView();
    return view ? view->getFrameSize().width : 0;
}

} // namespace

bool RMUtilities::isShowHighRetinaImages() {
    switch (Application::getInstance()->getTargetPlatform()) {
    case Application::Platform::OS_ANDROID:
        return false;
    case Application::Platform::OS_IPHONE:
        return viewFrameWidth() > 320;
    default:
        return true;
    }
}

bool RMUtilities::shouldShowHighRetinaImages() {
    if (isIpad()) return true;
    return Application::getInstance()->getTargetPlatform() == Application::Platform::OS_IPHONE &&
           viewFrameWidth() > 320;
}

bool RMUtilities::isIpad() {
    return Application::getInstance()->getTargetPlatform() == Application::Platform::OS_IPAD;
}

bool RMUtilities::isGlVersionCorrect() {
    Configuration* config = Configuration::getInstance();
    return config->supportsNPOT() && config->supportsPVRTC();
}

LanguageType RMUtilities::getCurrentLanguage() { return LanguageType::ENGLISH; }

float RMUtilities::calculateFillScaleTimes(const Size& size) {
    const Size win = Director::getInstance()->getWinSize();
    const float sx = win.width / size.width;
    const float sy = win.height / size.height;
    return sx > sy ? sx : sy;
}

std::string RMUtilities::intToString(int value) { return std::to_string(value); }

KVImageLabelSpriteFormated* RMUtilities::font_gk_number(KVImageLabelSpriteFileType fileType,
                                                        KVImageLabelSpriteTextAlignment alignment,
                                                        unsigned maxLength, unsigned remainder) {
    KVImageLabelSpriteFormated* label = KVImageLabelSpriteFormated::create(fileType, alignment, maxLength, remainder);
    if (!label) return nullptr;
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string key = std::to_string(digit);
        label->mapTextWithImageName(key.c_str(), ("ui_sz_" + key + ".png").c_str());
    }
    return label;
}
