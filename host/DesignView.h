// The desktop program's view: a 640 x 960 design shown whole, pictures at half their design
// size (content scale 0.5), a frame every 1/60 s. The window's view is made first if there is
// none yet. Applications that launch on it call this before their first scene.
#pragma once

namespace host {

void setUpDesignView();

} // namespace host
