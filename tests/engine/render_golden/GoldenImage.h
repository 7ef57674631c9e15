// Compares a rendered picture with a stored golden PNG, with a tolerance for the small
// differences of resampling. LQT_UPDATE_GOLDEN=1 rewrites the golden files instead; on a
// mismatch the actual picture is written beside the build's test output for a look.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Image.h"

struct GoldenTolerance {
    int channel = 40;            // a pixel differs when one channel is further apart than this
    double maxDiffering = 0.01;  // fraction of pixels allowed to differ
};

inline ::testing::AssertionResult matchesGolden(const std::string& name, const std::vector<uint8_t>& rgba, int w,
                                                int h, GoldenTolerance tol = {}) {
    const std::string golden = std::string(LQT_GOLDEN_DIR) + "/" + name + ".png";
    if (rgba.size() != size_t(w) * size_t(h) * 4 || w <= 0 || h <= 0)
        return ::testing::AssertionFailure() << "no picture rendered for " << name;
    engine::Image actual;
    actual.initWithRawData(rgba.data(), w, h);
    const char* update = std::getenv("LQT_UPDATE_GOLDEN");
    if (update && *update && std::string(update) != "0") {
        if (!actual.saveToFile(golden)) return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "rewrote " << golden;
    }
    const std::string failed = std::filesystem::current_path().string() + "/golden-actual-" + name + ".png";
    engine::Image expected;
    if (!expected.initWithImageFile(golden)) {
        actual.saveToFile(failed);
        return ::testing::AssertionFailure() << "no golden " << golden << " (actual picture: " << failed
                                             << "; set LQT_UPDATE_GOLDEN=1 to store it)";
    }
    if (expected.getWidth() != w || expected.getHeight() != h)
        return ::testing::AssertionFailure() << name << ": size " << w << "x" << h << ", golden "
                                             << expected.getWidth() << "x" << expected.getHeight();
    size_t differing = 0;
    int worst = 0;
    const uint8_t* e = expected.getData();
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
        int d = 0;
        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(rgba[i * 4 + c]) - int(e[i * 4 + c])));
        worst = std::max(worst, d);
        if (d > tol.channel) ++differing;
    }
    const double fraction = double(differing) / double(size_t(w) * size_t(h));
    if (fraction > tol.maxDiffering) {
        actual.saveToFile(failed);
        return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ (" << fraction * 100
                                             << "%), worst channel difference " << worst << "; actual: " << failed;
    }
    return ::testing::AssertionSuccess();
}
