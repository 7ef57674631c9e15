/*
 * Builds a grid cell and clears its picture pointer on destruction.
 */
#include "minigames/games/finddiff/Picture.h"

Picture* Picture::create() { return engine::createWithInit<Picture>(); }

Picture::~Picture() { pictureSprite = nullptr; }
