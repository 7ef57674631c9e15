// A loading indicator; the Android one shows nothing, and nothing in the SDK uses it.
#pragma once

namespace quorbit {

class LoadingUI {
public:
    static LoadingUI* getInstance();

    virtual void show() = 0;
    virtual void hide() = 0;

protected:
    LoadingUI() = default;
    ~LoadingUI() = default;
};

} // namespace quorbit
