#pragma once
// The remote-settings service: the plain store, whose Load fills the remote settings, first from
// content (settings/remote.json) and then, when the build names an address, from the same JSON
// fetched there. Each setting's value is read under the platform's remote key and stored under
// its keyName. A missing, bad or unanswered source leaves what is stored.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/data_service.h"
#include "services/abtest/remote_config_data.h"

namespace Engine {
class WebRequest;
}

namespace Varnel {

struct RemoteSettingsDef {
    static constexpr std::string_view kContentPath = "settings/remote.json";  // under content/
    static constexpr std::string_view URL_SETTING = "remoteSettingsUrl";

    std::filesystem::path file;  // empty: no file
    std::string url;             // empty: no fetch
    bool isIOS = false;          // reads remoteKeyIOS, else remoteKeyAndroid
};

class RemoteSettingsModule final : public IDataService {
public:
    // plain and json must outlive the module.
    RemoteSettingsModule(IDataService& plain, const IJsonService& json, RemoteSettingsDef def,
                         std::vector<RemoteConfigData> configs);
    ~RemoteSettingsModule() override;

    void SetInt(std::string_view key, int value) override { plain_.SetInt(key, value); }
    void SetBool(std::string_view key, bool value) override { plain_.SetBool(key, value); }
    void SetFloat(std::string_view key, float value) override { plain_.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        plain_.SetString(key, value);
    }
    int GetInt(std::string_view key, int defaultValue) const override {
        return plain_.GetInt(key, defaultValue);
    }
    bool GetBool(std::string_view key, bool defaultValue) const override {
        return plain_.GetBool(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue) const override {
        return plain_.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return plain_.GetString(key, defaultValue);
    }
    bool HasKey(std::string_view key) const override { return plain_.HasKey(key); }
    void DeleteKey(std::string_view key) override { plain_.DeleteKey(key); }
    bool Save() override { return plain_.Save(); }

    // Reads the file, then fetches the address when there is one; callback(true when any source
    // was read) once, on the main thread, when both are done. A second Load while one runs
    // replaces it.
    void Load(std::function<void(bool)> callback) override;

protected:
    const IJsonService& JsonService() const override { return json_; }

private:
    bool Apply(std::string_view json, std::string_view source);  // false: not a JSON object
    void Finish(bool isRead);

    IDataService& plain_;
    const IJsonService& json_;
    RemoteSettingsDef def_;
    std::vector<RemoteConfigData> configs_;
    std::unique_ptr<Engine::WebRequest> request_;
    std::function<void(bool)> callback_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // a posted answer checks it
};

}  // namespace Varnel
