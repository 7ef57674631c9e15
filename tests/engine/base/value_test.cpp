#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/base/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

TEST(Value, ConversionsNeverFail) {
    struct Case { Value v; int i; float f; bool b; std::string s; };
    const Case cases[] = {
        {Value(), 0, 0, false, ""},
        {Value(7), 7, 7, true, "7"},
        {Value(2.5), 2, 2.5f, true, "2.500000"},
        {Value(true), 1, 1, true, "true"},
        {Value("42"), 42, 42, true, "42"},
        {Value("abc"), 0, 0, true, "abc"},
        {Value("0"), 0, 0, false, "0"},
        {Value(ValueVector{}), 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.asInt(), c.i) << c.s;
        EXPECT_FLOAT_EQ(c.v.asFloat(), c.f) << c.s;
        EXPECT_EQ(c.v.asBool(), c.b) << c.s;
        EXPECT_EQ(c.v.asString(), c.s);
    }
}

TEST(Value, NumbersThatDoNotFitGiveZero) {
    struct Case { Value v; int i; int64_t i64; };
    const Case cases[] = {
        {Value(1e300), 0, 0},
        {Value(-1e300), 0, 0},
        {Value(std::numeric_limits<double>::infinity()), 0, 0},
        {Value(-std::numeric_limits<double>::infinity()), 0, 0},
        {Value(std::numeric_limits<double>::quiet_NaN()), 0, 0},
        {Value(std::numeric_limits<float>::quiet_NaN()), 0, 0},
        {Value(0x1p63), 0, 0},
        {Value(-0x1p63), 0, INT64_MIN},
        {Value(5e9), 0, 5000000000},
        {Value(int64_t{5000000000}), 0, 5000000000},
        {Value(int64_t{-2147483649}), 0, -2147483649},
        {Value(-2147483648.0), INT32_MIN, INT32_MIN},
        {Value(2147483647.9), INT32_MAX, INT32_MAX},
        {Value(-7.9f), -7, -7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.asInt(), c.i) << c.v.asString();
        EXPECT_EQ(c.v.asInt64(), c.i64) << c.v.asString();
    }
}

TEST(Value, NestedContainersCopyDeeply) {
    ValueMap inner{{"n", Value(1)}};
    Value a(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value("x")})}});
    Value b = a;
    b.asValueMap()["inner"].asValueMap()["n"] = Value(2);
    EXPECT_EQ(a.asValueMap().at("inner").asValueMap().at("n").asInt(), 1);
    EXPECT_EQ(b.asValueMap().at("inner").asValueMap().at("n").asInt(), 2);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Value(3).asValueMap().empty());
    const Value& scalar = Value::Null;
    EXPECT_TRUE(scalar.asValueVector().empty());
}

} // namespace
