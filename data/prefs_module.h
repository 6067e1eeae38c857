#pragma once
// PrefsModule: the plain storage service, values stored as they are in the platform's settings.

#include "data/data_service.h"
#include "engine/stored_settings.h"

namespace Varnel {

class PrefsModule final : public IDataService {
public:
    // The store and the JSON service must outlive the module.
    PrefsModule(Engine::StoredSettings& store, const IJsonService& json)
        : store_(store), json_(json) {}

    void SetInt(std::string_view key, int value) override { store_.SetInt(key, value); }
    void SetBool(std::string_view key, bool value) override { store_.SetInt(key, value ? 1 : 0); }
    void SetFloat(std::string_view key, float value) override { store_.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        store_.SetString(key, value);
    }

    int GetInt(std::string_view key, int defaultValue) const override {
        return store_.GetInt(key, defaultValue);
    }
    bool GetBool(std::string_view key, bool defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override {
        return store_.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return store_.GetString(key, defaultValue);
    }

    bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
    bool Save() override { return store_.Save(); }
    void Load(std::function<void(bool)>) override {}

protected:
    const IJsonService& JsonService() const override { return json_; }

private:
    Engine::StoredSettings& store_;
    const IJsonService& json_;
};

}  // namespace Varnel
