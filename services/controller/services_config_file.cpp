/*
 * Turns the settings JSON, and the CSV page it names, into a ServicesConfig. Load reads the file
 * and passes its text to Parse, which walks the document with a MemberReader; nested objects and
 * list entries get child readers that carry the path for log lines. Each read starts from a
 * field's default and overwrites it on a matching type, so a bad member costs that member alone.
 * The readers borrow the parsed document and the file path, so both must stay alive until Parse
 * has finished.
 */
#include "services/controller/services_config_file.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "config/csv_reader.h"
#include "engine/file_read.h"
#include "engine/json_read.h"
#include "engine/log.h"

namespace Varnel {

namespace {

using Json = nlohmann::json;

// Reads members of one JSON object into fields, logging a line for each of the wrong type.
class MemberReader {
public:
    MemberReader(const Json& object, const std::filesystem::path& file, std::string path)
        : object_(object), file_(file), path_(std::move(path)) {}

    // The field's C++ type decides which JSON type is accepted. Each branch assigns and returns in
    // one statement, so the warning at the end is reached on a type mismatch alone.
    template <class T>
    void Read(std::string_view name, T& field) const {
        const Json* member = Find(name);
        if (!member) return;
        // Tested before the integral case because std::is_integral is also true for bool; a flag
        // would otherwise demand a number.
        if constexpr (std::is_same_v<T, bool>) {
            if (member->is_boolean()) return void(field = member->get<bool>());
        } else if constexpr (std::is_integral_v<T>) {
            // The JSON library treats 12.0 as a floating-point value, so an integer field refuses
            // it and keeps its default, while 12 is accepted.
            if (member->is_number_integer()) return void(field = member->get<T>());
        } else if constexpr (std::is_floating_point_v<T>) {
            // Accepts whole numbers too: an Ecpm written as 5 is read as 5.0.
            if (member->is_number()) return void(field = member->get<T>());
        } else {
            // Any remaining field type is filled from a string, so it must be assignable from
            // std::string.
            if (member->is_string()) return void(field = member->get<std::string>());
        }
        Bad(name, "has the wrong type; the default is kept");
    }
    // The member as an object, or null (logged when present but no object).
    const Json* Object(std::string_view name) const {
        // Null stands for both absent and wrong type; callers treat the two alike and leave their
        // target untouched.
        const Json* member = Find(name);
        if (member && !member->is_object()) {
            Bad(name, "is not an object; the default is kept");
            return nullptr;
        }
        return member;
    }
    const Json* Array(std::string_view name) const {
        const Json* member = Find(name);
        if (member && !member->is_array()) {
            Bad(name, "is not an array; the default is kept");
            return nullptr;
        }
        return member;
    }
    // The child extends the path, so its log lines name the full route to a member.
    MemberReader Child(const Json& object, std::string_view name) const {
        return MemberReader(object, file_, Path(name));
    }
    // Joins levels with dots: \"Config\" read inside \"EcpmAds[0]\" becomes \"EcpmAds[0].Config\".
    // At the top level the path is empty and the bare name is used.
    std::string Path(std::string_view name) const {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }
    void Bad(std::string_view name, std::string_view problem) const {
        Engine::Debug::LogWarning(
            fmt::format("{}: member \"{}\" {}", file_.string(), Path(name), problem));
    }

private:
    const Json* Find(std::string_view name) const {
        const auto it = object_.find(name);
        // An explicit JSON null counts as absent, so it keeps the default without a log line.
        return it == object_.end() || it->is_null() ? nullptr : &*it;
    }

