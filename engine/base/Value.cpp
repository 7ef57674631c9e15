#include "engine/base/Value.h"

#include <cstdint>
#include <cstdlib>

namespace engine {

const Value Value::Null;

namespace {
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
} // namespace

Value::Value(ValueVector v) : type_(Type::VECTOR), vector_(new ValueVector(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(new ValueMap(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }

Value::Value(Value&& other) noexcept
    : type_(other.type_), int_(other.int_), double_(other.double_), bool_(other.bool_),
      string_(std::move(other.string_)), vector_(other.vector_), map_(other.map_) {
    other.vector_ = nullptr;
    other.map_ = nullptr;
    other.type_ = Type::NONE;
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        reset();
        type_ = other.type_;
        int_ = other.int_;
        double_ = other.double_;
        bool_ = other.bool_;
        string_ = std::move(other.string_);
        vector_ = other.vector_;
        map_ = other.map_;
        other.vector_ = nullptr;
        other.map_ = nullptr;
        other.type_ = Type::NONE;
    }
    return *this;
}

Value::~Value() { reset(); }

void Value::reset() {
    delete vector_;
    delete map_;
    vector_ = nullptr;
    map_ = nullptr;
    type_ = Type::NONE;
}

void Value::copyFrom(const Value& o) {
    type_ = o.type_;
    int_ = o.int_;
    double_ = o.double_;
    bool_ = o.bool_;
    string_ = o.string_;
    vector_ = o.vector_ ? new ValueVector(*o.vector_) : nullptr;
    map_ = o.map_ ? new ValueMap(*o.map_) : nullptr;
}

int64_t Value::asInt64() const {
    switch (type_) {
    case Type::INTEGER: return int_;
    case Type::FLOAT:
    case Type::DOUBLE:
        // Truncated towards zero; a NaN, an infinity or a number past the 64-bit range gives 0.
        if (!(double_ >= -0x1p63 && double_ < 0x1p63)) return 0;
        return static_cast<int64_t>(double_);
    case Type::BOOLEAN: return bool_ ? 1 : 0;
    case Type::STRING: return std::strtoll(string_.c_str(), nullptr, 10);
    default: return 0;
    }
}

int Value::asInt() const {
    const int64_t v = asInt64();
    return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : 0;
}

double Value::asDouble() const {
    switch (type_) {
    case Type::INTEGER: return static_cast<double>(int_);
    case Type::FLOAT:
    case Type::DOUBLE: return double_;
    case Type::BOOLEAN: return bool_ ? 1 : 0;
    case Type::STRING: return std::strtod(string_.c_str(), nullptr);
    default: return 0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

bool Value::asBool() const {
    switch (type_) {
    case Type::INTEGER: return int_ != 0;
    case Type::FLOAT:
    case Type::DOUBLE: return double_ != 0;
    case Type::BOOLEAN: return bool_;
    case Type::STRING: return !(string_.empty() || string_ == "0" || string_ == "false");
    default: return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
    case Type::INTEGER: return std::to_string(int_);
    case Type::FLOAT:
    case Type::DOUBLE: {
        std::string s = std::to_string(double_);
        return s;
    }
    case Type::BOOLEAN: return bool_ ? "true" : "false";
    case Type::STRING: return string_;
    default: return {};
    }
}

const ValueVector& Value::asValueVector() const { return vector_ ? *vector_ : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return map_ ? *map_ : kEmptyMap; }

ValueVector& Value::asValueVector() {
    if (type_ != Type::VECTOR) {
        reset();
        type_ = Type::VECTOR;
        vector_ = new ValueVector();
    }
    return *vector_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::MAP) {
        reset();
        type_ = Type::MAP;
        map_ = new ValueMap();
    }
    return *map_;
}

bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
    case Type::NONE: return true;
    case Type::INTEGER: return int_ == o.int_;
    case Type::FLOAT:
    case Type::DOUBLE: return double_ == o.double_;
    case Type::BOOLEAN: return bool_ == o.bool_;
    case Type::STRING: return string_ == o.string_;
    case Type::VECTOR: return asValueVector() == o.asValueVector();
    case Type::MAP: return asValueMap() == o.asValueMap();
    }
    return false;
}

} // namespace engine
