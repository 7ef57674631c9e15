/*
 * Builds one stack item from a picture id, loading the picture as a child of an otherwise empty
 * sprite.
 */
#include "minigames/games/sorting/SortActor.h"

#include <string>

#include "minigames/framework/MiniGameUtil.h"

using namespace engine;

SortActor* SortActor::create(int nameId) { return engine::createWithInit<SortActor>(&SortActor::initWithNameId, nameId); }

bool SortActor::initWithNameId(int nameId) {
    if (!Sprite::init()) return false;
    const std::string file = "d" + std::to_string(nameId) + ".png";
    picture_ = Sprite::create(MiniGameUtil::getSortingPath(file.c_str()));
    // The failure reaches SortInitOneActor() as a null actor, which it leaves out of the stack.
    if (!picture_) return false;
    nameId_ = nameId;
    picture_->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(picture_);
    return true;
}
