// A dynamically typed value, as property lists and configuration maps hold them.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

class Value {
public:
    enum class Type { NONE, INTEGER, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP };

    Value() = default;
    explicit Value(int v) : type_(Type::INTEGER), int_(v) {}
    explicit Value(int64_t v) : type_(Type::INTEGER), int_(v) {}
    explicit Value(float v) : type_(Type::FLOAT), double_(v) {}
    explicit Value(double v) : type_(Type::DOUBLE), double_(v) {}
    explicit Value(bool v) : type_(Type::BOOLEAN), bool_(v) {}
    explicit Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
    explicit Value(std::string v) : type_(Type::STRING), string_(std::move(v)) {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    // Conversions never fail: a value that does not fit gives 0, false, "" or an empty container.
    int asInt() const;
    int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    static const Value Null;

private:
    void reset();
    void copyFrom(const Value& other);

    Type type_ = Type::NONE;
    int64_t int_ = 0;
    double double_ = 0;
    bool bool_ = false;
    std::string string_;
    ValueVector* vector_ = nullptr;
    ValueMap* map_ = nullptr;
};

} // namespace engine
