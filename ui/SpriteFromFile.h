// A sprite of class T made from a picture through engine::createWithInit: null when the picture
// cannot be loaded. (Sprite's init from a file is overloaded, so it is named here once.)
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

template <typename T>
T* createSpriteFromFile(const std::string& file) {
    using FromFile = bool (engine::Sprite::*)(const std::string&);
    return engine::createWithInit<T>(static_cast<FromFile>(&engine::Sprite::initWithFile), file);
}
