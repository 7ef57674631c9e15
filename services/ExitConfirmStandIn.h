// The exit-confirmation dialog of a host without a Java side (the desktop program). On a phone
// the back key's showExitConfirmDlgJNI opens the Java side's dialog, whose yes finishes the
// activity. Here the host installs an asker: it puts the question and says whether the player
// chose to quit; a yes ends the game at the next frame, handed to the game thread as the Java
// side's answer would be. With a Java VM present the stand-in is never asked.
#pragma once

#include <functional>

class ExitConfirmStandIn {
public:
    // True: the player chose to quit. Empty: no stand-in.
    using Asker = std::function<bool()>;
    static void install(Asker asker);

    // Asks the installed stand-in when there is no Java VM; false when it did not answer (then
    // the Java bridge is called as on a phone).
    static bool answer();
};
