#include "legacy/DeveloperScenes.h"

#include "legacy/testscenes/HelloWorld.h"
#include "legacy/testscenes/HelloWorld2.h"
#include "legacy/testscenes/LabelTest.h"
#include "legacy/testscenes/SpineTestA.h"
#include "legacy/testscenes/SpineTestB.h"
#include "legacy/testscenes/SpineTestC.h"
#include "legacy/testscenes/SpineTestD.h"
#include "legacy/testscenes/SpineTestE.h"

const std::vector<DeveloperScene>& developerScenes() {
    static const std::vector<DeveloperScene> scenes = {
        {"HelloWorld", &HelloWorld::createScene, "a row of nine number buttons that do nothing"},
        {"HelloWorld2", &HelloWorld2::createScene, "a skeleton driven by the state table; the balloon hit test"},
        {"LabelTest", &LabelTest::createScene, "a bitmap-font clock in random colours; tilt samples logged"},
        {"SpineTestA", &SpineTestA::createScene, "walk, jump and run queued; a sprite on the gun; touch: bones, slow"},
        {"SpineTestB", &SpineTestB::createScene, "the swimmer's skin and four strokes from a row of buttons"},
        {"SpineTestC", &SpineTestC::createScene, "a looping hug; touch: bones, slow, a random dress"},
        {"SpineTestD", &SpineTestD::createScene, "a knob dragged along a track scrubs \"run\""},
        {"SpineTestE", &SpineTestE::createScene, "a crank turned counter-clockwise advances \"run\""},
    };
    return scenes;
}

const DeveloperScene* findDeveloperScene(const std::string& name) {
    for (const DeveloperScene& scene : developerScenes())
        if (name == scene.name) return &scene;
    return nullptr;
}
