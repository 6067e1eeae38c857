#pragma once
// A field that everyone reads and only its owner changes. It reads like the plain value (a const
// reference to it, iteration, size, indexing, comparison), but a push_back, an erase or an
// assignment from outside the owner does not compile, so each change goes through the owner's
// operations, which keep the rules of what belongs in it.

#include <cstddef>

namespace Varnel {

struct ReadOnlyTestAccess;

template <class T>
concept ReadableList = requires(const T& list) {
    list.begin();
    list.end();
    list.size();
};

template <class T, class Owner>
class ReadOnly {
public:
    ReadOnly() = default;
    ReadOnly(const ReadOnly&) = default;

    operator const T&() const { return value_; }

    // Only for lists, so that a flag is not mistaken for one (test printers look for begin).
    auto begin() const requires ReadableList<T> { return value_.begin(); }
    auto end() const requires ReadableList<T> { return value_.end(); }
    auto size() const requires ReadableList<T> { return value_.size(); }
    bool empty() const requires ReadableList<T> { return value_.empty(); }
    const auto& operator[](std::size_t i) const requires ReadableList<T> { return value_[i]; }
    const auto& front() const requires ReadableList<T> { return value_.front(); }
    const auto& back() const requires ReadableList<T> { return value_.back(); }

    friend bool operator==(const ReadOnly& field, const T& value) { return field.value_ == value; }

private:
    friend Owner;
    friend ReadOnlyTestAccess;  // fixtures that stage a state by hand; only the tests define it

    ReadOnly& operator=(const ReadOnly&) = default;
    T& Edit() { return value_; }

    T value_{};
};

}  // namespace Varnel
