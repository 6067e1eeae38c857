#pragma once
// Objects built on first request under a name, each kept with its class: reading a name as
// another class than the one stored under it is a programmer error and stops with a message.

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace Engine {

class KeyedCache {
public:
    KeyedCache() = default;
    // A copy starts empty: the cached objects belong to their owner.
    KeyedCache(const KeyedCache&) {}
    KeyedCache& operator=(const KeyedCache&) {
        entries_.clear();
        return *this;
    }
    KeyedCache(KeyedCache&&) = default;
    KeyedCache& operator=(KeyedCache&&) = default;

    // The T stored under key; create() builds it on the first request for key only.
    template <class T, std::invocable Create>
    T& GetOrCreate(std::string_view key, Create&& create) {
        auto found = entries_.find(key);
        if (found == entries_.end()) {
            auto object = std::make_shared<T>(std::forward<Create>(create)());
            found = entries_.emplace(std::string(key), Entry{&typeid(T), std::move(object)}).first;
        }
        CheckType(found->second, typeid(T), key);
        return *static_cast<T*>(found->second.object.get());
    }
    template <class T>
    void Set(std::string_view key, T object) {  // replaces any entry, of any class
        entries_.insert_or_assign(std::string(key),
                                  Entry{&typeid(T), std::make_shared<T>(std::move(object))});
    }
    void Erase(std::string_view key);  // nothing when key is absent
    bool Contains(std::string_view key) const { return entries_.contains(key); }
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        const std::type_info* type;
        std::shared_ptr<void> object;
    };
    static void CheckType(const Entry& entry, const std::type_info& wanted, std::string_view key);

    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace Engine
