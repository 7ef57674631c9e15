// Who answers the back key's exit dialog on a host without a Java side (the desktop program):
// the asker puts the question and returns true when the player chose to quit, which ends the
// game at the next frame as the Java side's dialog does by finishing the activity. With a Java
// VM present the asker is never called.
#pragma once

#include <functional>

namespace hostexitdialog {

// An empty asker removes the one installed.
void install(std::function<bool()> asker);

} // namespace hostexitdialog
