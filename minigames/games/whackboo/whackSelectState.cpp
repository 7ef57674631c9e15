#include "minigames/games/whackboo/whackSelectState.h"

whackSelectState* whackSelectState::create() {
    auto* state = new whackSelectState();
    state->autorelease();
    return state;
}

void whackSelectState::clear() {
    kind = kNone;
    taken = false;
}
