// The main of every test program that links the engine: GoogleTest's, with the watch that
// fails a test during which an engine check fired unexpectedly.
#include <gtest/gtest.h>

#include "engine/testing/EngineCheckWatch.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::testing::watchEngineChecks();
    return RUN_ALL_TESTS();
}
