#include "ui/RMKeyPadScence.h"

#include "services/PXJniBridge.h"

using namespace engine;

bool RMKeyPadScence::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    return true;
}

void RMKeyPadScence::onKeyPressed(EventKeyboard::KeyCode keyCode, Event*) {
    if (keyCode == EventKeyboard::KeyCode::KEY_BACK) showExitConfirmDlgJNI();
}
