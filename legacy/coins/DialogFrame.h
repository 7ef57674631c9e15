// What every dialog of the older coin economy shares: the modal layer (self-dismiss off, so a tap
// outside the board closes nothing) with its dimmed backdrop, the board that pops in, the image
// buttons gathered in a menu on the board, the closing step, and the coin price label drawn with
// the "pgu_ui_szl_" digits. Game thread only.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "ui/KVImageLabelSpriteTypes.h"

namespace engine {
class Layer;
class LayerColor;
class Menu;
class MenuItemImage;
class Node;
class Ref;
class Sprite;
} // namespace engine

namespace RMUI {
class RMPopLayer;
}

class KVImageLabelSpriteFormated;

namespace coindialog {

// The sound of every closing step and of the dialogs' other buttons.
inline constexpr const char* kClickSound = "sub_button.mp3";
// The z-orders on the running scene of the dialogs one dialog opens.
inline constexpr int kShortageZ = 110;
inline constexpr int kToolShortageZ = 140;

struct Frame {
    RMUI::RMPopLayer* modal = nullptr;  // a child of the dialog
    engine::LayerColor* backdrop = nullptr;
    engine::Sprite* board = nullptr;    // a child of the modal layer
    engine::Menu* menu = nullptr;       // on the board at (0, 0); the buttons' menu
};

// The backdrop's size when a dialog does not give one: the window's.
engine::Size windowBackdrop();

// The frame's first steps alone: the modal layer (self-dismiss off) holding the black backdrop
// of `backdropSize` at (0, H - W x wh / ww) fading to 150 over `fadeTime`; `dialog` gets nothing
// yet. False (and a log line) when a layer cannot be made.
bool buildModal(Frame& frame, engine::Size backdropSize = windowBackdrop(), float fadeTime = 0.3f);

// Builds the frame on `dialog`: the modal layer, the black backdrop of `backdropSize` at
// (0, H - W x wh / ww) fading to 150 over `fadeTime`, the board `boardImage` at (0.5 W, 0.45 H)
// popping from 0.3 to 1.0 over 0.2 s, and an empty button menu on the board. False (and a log
// line) when the board picture or a layer cannot be made; the dialog's init then fails.
bool buildFrame(engine::Layer* dialog, const char* boardImage, Frame& frame,
                engine::Size backdropSize = windowBackdrop(), float fadeTime = 0.3f);

// A sprite of `image` at `pos` on `parent` (null and a log line when the picture is missing).
engine::Sprite* addPicture(engine::Node* parent, const char* image, engine::Vec2 pos);

// An image button in `menu` at `pos` (menu coordinates); null when the picture is missing.
engine::MenuItemImage* addButton(engine::Menu* menu, const char* normal, const char* pressed, engine::Vec2 pos,
                                 std::function<void(engine::Ref*)> callback);

// The title picture `image` centred across the top of `board`, its top edge at 580.
engine::Sprite* addTitle(engine::Sprite* board, const char* image);

// The two buttons of the single-price dialogs: "get" centred at the foot of the board and
// "close" at its top-right corner.
void addGetAndCloseButtons(const Frame& frame, std::function<void(engine::Ref*)> onGet,
                           std::function<void(engine::Ref*)> onClose);

// The closing step: the click sound, then the dialog leaves its parent with cleanup.
void close(engine::Node* dialog);

// Adds `dialog` to the running scene at `z` (nothing, with a log line, when there is none).
void openOnRunningScene(engine::Node* dialog, int z);

// The coins left after paying `price`: the difference, stopped at the 32-bit edge rather than
// wrapping (prices and coins have no bound of their own).
int coinsAfterPaying(int coins, int price);

// A counting digit label whose digit d is drawn with "pgu_ui_szl_<d + 1>.png"; null on failure.
KVImageLabelSpriteFormated* fontCoinsNumber(KVImageLabelSpriteFileType fileType,
                                            KVImageLabelSpriteTextAlignment alignment, unsigned maxLength,
                                            unsigned remainder);

// The price drawn with fontCoinsNumber on the board, its digits starting at the right edge of
// `coin`; null when there is no coin or no label.
KVImageLabelSpriteFormated* addPriceLabel(engine::Sprite* board, engine::Sprite* coin, int price);

} // namespace coindialog
