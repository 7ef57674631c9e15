// The rewarded-video offer bar: a strip that slides in from the right edge, halfway up, with a
// blinking highlight and a play button that asks the Java side for the video. It hangs under the
// overlay root of the shared game state, so it outlives scene changes and draws above them.
//
// The Java side asks for it and for its removal (through the share-service natives, which hand
// the calls to the game thread); the bar never removes itself. The service remembers the last
// request, so a removal that comes while a show is pending cancels it, and a show that comes
// while the bar slides out brings a fresh bar once it is gone. Game thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

class RMAutoWarnVideo : public engine::Ref {
public:
    // The one instance, created on first use and kept for the life of the process.
    static RMAutoWarnVideo* getInstance();

    ~RMAutoWarnVideo() override;
    virtual bool getManuallyCloseWarn() const { return m_manuallyCloseWarn; }
    // While set, no bar is built.
    virtual void setManuallyCloseWarn(bool closed) { m_manuallyCloseWarn = closed; }

    // The bar is built at the next frame, unless one is already up.
    void showWarnVideo();
    // The bar slides out from the next frame on and is gone 0.4 s later.
    void removeWarn();

    void menuPlayVideoCallback(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);

    // The node and everything under it draw and take touches above any scene.
    static void visitNode(engine::Node* node);

private:
    RMAutoWarnVideo() = default;

    void _showWarnVideo(float);
    void _removeWarnSchedule(float);
    void _removeWarn();
    void scheduleOnce(void (RMAutoWarnVideo::*step)(float), const char* key);

    engine::RefPtr<engine::Node> m_host;  // held while a bar is up
    engine::Sprite* m_bar = nullptr;  // child of m_host
    bool m_manuallyCloseWarn = false;
    bool m_wanted = false;            // the last request: true for shown
    bool m_slidingOut = false;
};
