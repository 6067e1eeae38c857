#pragma once
// SecurePrefsModule: the protected storage service. Every value is stored as a protected string
// (SecurityPrefs); a missing, empty or tampered entry reads as the caller's default.

#include "data/data_service.h"
#include "data/security_prefs.h"

namespace Varnel {

class SecurePrefsModule final : public IDataService {
public:
    // The store and the JSON service must outlive the module.
    SecurePrefsModule(Engine::StoredSettings& store, const IJsonService& json,
                      const SecurityPrefsDef& def)
        : prefs_(store, def), json_(json) {}

    void SetInt(std::string_view key, int value) override { prefs_.SetInt(key, value); }
    void SetBool(std::string_view key, bool value) override { prefs_.SetInt(key, value ? 1 : 0); }
    void SetFloat(std::string_view key, float value) override { prefs_.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        prefs_.SetString(key, value);
    }

    int GetInt(std::string_view key, int defaultValue) const override {
        return prefs_.GetInt(key, defaultValue);
    }
    bool GetBool(std::string_view key, bool defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override {
        return prefs_.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return prefs_.GetString(key, defaultValue);
    }

    bool HasKey(std::string_view key) const override { return prefs_.HasKey(key); }
    bool Save() override { return prefs_.Save(); }
    void Load(std::function<void(bool)>) override {}

    const SecurityPrefs& Security() const { return prefs_; }

protected:
    const IJsonService& JsonService() const override { return json_; }

private:
    SecurityPrefs prefs_;
    const IJsonService& json_;
};

}  // namespace Varnel
