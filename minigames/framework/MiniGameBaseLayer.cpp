/*
 * Switches on key input and answers the back key; a derived init must call this one or no keys
 * arrive.
 */
#include "minigames/framework/MiniGameBaseLayer.h"

#include "services/PXJniBridge.h"

using namespace engine;

bool MiniGameBaseLayer::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    return true;
}

void MiniGameBaseLayer::onKeyPressed(EventKeyboard::KeyCode keyCode, Event*) {
    if (keyCode == EventKeyboard::KeyCode::KEY_BACK) showExitConfirmDlgJNI();
}
