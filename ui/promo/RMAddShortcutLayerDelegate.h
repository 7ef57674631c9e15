// Told when the shortcut dialog asks to be taken down.
#pragma once

class RMAddShortcutLayerDelegate {
public:
    virtual void onRemoveDialog() = 0;

protected:
    ~RMAddShortcutLayerDelegate() = default;
};
