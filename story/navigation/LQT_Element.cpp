#include "story/navigation/LQT_Element.h"

LQT_Element* LQT_Element::spriteWithFileName(const std::string& fileName) {
    auto* element = new LQT_Element();
    if (!element->initWithFile(fileName)) {
        delete element;
        return nullptr;
    }
    element->autorelease();
    return element;
}
