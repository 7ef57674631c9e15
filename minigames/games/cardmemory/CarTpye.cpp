/*
 * Makes a blank slot that its user must retain to keep.
 */
#include "minigames/games/cardmemory/CarTpye.h"

CarTpye* CarTpye::create() {
    auto* slot = new CarTpye();
    slot->autorelease();
    return slot;
}
