# Fuzz targets (libFuzzer) of the parsers of outside input.
#
# Each parser's fuzz body is also linked into an ordinary gtest that replays its seed corpus, so
# every build checks the seeds (the caller registers that test with lqt_gtest). With clang,
# lqt_fuzzer() makes the libFuzzer program, adds it to the `fuzzers` target, and registers a
# short run from the seeds as a test labelled with its area and `fuzz`. The `fuzz` preset builds
# only `fuzzers` and runs only the `fuzz` label:
#   cmake --preset fuzz && cmake --build --preset fuzz && ctest --preset fuzz
# A longer run by hand:  build/fuzz/<dir>/<program> -max_total_time=600 <scratch dir> <corpus>

add_custom_target(fuzzers)

# Compile flags for sources linked into a fuzz program from an object library: coverage for the
# fuzzer, AddressSanitizer, and undefined behaviour as a fatal error.
set(LQT_FUZZ_COMPILE_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)

# lqt_fuzzer(NAME <program> LABEL <area> CORPUS <dir> SOURCES <file>... [LIBS <dep>...]
#            [FLAGS <extra sanitizer flags>...] [ENV <VAR=value>...] [RUNS <n>] [MAX_LEN <bytes>]
#            [DICT <file>])
# Does nothing unless the compiler is clang. The short test starts from the seeds in CORPUS
# (read only: what it finds goes to a scratch folder in the build tree, emptied each run) and
# stops after RUNS inputs (default LQT_FUZZ_RUNS) or LQT_FUZZ_SECONDS, whichever comes first.
# A crash, leak, hang (10 s an input) or undefined behaviour fails it; the input that did it is
# written beside the scratch folder as <program>-crash-*, <program>-leak-*, ...
function(lqt_fuzzer)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(A "" "NAME;LABEL;CORPUS;RUNS;MAX_LEN;DICT" "SOURCES;LIBS;FLAGS;ENV" ${ARGN})
  if(NOT A_RUNS)
    set(A_RUNS ${LQT_FUZZ_RUNS})
  endif()
  if(NOT A_MAX_LEN)
    set(A_MAX_LEN 4096)
  endif()

  set(flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer ${A_FLAGS})
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${LQT_WARNINGS} ${flags})
  target_link_options(${A_NAME} PRIVATE ${flags})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS})
  add_dependencies(fuzzers ${A_NAME})

  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${A_NAME}.found)
  set(options -runs=${A_RUNS} -max_total_time=${LQT_FUZZ_SECONDS} -max_len=${A_MAX_LEN} -timeout=10
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${A_NAME}-)
  if(A_DICT)
    list(APPEND options -dict=${A_DICT})
  endif()
  # New inputs go to the first folder given, so the committed seeds are never written.
  add_test(NAME ${A_NAME}_short
    COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && shift && exec \"$0\" \"$@\""
            $<TARGET_FILE:${A_NAME}> ${scratch} ${options} ${scratch} ${A_CORPUS})
  set(env ${A_ENV})
  if(NOT env MATCHES "UBSAN_OPTIONS=")
    list(APPEND env UBSAN_OPTIONS=print_stacktrace=1)
  endif()
  set_tests_properties(${A_NAME}_short PROPERTIES LABELS "${A_LABEL};fuzz" ENVIRONMENT "${env}")
endfunction()
