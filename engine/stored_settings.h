#pragma once
// The platform's stored settings: ints, floats and strings by key. Changes live in memory until
// Save(), which makes all of them durable as one whole; a backend without storage keeps them only
// for the run. Keys are taken literally: any bytes, quotes and empty text included.

#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

using StoredValue = std::variant<int, float, std::string>;

class StoredSettings {
public:
    virtual ~StoredSettings() = default;

    // Each setter replaces whatever the key held, of any kind.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // The stored value; defaultValue when the key is absent or holds another kind.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;

    virtual bool HasKey(std::string_view key) const = 0;  // a value of any kind
    virtual void DeleteKey(std::string_view key) = 0;     // no-op when absent
    virtual void DeleteAll() = 0;

    // Persists every change since the last successful save in one transaction. False when that
    // failed (logged once per failure); the changes then stay pending for the next save.
    virtual bool Save() = 0;

    // What the player is to be told about the saves, set when it first goes wrong (progress that
    // cannot be saved, a damaged file set aside); empty while all is well.
    virtual std::string_view Notice() const { return {}; }
    // Saves of this run that left changes unwritten.
    virtual int FailedSaves() const { return 0; }
    // Asked when a save finds the disk full, before it tries again: frees what it can (the
    // analytics log's file) and says whether it freed anything. Empty: nothing to ask.
    using SpaceMaker = std::function<bool()>;
    virtual void SetSpaceMaker(SpaceMaker maker) { static_cast<void>(maker); }
};

}  // namespace Engine
