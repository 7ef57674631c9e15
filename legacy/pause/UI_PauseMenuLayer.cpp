/*
 * Assembles a framed menu and connects its three buttons to the click methods. The back button
 * sits in the frame's own menu, and the two choices sit in a second menu that is laid out as a
 * column on the board. Sharing is the one action with a later step: the screen picture is saved
 * first, and its completion callback opens the share sheet.
 */
#include "legacy/pause/UI_PauseMenuLayer.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "legacy/coins/DialogFrame.h"
#include "services/GameSharedService.h"
#include "services/PXSharers.h"
#include "ui/RMUtilities.h"

using namespace engine;

UI_PauseMenuLayer* UI_PauseMenuLayer::create(UI_PauseMenuDelegate* delegate) { return engine::createWithInit<UI_PauseMenuLayer>(&UI_PauseMenuLayer::initWithDelegate, delegate); }

bool UI_PauseMenuLayer::initWithDelegate(UI_PauseMenuDelegate* delegate) {
    if (!Layer::init()) return false;
    delegate_ = delegate;
    coindialog::Frame frame;
    // After this succeeds, the code below uses the frame's board and menu without further checks,
    // so everything that depends on them has to stay after it.
    if (!coindialog::buildFrame(this, "ui_tk_mbk.png", frame)) return false;
    modal_ = frame.modal;
    Sprite* board = frame.board;
    const float bw = board->getContentSize().width;

    frame.menu->setAnchorPoint(Vec2(0, 0));
    coindialog::addButton(frame.menu, "ui_gban_1.png", "ui_gban_2.png", Vec2(535, 627),
                          [this](Ref* sender) { goBack(sender); });
    // The choices need a menu of their own, because the column layout below places all items of
    // its menu and would move the back button as well.
    Menu* choices = Menu::create();
    if (!choices) return false;
    // The empty position is only a placeholder, replaced by the column layout.
    coindialog::addButton(choices, "ui_tk_home_1.png", "ui_tk_home_2.png", Vec2(),
                          [this](Ref* sender) { clickHomeCallback(sender); });
    coindialog::addButton(choices, "ui_tk_share_1.png", "ui_tk_share_2.png", Vec2(),
                          [this](Ref* sender) { clickShareCallback(sender); });
    // This has to follow both addButton calls, since it arranges the items the menu holds at that
    // moment.
    choices->alignItemsVerticallyWithPadding(10);
    // The menu becomes a child of the board, so the position is in board coordinates and half the
    // board's width centres the column.
    choices->setPosition(bw / 2, 310);
    board->addChild(choices, 1);
    return true;
}

void UI_PauseMenuLayer::goBack(Ref*) { coindialog::close(this); }

void UI_PauseMenuLayer::clickHomeCallback(Ref*) { AudioEngine::getInstance()->playEffect(coindialog::kClickSound); }

void UI_PauseMenuLayer::clickShareCallback(Ref*) {
    AudioEngine::getInstance()->playEffect(coindialog::kClickSound);
    // The callback captures nothing, so it does not depend on the menu still being there when the
    // picture is ready.
    RMUtilities::saveScreenToFile("screen.png", &GameSharedService::getGameInstance()->getShareNodes(),
                                  [](const std::string& path) {
                                      // A picture that could not be written is not offered.
                                      if (path.empty()) {
                                          log("UI_PauseMenuLayer: screen.png could not be written; nothing shared");
                                          return;
                                      }
                                      PXSharers::showNativeShareUI("", path.c_str());
                                  });
}