    // Both references are borrowed. A reader must not outlive the document or the path it was made
    // from, nor be built on a temporary object.
    const Json& object_;
    const std::filesystem::path& file_;
    std::string path_;
};

void ReadPlatform(const MemberReader& reader, std::string_view name, AdsPlatformConfig& config) {
    const Json* object = reader.Object(name);
    if (!object) return;
    const MemberReader child = reader.Child(*object, name);
    child.Read("appID", config.appID);
    child.Read("interstitialID", config.interstitialID);
    child.Read("bannerID", config.bannerID);
    child.Read("rewardID", config.rewardID);
}

// A template because the ad settings come in more than one struct; any type with android and ios
// members of AdsPlatformConfig fits.
template <class Config>
void ReadAdsConfig(const MemberReader& reader, std::string_view name, Config& config) {
    const Json* object = reader.Object(name);
    if (!object) return;
    const MemberReader child = reader.Child(*object, name);
    ReadPlatform(child, "android", config.android);
    ReadPlatform(child, "ios", config.ios);
}

void ReadVersion(const MemberReader& reader, std::string_view name,
                 ServicesConfig::VersionConfig& version) {
    const Json* object = reader.Object(name);
    if (!object) return;
    const MemberReader child = reader.Child(*object, name);
    child.Read("version", version.version);
    child.Read("abTest", version.abTest);
}

RemoteConfigData ReadRemote(const MemberReader& reader) {
    RemoteConfigData remote;
    reader.Read("keyName", remote.keyName);
    reader.Read("remoteKeyAndroid", remote.remoteKeyAndroid);
    reader.Read("remoteKeyIOS", remote.remoteKeyIOS);
    reader.Read("testValue", remote.testValue);
    return remote;
}

// readEntry receives a reader placed on one entry and returns the finished element, so the same
// loop serves tests, ads and remote values.
template <class T, class ReadEntry>
void ReadList(const MemberReader& reader, std::string_view name, std::vector<T>& list,
              ReadEntry readEntry) {
    const Json* array = reader.Array(name);
    if (!array) return;
    // Cleared once an array has been found: an absent or mistyped member keeps the earlier list,
    // while an empty array empties it.
    list.clear();
    for (size_t i = 0; i < array->size(); ++i) {
        // The index is the position in the file. If entry 0 is dropped, entry 1 becomes the first
        // element but is still logged as name[1].
        const std::string entryName = fmt::format("{}[{}]", name, i);
        if (!(*array)[i].is_object()) {
            reader.Bad(entryName, "is not an object; the entry is dropped");
            continue;
        }
        list.push_back(readEntry(reader.Child((*array)[i], entryName)));
    }
}

ABTestConfig ReadAbTest(const MemberReader& reader) {
    ABTestConfig test;
    reader.Read("KeyName", test.KeyName);
    reader.Read("IsActive", test.IsActive);
    reader.Read("IsOnlyNewInstall", test.IsOnlyNewInstall);
    reader.Read("IsOverride", test.IsOverride);
    reader.Read("DefaultValue", test.DefaultValue);
    reader.Read("IsForceValue", test.IsForceValue);
    reader.Read("ForceValue", test.ForceValue);
    if (const Json* groups = reader.Array("ListEventsAB")) {
        for (const Json& group : *groups) {
            // Elements of another type are skipped without a log line, unlike bad members.
            if (group.is_string()) test.ListEventsAB.push_back(group.get<std::string>());
        }
    }
    if (const Json* ratios = reader.Array("ListRandomRatio")) {
        for (const Json& ratio : *ratios) {
            if (ratio.is_number_integer()) test.ListRandomRatio.push_back(ratio.get<int>());
        }
    }
    return test;
}

EcpmAdConfig ReadEcpm(const MemberReader& reader) {
    EcpmAdConfig ecpm;
    ReadAdsConfig(reader, "Config", ecpm.Config);
    reader.Read("Ecpm", ecpm.Ecpm);
    return ecpm;
}

}  // namespace

ServicesConfig ServicesConfigFile::Load(const std::filesystem::path& contentDir) {
    const std::filesystem::path file = contentDir / kContentPath;
    const Engine::FileReadResult read = Engine::ReadWholeFile(file);
    if (!read.Ok()) {
        Engine::Debug::LogWarning(
            fmt::format("{}: {}; the services use their defaults", file.string(), read.error));
        // Returns before Parse, so an unreadable file gives one warning and not a second one about
        // invalid JSON.
        return {};
    }
    return Parse(read.text, file, contentDir);
}

ServicesConfig ServicesConfigFile::Parse(std::string_view text, const std::filesystem::path& file,
                                         const std::filesystem::path& contentDir) {
    ServicesConfig config;
    const Engine::JsonReadResult parsed = Engine::ParseJson(text);
    // Valid JSON of another kind, such as a top-level array, is refused as well, because the
    // reader looks members up by name.
    if (!parsed.Ok() || !parsed.document.is_object()) {
        Engine::Debug::LogWarning(
            fmt::format("{}: not a JSON object ({}); the services use their defaults",
                        file.string(), parsed.Ok() ? "another value" : parsed.error));
        return config;
    }
    const MemberReader reader(parsed.document, file, "");
    reader.Read("name", config.name);
    reader.Read("bundleVersion", config.bundleVersion);
    reader.Read("isVersionByPlatform", config.isVersionByPlatform);
    reader.Read("platform", config.platform);
    ReadVersion(reader, "versionAndroid", config.versionAndroid);
    ReadVersion(reader, "versionIOS", config.versionIOS);
    ReadList(reader, "abTestConfigs", config.abTestConfigs, ReadAbTest);
    reader.Read("IsTestNoAnalytic", config.IsTestNoAnalytic);
    reader.Read("IsNoAds", config.IsNoAds);
    reader.Read("IsEditorAdsLoaded", config.IsEditorAdsLoaded);
    ReadList(reader, "EcpmAds", config.EcpmAds, ReadEcpm);
    // A list given here stops GetEcpmAdsWaterfall from deriving one out of EcpmAds.
    ReadList(reader, "EcpmAdsWaterfall", config.EcpmAdsWaterfall, ReadEcpm);
    ReadAdsConfig(reader, "ApplovinConfig", config.ApplovinConfig);
    ReadAdsConfig(reader, "AmazonConfig", config.amazonConfig);
    if (const Json* adjust = reader.Object("adjustConfig")) {
        const MemberReader child = reader.Child(*adjust, "adjustConfig");
        child.Read("androidID", config.adjustConfig.androidID);
        child.Read("iosID", config.adjustConfig.iosID);
    }
    std::string eventTable;
    reader.Read(kEventTableKey, eventTable);
    // The page name is resolved against the content folder. An absent or empty name means no table
    // and no warning, and adjustEventConfig stays unset.
    if (!eventTable.empty()) config.adjustEventConfig = LoadEventTable(contentDir / eventTable);
    // The address is stored inside the table's struct, so it is read only when the page was
    // loaded.
    if (config.adjustEventConfig) {
        reader.Read("adjustEventConfigUrl", config.adjustEventConfig->adjustEventConfigUrl);
    }
    if (const Json* remote = reader.Object("remoteCustomEventFirebase")) {
        config.remoteCustomEventFirebase =
            ReadRemote(reader.Child(*remote, "remoteCustomEventFirebase"));
    }
    // Checked before emplace so that an absent or mistyped member leaves the optional unset; an
    // empty array still gives a list, with no entries.
    if (reader.Array("remoteConfigs")) {
        config.remoteConfigs.emplace();
        ReadList(reader, "remoteConfigs", *config.remoteConfigs, ReadRemote);
    }
    reader.Read("emailSupport", config.emailSupport);
    reader.Read("privacyPolicy", config.privacyPolicy);
    reader.Read("firebaseSDKVersion", config.firebaseSDKVersion);
    reader.Read("GDPR_KEY", config.GDPR_KEY);
    return config;
}

std::optional<AdjustAnalyticEventConfig> ServicesConfigFile::LoadEventTable(
    const std::filesystem::path& page) {
    const Engine::FileReadResult read = Engine::ReadWholeFile(page);
    if (!read.Ok()) {
        Engine::Debug::LogWarning(fmt::format("{}: {}; no event table", page.string(), read.error));
        return std::nullopt;
    }
    const VarnelModules::CsvReadResult csv = VarnelModules::ReadCsv(read.text);
    // The reader reports malformed CSV through its error text. It is checked before the rows are
    // used, so a faulty page gives no table and not a partial one.
    if (!csv.error.empty()) {
        Engine::Debug::LogWarning(fmt::format("{}: {}; no event table", page.string(), csv.error));
        return std::nullopt;
    }
    AdjustAnalyticEventConfig table;
    table.LoadData(csv.rows);
    return table;
}

}  // namespace Varnel
