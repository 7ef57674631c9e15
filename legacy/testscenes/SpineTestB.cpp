/*
 * Shows one skeleton and a row of buttons that pick its looping animation. init builds both, and
 * each button carries its index in kStrokes as its tag, which is all menuChangeClothesCallback
 * needs to find the animation to play. The skeleton may fail to load: the buttons are still made,
 * and the callback then does nothing.
 */
#include "legacy/testscenes/SpineTestB.h"

#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "legacy/testscenes/SpineTestListeners.h"

using namespace engine;
using engine::spine::SkeletonAnimation;

// A row's index is the button's tag and its place in the menu, so reordering rows reorders the
// buttons. The count 4 is repeated in init's loop and in the callback's range check; change all
// three together.
const SpineTestB::Stroke SpineTestB::kStrokes[4] = {
    {"\xe8\x87\xaa\xe7\x94\xb1\xe6\xb3\xb3", "swim_ziyouyong"},  // 自由泳
    {"\xe8\x9b\x99\xe6\xb3\xb3", "swim_wayong"},                  // 蛙泳
    {"\xe4\xbb\xb0\xe6\xb3\xb3", "swim_yangyong"},                // 仰泳
    {"\xe8\x9d\xb6\xe6\xb3\xb3", "swim_dieyong"},                 // 蝶泳
};

Scene* SpineTestB::createScene() {
    Scene* scene = Scene::create();
    if (SpineTestB* layer = create()) scene->addChild(layer);
    return scene;
}

SpineTestB* SpineTestB::create() { return engine::createWithInit<SpineTestB>(); }

bool SpineTestB::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    skeletonNode = SkeletonAnimation::createWithFile("Skeletal_animation/swim/skeleton.json",
                                                     "Skeletal_animation/swim/swim.atlas", 1);
    if (skeletonNode) {
        installSpineTestListeners(skeletonNode);
        // The skin is set before the first pose, so the animation's attachments are looked up in
        // it.
        skeletonNode->setSkin("rw1");
        skeletonNode->setAnimation(0, "yongyi_0_normal", true);
        skeletonNode->update(0);  // the first drawn frame already shows the first pose
        skeletonNode->scheduleUpdate();
        skeletonNode->setPosition(Vec2(win.width / 2, 300));
        addChild(skeletonNode);
    }

    std::vector<MenuItem*> items;
    for (int i = 0; i < 4; ++i) {
        Label* label = Label::createWithSystemFont(kStrokes[i].label, "", 32);
        MenuItemLabel* item = MenuItemLabel::create(label, [this](Ref* sender) { menuChangeClothesCallback(sender); });
        item->setTag(i);
        items.push_back(item);
    }
    Menu* menu = Menu::createWithArray(items);
    menu->alignItemsHorizontallyWithPadding(20);
    menu->setPosition(Vec2(win.width * 0.5f, win.height - 140));
    addChild(menu, 1);
    return true;
}

void SpineTestB::menuChangeClothesCallback(Ref* sender) {
    if (!skeletonNode) return;
    // Back to the setup pose first, since bones and slots the next animation has no keys for would
    // otherwise keep what the last one left. A sender that is no Node gives tag -1: the pose is
    // reset but no new animation is set.
    skeletonNode->setToSetupPose();
    const Node* node = dynamic_cast<Node*>(sender);
    const int tag = node ? node->getTag() : -1;
    if (tag >= 0 && tag < 4) skeletonNode->setAnimation(0, kStrokes[tag].animation, true);
}
