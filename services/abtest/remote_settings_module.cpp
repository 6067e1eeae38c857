/*
 * Fills the plain store with settings from a JSON file and then from a web answer, both through
 * Apply. The file is read inside Load itself; the fetch, or a posted closure when there is no
 * address, ends in Finish on the main thread. As the fetch comes second, its values overwrite
 * those of the file, and a key it lacks keeps the file's value. The callback gets true when either
 * source was a JSON object.
 */
#include "services/abtest/remote_settings_module.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/file_read.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/web_request.h"

namespace Varnel {

RemoteSettingsModule::RemoteSettingsModule(IDataService& plain, const IJsonService& json,
                                           RemoteSettingsDef def,
                                           std::vector<RemoteConfigData> configs)
    : plain_(plain), json_(json), def_(std::move(def)), configs_(std::move(configs)) {}

// Defined here, where WebRequest is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
RemoteSettingsModule::~RemoteSettingsModule() = default;

bool RemoteSettingsModule::Apply(std::string_view json, std::string_view source) {
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object()) {
        Engine::Debug::LogWarning(
            fmt::format("Remote settings: {} is no JSON object; the stored values stay", source));
        return false;
    }
    for (const RemoteConfigData& config : configs_) {
        const std::string& remoteKey = def_.isIOS ? config.remoteKeyIOS : config.remoteKeyAndroid;
        const auto it = document.find(remoteKey);
        if (remoteKey.empty() || it == document.end()) continue;
        // Whole numbers are tested before numbers in general, which would take them too: 2 is
        // stored as an int, 2.0 as a float.
        if (it->is_boolean()) {
            plain_.SetBool(config.keyName, it->get<bool>());
        } else if (it->is_number_integer()) {
            plain_.SetInt(config.keyName, it->get<int>());
        } else if (it->is_number()) {
            plain_.SetFloat(config.keyName, it->get<float>());
        } else if (it->is_string()) {
            plain_.SetString(config.keyName, it->get<std::string>());
        } else {
            Engine::Debug::LogWarning(
                fmt::format("Remote settings: {} of {} is no value; \"{}\" stays", remoteKey,
                            source, config.keyName));
        }
    }
    return true;
}

void RemoteSettingsModule::Load(std::function<void(bool)> callback) {
    callback_ = std::move(callback);
    bool isRead = false;
    if (!def_.file.empty()) {
        const Engine::FileReadResult read = Engine::ReadWholeFile(def_.file);
        if (read.Ok()) {
            isRead = Apply(read.text, def_.file.string());
        } else {
            Engine::Debug::LogWarning(
                fmt::format("Remote settings: {} {}", def_.file.string(), read.error));
        }
    }
    if (def_.url.empty()) {
        // Answered from the frame loop as a fetch would be, never inside the caller's dispatch.
        Engine::MainThreadDispatcher::Main().Post(
            [alive = std::weak_ptr<int>(alive_), this, isRead] {
                // The weak pointer has expired once the module is gone, so the closure then leaves
                // it alone. The web request needs no such check, as destroying it cancels its
                // callback.
                if (alive.lock()) Finish(isRead);
            });
        return;
    }
    request_ = std::make_unique<Engine::WebRequest>(
        Engine::WebRequest::Get(def_.url), [this, isRead](const Engine::WebResult& result) {
            bool isFetched = false;
            if (result.isSuccess) {
                isFetched = Apply(result.body, "the remote answer");
            } else {
                Engine::Debug::LogWarning("Remote settings: no answer (" + result.error +
                                          "); the stored values stay");
            }
            Finish(isRead || isFetched);
        });
}

void RemoteSettingsModule::Finish(bool isRead) {
    // Emptied before the call, so a callback runs at most once and may itself start another Load.
    auto callback = std::exchange(callback_, {});
    if (callback) callback(isRead);
}

}  // namespace Varnel
