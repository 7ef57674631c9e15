#!/usr/bin/env python3
"""scripts/check_includes against small planted trees (one file each), then against the real one.

    check_includes_test.py CHECK_SCRIPT PROJECT_ROOT
"""
import os
import subprocess
import sys
import tempfile

CHECK, PROJECT = sys.argv[1], sys.argv[2]

# (file, its text, expected fault line or None when the include is allowed)
CASES = [
    ("ui/RMBaseScene.cpp", '#include "engine/base/Log.h"\n#include "minigames/framework/Hub.h"\n',
     'ui/RMBaseScene.cpp:2: includes "minigames/framework/Hub.h"'),
    ("services/PXAD.cpp", '// a comment\n  #  include "ui/promo/RMAddShortcut.h"\n',
     'services/PXAD.cpp:2: includes "ui/promo/RMAddShortcut.h"'),
    ("engine/core/Director.cpp", '#include "services/GameSharedService.h"\n',
     'engine/core/Director.cpp:1: includes "services/GameSharedService.h"'),
    ("legacy/Old.cpp", '#include "story/navigation/LQT_HallScene.h"\n',
     'legacy/Old.cpp:1: includes "story/navigation/LQT_HallScene.h"'),
    ("quorbit/Base/Timer.cpp", '#include "engine/base/Log.h"\n',
     'quorbit/Base/Timer.cpp:1: includes "engine/base/Log.h"'),
    ("story/pillows/Scene.cpp", '#include "quorbit/Platform/jni/JniBridge.h"\n',
     'story/pillows/Scene.cpp:1: includes "quorbit/Platform/jni/JniBridge.h"'),
    ("app/GameStartHook.cpp", '#include "quorbit/Platform/jni/JniBridge.h"\n#include "story/x/Y.h"\n', None),
    ("app/HostServers.cpp", '#include "quorbit/Managers/Constants.h"\n#include "services/AppConfigServer.h"\n', None),
    ("app/GameApplication.cpp", '#include "quorbit/Managers/Constants.h"\n',
     'app/GameApplication.cpp:1: includes "quorbit/Managers/Constants.h"'),
    ("story/navigation/A.cpp", '#include "minigames/framework/B.h"\n#include "ui/C.h"\n#include <vector>\n', None),
    ("ui/promo/D.cpp", '#include "ui/RMPopLayer.h"\n#include "services/PXAD.h"\n#include "rapidjson/document.h"\n', None),
    # Every include form is resolved to a file: relative to the including file, and in brackets.
    ("services/AppConfigServer.cpp", '#include "../story/navigation/LQT_HallScene.h"\n',
     'services/AppConfigServer.cpp:1: includes "../story/navigation/LQT_HallScene.h" (story/navigation/LQT_HallScene.h)'),
    ("engine/scene/Sprite.cpp", '#include <story/navigation/LQT_HallScene.h>\n',
     'engine/scene/Sprite.cpp:1: includes <story/navigation/LQT_HallScene.h> (story/navigation/LQT_HallScene.h)'),
    ("ui/promo/E.cpp", '#include "../RMPopLayer.h"\n#include "../../services/PXAD.h"\n#include <vector>\n', None),
    # host/, tests/ and bench/ are held to their folders too.
    ("host/WindowRunner.cpp", '#include "app/GameApplication.h"\n#include "story/navigation/LQT_HallScene.h"\n',
     'host/WindowRunner.cpp:2: includes "story/navigation/LQT_HallScene.h"'),
    ("host/ServerSettings.cpp", '#include "app/HostServers.h"\n#include "services/AppConfigServer.h"\n',
     'host/ServerSettings.cpp:2: includes "services/AppConfigServer.h"'),
    ("host/ServerSettings.cpp", '#include "quorbit/Managers/Constants.h"\n',
     'host/ServerSettings.cpp:1: includes "quorbit/Managers/Constants.h"'),
    ("host/main.cpp", '#include "app/GameApplication.h"\n#include "legacy/LQT_TestScenes.h"\n'
                      '#include "engine/core/Director.h"\n', None),
    ("tests/ui/label_test.cpp", '#include "tests/support/jvm/JavaVm.h"\n#include "story/pillows/Scene.h"\n',
     'tests/ui/label_test.cpp:2: includes "story/pillows/Scene.h"'),
    ("tests/minigames/support/Kit.h", '#include "tests/story/navigation/NavigationTestKit.h"\n',
     'tests/minigames/support/Kit.h:1: includes "tests/story/navigation/NavigationTestKit.h"'),
    ("tests/story/level1/level1_test.cpp", '#include "tests/minigames/support/Kit.h"\n#include "ui/RMPopLayer.h"\n'
                                           '#include "tests/support/title/HeadlessTitleKit.h"\n', None),
    ("tests/app/startup/hook_test.cpp", '#include "quorbit/Platform/jni/JniBridge.h"\n', None),
    ("tests/story/level2/sdk_test.cpp", '#include "quorbit/Platform/jni/JniBridge.h"\n',
     'tests/story/level2/sdk_test.cpp:1: includes "quorbit/Platform/jni/JniBridge.h"'),
    ("bench/engine/scene_bench.cpp", '#include "services/GameSharedService.h"\n',
     'bench/engine/scene_bench.cpp:1: includes "services/GameSharedService.h"'),
    ("bench/game/screen_bench.cpp", '#include "app/GameApplication.h"\n#include "host/HeadlessHost.h"\n'
                                    '#include "story/level5/Spa.h"\n', None),
    ("bench/game/screen_bench.cpp", '#include "quorbit/Platform/jni/JniBridge.h"\n',
     'bench/game/screen_bench.cpp:1: includes "quorbit/Platform/jni/JniBridge.h"'),
    ("ui/Widget.cpp", '#include "tests/ui/UiTestKit.h"\n', 'ui/Widget.cpp:1: includes "tests/ui/UiTestKit.h"'),
]


def run(root):
    done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return done.returncode, done.stdout


failures = []
for path, text, fault in CASES:
    with tempfile.TemporaryDirectory() as root:
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full))
        with open(full, "w") as out:
            out.write(text)
        code, output = run(root)
        if fault is None and (code != 0 or output):
            failures.append(f"{path}: expected a pass, got exit {code}: {output!r}")
        if fault is not None and (code != 1 or not output.startswith(fault)):
            failures.append(f"{path}: expected exit 1 with {fault!r}, got exit {code}: {output!r}")

code, output = run(PROJECT)
if code != 0:
    failures.append(f"the project's own tree breaks the order:\n{output}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
