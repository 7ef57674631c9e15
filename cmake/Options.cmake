# Every build option of the project, in one place. The presets (CMakePresets.json) set the
# sanitizer and bench ones; `cmake -D NAME=VALUE` sets any of them by hand.

# What is built.
option(LQT_BUILD_TESTS "Build the tests" ON)
option(LQT_BUILD_BENCH "Build the benchmarks (bench/)" ON)

# How it is built.
option(LQT_WERROR "Treat warnings in our own code as errors (CI sets it)" OFF)
option(LQT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (asan preset)" OFF)
option(LQT_SANITIZE_THREAD "Build with ThreadSanitizer (tsan preset)" OFF)
if(LQT_SANITIZE AND LQT_SANITIZE_THREAD)
  message(FATAL_ERROR "LQT_SANITIZE (AddressSanitizer + UBSan) and LQT_SANITIZE_THREAD (ThreadSanitizer) "
                      "cannot be on together: use the asan or the tsan preset")
endif()
# Sanitizer builds default to the C library's allocator: the sanitizers bring their own.
set(lqt_mimalloc_default ON)
if(LQT_SANITIZE OR LQT_SANITIZE_THREAD)
  set(lqt_mimalloc_default OFF)
endif()
option(LQT_MIMALLOC "Programs that link the engine allocate through mimalloc" ${lqt_mimalloc_default})

# The servers the game and the SDK talk to; schemes, ports and paths are fixed in the code.
set(LQT_APPCONFIG_HOST "config.example.com" CACHE STRING "Host of the remote-configuration server")
set(QUORBIT_SERVER_HOST "promotion.example.com" CACHE STRING "Host of the promotion server (port 7777)")

# The fuzz targets' short runs (the `fuzz` label).
set(LQT_FUZZ_RUNS 100000 CACHE STRING "Inputs a fuzz target's short test tries after its seeds")
set(LQT_FUZZ_SECONDS 25 CACHE STRING "Time bound of a fuzz target's short test, in seconds")
