#include "story/navigation/LQT_Element.h"

#include "ui/SpriteFromFile.h"

LQT_Element* LQT_Element::spriteWithFileName(const std::string& fileName) {
    return createSpriteFromFile<LQT_Element>(fileName);
}
