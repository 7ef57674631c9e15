// The base of every SDK record: a record turns itself into a compact JSON text and fills itself
// from one. Records are values (no virtual destructor; never deleted through this base). The
// base versions stand for a direction a record never uses: calling one is a programming error.
#pragma once

#include <string>

namespace quorbit {

class Serializable {
public:
    // The record as compact JSON; the empty string after a reported failure.
    virtual std::string serialize() const;
    // Fills the record from JSON; false after a reported failure. Never throws a decoding error.
    virtual bool deserialize(const std::string& text);

protected:
    Serializable() = default;
    Serializable(const Serializable&) = default;
    Serializable& operator=(const Serializable&) = default;
    ~Serializable() = default;
};

} // namespace quorbit
