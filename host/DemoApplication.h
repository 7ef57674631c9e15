// The application delegate of the engine demo: a 640 x 960 design shown whole, pictures at
// half their design size (content scale 0.5), the demo scene first. Going to the background
// stops the frame loop; coming back starts it.
#pragma once

#include "engine/core/Application.h"

namespace host {

class DemoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace host
