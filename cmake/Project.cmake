# Shared build settings and helpers for every module.

set(LQT_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# CI builds with warnings as errors (.ci/run sets LQT_WERROR); day-to-day builds only warn.
if(LQT_WERROR)
  list(APPEND LQT_WARNINGS -Werror)
endif()

if(LQT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# lqt_library(NAME <target> DIRS <dir>... [EXCLUDE <dir>...] LIBS <deps>...)
# A static library made of every .cpp under the given folders, and its link check: a program
# that takes every object of the library and links only LIBS. A call into a library it does not
# link (a folder before it in the include order) has nothing to resolve against and fails the
# build there, whether or not any test reaches that code.
function(lqt_library)
  cmake_parse_arguments(A "" "NAME" "DIRS;EXCLUDE;LIBS;PUBLIC_INCLUDES" ${ARGN})
  set(sources)
  foreach(dir ${A_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${A_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${dir}/")
  endforeach()
  add_library(${A_NAME} STATIC ${sources})
  target_compile_options(${A_NAME} PRIVATE ${LQT_WARNINGS})
  target_include_directories(${A_NAME} PUBLIC ${A_PUBLIC_INCLUDES})
  target_link_libraries(${A_NAME} PUBLIC ${A_LIBS})
  add_executable(${A_NAME}_link_check ${PROJECT_SOURCE_DIR}/cmake/LinkCheck.cpp)
  target_link_libraries(${A_NAME}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${A_NAME}>")
endfunction()

# lqt_link_whole(<target> <library>...)
# Links every object of each library into <target>, as --whole-archive would, and what the
# libraries link: for natives that nothing in C++ calls (the Java side finds them by name). Unlike
# WHOLE_ARCHIVE it allows a library that another of the list also links.
function(lqt_link_whole target)
  foreach(library ${ARGN})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${library}>)
  endforeach()
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# lqt_links_engine(<result> <lib>...): whether any of the libraries is the engine or links it,
# through the targets defined (a link-feature wrapper such as WHOLE_ARCHIVE is looked through).
function(lqt_links_engine result)
  set(found FALSE)
  set(pending ${ARGN})
  set(seen)
  while(pending AND NOT found)
    list(POP_FRONT pending lib)
    string(REGEX REPLACE "^\\$<LINK_LIBRARY:[^,]*,(.*)>$" "\\1" lib "${lib}")
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(lib STREQUAL "engine")
      set(found TRUE)
    elseif(TARGET ${lib} AND NOT lib IN_LIST seen)
      list(APPEND seen ${lib})
      get_target_property(aliased ${lib} ALIASED_TARGET)
      if(aliased)
        list(APPEND pending ${aliased})
      else()
        get_target_property(linked ${lib} INTERFACE_LINK_LIBRARIES)
        if(linked)
          list(APPEND pending ${linked})
        endif()
      endif()
    endif()
  endwhile()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# Sets the test binary's LQT_LINKS_ENGINE from the libraries it was given (see lqt_gtest).
function(lqt_choose_test_main target)
  get_target_property(libs ${target} LQT_TEST_LIBS)
  if(NOT libs)
    set(libs)
  endif()
  lqt_links_engine(uses_engine ${libs})
  set_property(TARGET ${target} PROPERTY LQT_LINKS_ENGINE ${uses_engine})
endfunction()

# The limit of a test binary that plays headless scripts: three times the slowest preset's run
# of it alone, rounded up, and at least a minute. ThreadSanitizer's is the slowest; at most 12 s
# (the whole story) for those that take this floor.
set(LQT_SCRIPT_TEST_TIMEOUT 60)

# lqt_gtest(NAME <binary> LABEL <area> SOURCES <file>... LIBS <deps>... [ENV <VAR=value>...]
#           [TIMEOUT <seconds>])
# One GoogleTest binary, its cases registered with CTest under the area's label. TIMEOUT is for
# the binaries that play headless scripts: it replaces the preset's limit (300 s, 600 s under
# the sanitizers) with one sized to the run, so a run that hangs fails within a minute or two,
# and their cost is set to it so a parallel run starts them first instead of waiting on them last.
# A binary that links the engine (directly or through its libraries) gets the engine's test
# main, which fails a test during which an engine check fired unless the test expects it;
# the others (the SDK's, the loaders of built libraries) get GoogleTest's.
function(lqt_gtest)
  cmake_parse_arguments(A "" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${LQT_WARNINGS})
  # Which main it gets is decided once every target is defined (a library of the tests' own,
  # such as the title kit, may be defined after the tests that use it).
  set_property(TARGET ${A_NAME} PROPERTY LQT_TEST_LIBS ${A_LIBS})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock
    $<IF:$<BOOL:$<TARGET_PROPERTY:LQT_LINKS_ENGINE>>,engine_test_main,GTest::gtest_main>)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL lqt_choose_test_main [[${A_NAME}]])")
  set(long_run)
  if(A_TIMEOUT)
    set(long_run TIMEOUT ${A_TIMEOUT} COST ${A_TIMEOUT})
  endif()
  include(GoogleTest)
  gtest_discover_tests(${A_NAME}
    # ENVIRONMENT last: a binary without ENV leaves it empty, and it would take the next word.
    PROPERTIES LABELS ${A_LABEL} ${long_run} ENVIRONMENT "${A_ENV}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# The generated resource tree (pictures, sounds, skeletons, ...) that the desktop program and the
# tests load. The `resources` target (assets/) fills it; code reads its path from this definition.
set(LQT_RESOURCE_ROOT ${CMAKE_BINARY_DIR}/resources)
add_compile_definitions(LQT_RESOURCE_ROOT="${LQT_RESOURCE_ROOT}")
include(${CMAKE_CURRENT_LIST_DIR}/Jni.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Fuzz.cmake)

# ThreadSanitizer (the `tsan` preset), for the code that shares state between threads.
if(LQT_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
