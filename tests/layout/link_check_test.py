#!/usr/bin/env python3
"""A planted wrong-way call fails a library's link check; a call down the order links.

    link_check_test.py NINJA BUILD_DIR CXX

Takes the link line of `ui_link_check` (the ui library whole, with what it links) from the build,
adds one planted object to it and links again: an object of ui/ that calls into story/ must fail
with the story symbol unresolved; the same object calling into services/ must link.
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

NINJA, BUILD, CXX = sys.argv[1], sys.argv[2], sys.argv[3]

PLANTED = """
// Declared as the real classes declare them, so the calls name the real symbols.
struct LQT_HallScene { static void* scene(); };         // story/navigation
struct GameSharedService { static void* getGameInstance(); };  // services
void* plantedCall() { return CALLEE(); }
"""
CASES = [  # (callee, whether the link must fail, the symbol it must name)
    ("LQT_HallScene::scene", True, "LQT_HallScene::scene()"),
    ("GameSharedService::getGameInstance", False, None),
]


def link_line():
    commands = subprocess.run([NINJA, "-C", BUILD, "-t", "commands", "ui_link_check"],
                              capture_output=True, text=True, check=True).stdout.splitlines()
    links = [c for c in commands if " -o " in c and "LinkCheck.cpp.o " in c and " -c " not in c]
    if not links:
        sys.exit("no link line of ui_link_check in the build")
    return links[-1]


def main():
    line = link_line()
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "planted.cpp")
        with open(source, "w") as out:
            out.write(PLANTED)
        for callee, must_fail, symbol in CASES:
            planted = os.path.join(scratch, "planted.o")
            subprocess.run([CXX, "-c", "-fPIC", f"-DCALLEE={callee}", source, "-o", planted], check=True)
            # The line is a shell command (ninja may wrap it in ": && ... && :"): edit it as text.
            command = re.sub(r"(\S*LinkCheck\.cpp\.o)", lambda m: f"{m.group(1)} {shlex.quote(planted)}",
                             line, count=1)
            command = re.sub(r" -o \S+", f" -o {shlex.quote(os.path.join(scratch, 'linked'))}", command, count=1)
            done = subprocess.run(command, shell=True, cwd=BUILD, capture_output=True, text=True)
            said = done.stdout + done.stderr
            if must_fail and (done.returncode == 0 or symbol not in said):
                failures.append(f"a call from ui/ to {callee} linked, or failed without naming it:\n{said}")
            if not must_fail and done.returncode != 0:
                failures.append(f"a call from ui/ to {callee} failed to link:\n{said}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
