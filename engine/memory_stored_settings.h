#pragma once
// Stored settings held in memory only: the backend of tests, and the buffer of the SQLite backend.

#include <functional>
#include <map>

#include "engine/stored_settings.h"

namespace Engine {

class MemoryStoredSettings final : public StoredSettings {
public:
    void SetInt(std::string_view key, int value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        Set(key, std::string(value));
    }

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override { values_.clear(); }

    bool Save() override { return true; }  // nothing to persist

    void Set(std::string_view key, StoredValue value);
    const StoredValue* Find(std::string_view key) const;  // null when absent
    size_t Count() const { return values_.size(); }

private:
    std::map<std::string, StoredValue, std::less<>> values_;
};

}  // namespace Engine
