// Ordered containers of reference-counted objects that retain what they hold.
#pragma once

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

template <typename T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& o) : items_(o.items_) { retainAll(); }
    RefVector& operator=(const RefVector& o) {
        if (this != &o) {
            RefVector copy(o);
            swap(copy);
        }
        return *this;
    }
    RefVector(RefVector&& o) noexcept : items_(std::move(o.items_)) { o.items_.clear(); }
    ~RefVector() { clear(); }

    void pushBack(T* item) {
        if (!item) return;
        item->retain();
        items_.push_back(item);
    }
    void insert(size_t index, T* item) {
        if (!item) return;
        item->retain();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), item);
    }
    // Removes the first occurrence; returns whether it was there.
    bool eraseObject(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        items_.erase(it);
        item->release();
        return true;
    }
    void erase(size_t index) {
        if (index >= items_.size()) return;
        T* item = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    void clear() {
        std::vector<T*> old;
        old.swap(items_);
        for (T* item : old) item->release();
    }
    bool contains(const T* item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* at(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    T* front() const { return items_.empty() ? nullptr : items_.front(); }
    T* back() const { return items_.empty() ? nullptr : items_.back(); }
    const std::vector<T*>& data() const { return items_; }
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }
    void swap(RefVector& o) noexcept { items_.swap(o.items_); }

private:
    void retainAll() { for (T* item : items_) item->retain(); }
    std::vector<T*> items_;
};

template <typename T>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap&) = delete;
    RefMap& operator=(const RefMap&) = delete;
    ~RefMap() { clear(); }

    void insert(const std::string& key, T* item) {
        if (!item) return;
        item->retain();
        erase(key);
        items_[key] = item;
    }
    T* at(const std::string& key) const {
        auto it = items_.find(key);
        return it == items_.end() ? nullptr : it->second;
    }
    void erase(const std::string& key) {
        auto it = items_.find(key);
        if (it == items_.end()) return;
        T* item = it->second;
        items_.erase(it);
        item->release();
    }
    void clear() {
        std::unordered_map<std::string, T*> old;
        old.swap(items_);
        for (auto& entry : old) entry.second->release();
    }
    size_t size() const { return items_.size(); }
    const std::unordered_map<std::string, T*>& data() const { return items_; }

private:
    std::unordered_map<std::string, T*> items_;
};

} // namespace engine
