// The home-screen shortcut offer. Launch and every return to the foreground ask for it
// automatically, the shortcut button on demand; each asking counts, and an automatic one opens
// the dialog only on every fifth count. Nothing is counted or shown while a dialog is up or once
// the shortcut exists. The dialog hangs, raised above everything, under the overlay root that
// survives scene changes. Game thread only.
#pragma once

#include "ui/promo/RMAddShortcutLayerDelegate.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}

class RMAddShortcutLayer;

class RMAddShortcut : public engine::Ref, public RMAddShortcutLayerDelegate {
public:
    static constexpr const char* kResumeCountKey = "UDK_RESUME_APP_NUM";
    static constexpr const char* kHasShortcutKey = "UDK_HAS_8822W_SHORTCUT";

    // Never destroyed.
    static RMAddShortcut* getInstance();

    // Counts the request and, when due, opens the dialog at the next frame.
    void showDialog(bool manual);
    // Builds the dialog and attaches it under the overlay root.
    void _showDialog(float dt);
    bool hasShortcut() const;
    // Marks the shortcut as made.
    void turnoffShortcut();
    void onRemoveDialog() override;
    // Raises a node and everything below it above every other drawing.
    static void visitNode(engine::Node* node);

    bool isDialogShown() const { return m_host != nullptr; }
    RMAddShortcutLayer* getDialog() const { return m_dialog; }
    // Forgets a dialog without touching the tree (the tree it hung in is gone: tests, restart).
    void resetForTesting();

private:
    RMAddShortcut() = default;

    engine::RefPtr<engine::Node> m_host;  // held while a dialog is shown
    RMAddShortcutLayer* m_dialog = nullptr;
};
