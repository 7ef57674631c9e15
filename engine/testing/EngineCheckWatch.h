// Fails every test during which an engine check fired (ENGINE_CHECK, engine/base/Check.h),
// unless the test says it expects one. In the game a failed check logs and backs out, so
// nothing else would show that a test ran into one.
//
//   TEST(Ref, ReleaseOnADyingObjectIsRefused) {
//       engine::testing::ExpectEngineCheck expected;  // from here to the end of this test
//       ...
//       EXPECT_EQ(expected.fired(), 2u);
//   }
//
// The test programs' main installs the watch (watchEngineChecks); a failure names each check
// that fired, with its file and line.
#pragma once

#include <cstddef>

namespace engine::testing {

// Adds the watch to GoogleTest's listeners; once per program, before the tests run.
void watchEngineChecks();

// The running test expects engine checks: those fired from its construction to the end of
// the test do not fail it.
class ExpectEngineCheck {
public:
    ExpectEngineCheck();
    // Checks fired in the running test since this was made.
    size_t fired() const;

private:
    size_t before_;
};

} // namespace engine::testing
