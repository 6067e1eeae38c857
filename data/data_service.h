#pragma once
// IDataService: where every record and setting of the game is stored, by key. PrefsModule stores
// values as they are, SecurePrefsModule protected against editing. Writes are kept until Save().

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "data/json_service.h"

namespace Varnel {

class IDataService {
public:
    virtual ~IDataService() = default;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;  // stored as 1 or 0
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // The stored value; defaultValue when there is none that reads as one.
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    // True for any stored int but 0; defaultValue when absent (or stored as -1).
    virtual bool GetBool(std::string_view key, bool defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;  // no-op when absent
    virtual bool Save() = 0;  // persists the store now; false when that failed (logged)
    // Remote loading is not offered by these stores: the callback is never called.
    virtual void Load(std::function<void(bool)> callback) = 0;

    template <class T>
    void SetObject(std::string_view key, const T& value) {
        SetString(key, JsonService().ToJson(value));
    }

    // defaultValue when nothing readable is stored; a stored text that is not a T logs one line.
    template <class T>
    T GetObject(std::string_view key, T defaultValue) const {
        const std::string text = GetString(key, {});
        if (text.empty()) return defaultValue;
        std::optional<T> value = JsonService().template FromJson<T>(text);
        if (!value) {
            LogUnreadableObject(key);
            return defaultValue;
        }
        return std::move(*value);
    }

protected:
    virtual const IJsonService& JsonService() const = 0;

private:
    static void LogUnreadableObject(std::string_view key);
};

}  // namespace Varnel
