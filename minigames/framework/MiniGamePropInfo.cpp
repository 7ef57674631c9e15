/*
 * Hands out an autoreleased prop record; a caller that keeps it must retain it.
 */
#include "minigames/framework/MiniGamePropInfo.h"

MiniGamePropInfo* MiniGamePropInfo::create(const char* picName, const char* keyName) {
    auto* info = new MiniGamePropInfo(picName ? picName : "", keyName ? keyName : "");
    info->autorelease();
    return info;
}
