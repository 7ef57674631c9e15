#include <gtest/gtest.h>

#include "engine/base/Geometry.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

namespace {

TEST(Rect, ContainsPointIncludesEdges) {
    Rect r(10, 20, 30, 40);
    struct Case { Vec2 p; bool inside; } cases[] = {
        {{10, 20}, true}, {{40, 60}, true}, {{25, 40}, true}, {{9.99f, 30}, false},
        {{40.01f, 30}, false}, {{20, 60.01f}, false}, {{20, 19.99f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Rect, TouchingEdgesIntersect) {
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.intersectsRect(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(0, 10, 5, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 5, 5)));
}

TEST(AffineTransform, PositiveRotationTurnsClockwise) {
    Vec2 p = AffineTransform::rotation(90).apply({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, -1, 1e-6);
}

TEST(AffineTransform, ConcatAppliesTheFirstTransformFirst) {
    AffineTransform t = AffineTransform::translation(10, 0).concat(AffineTransform::scale(2, 3));
    Vec2 p = t.apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 3);
}

TEST(AffineTransform, InverseRoundTripsAndSingularIsDetected) {
    AffineTransform t = AffineTransform::translation(5, -7)
                            .concat(AffineTransform::rotation(33))
                            .concat(AffineTransform::scale(-2, 0.5f));
    ASSERT_TRUE(t.isInvertible());
    Vec2 back = t.inverse().apply(t.apply({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
    EXPECT_FALSE(AffineTransform::scale(0, 1).isInvertible());
}

TEST(AffineTransform, BoundingBoxOfRotatedAndMirroredRect) {
    Rect box = AffineTransform::rotation(90).concat(AffineTransform::scale(-1, 1)).applyToRect(Rect(0, 0, 4, 2));
    EXPECT_NEAR(box.origin.x, 0, 1e-5);
    EXPECT_NEAR(box.origin.y, 0, 1e-5);
    EXPECT_NEAR(box.size.width, 2, 1e-5);
    EXPECT_NEAR(box.size.height, 4, 1e-5);
}

} // namespace
