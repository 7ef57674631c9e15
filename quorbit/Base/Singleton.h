// The SDK's generic singleton: one function-local static per type, made on first use (thread-safe
// by the language) and destroyed at process exit. A class opts in with a reachable default
// constructor, or by befriending Singleton<T>.
#pragma once

namespace quorbit {

template <class T> class Singleton {
public:
    static T* getInstance() {
        static T instance;
        return &instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
};

} // namespace quorbit
