// ServicesController: the support file, mail, privacy page, store review and ATT reports.
#include "services/controller/services_controller.h"

#include <sys/utsname.h>

#include <nlohmann/json.hpp>

#include "core/pool.h"
#include "data/json_service.h"
#include "data/player_secret.h"
#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/log.h"
#include "services/revenue/service_data.h"
#include "services/support/save_log.h"
#include "services/support/support_file.h"

namespace Varnel {

// Writes the support file and opens a mail draft with it, and also handles the privacy page, the
// store review and the ATT reports. SaveLogToFile gathers the captured log and the encrypted
// player and service records, and SendEmail calls it before building the draft, so both must use
// the path given here. A review needs a ticket: IERequestReviewInfo issues it and IELaunchReview
// spends it.
std::filesystem::path ServicesController::SupportFilePath() const {
    return Engine::Application::DataPath() / SupportCipher::kFileName;
}

bool ServicesController::SaveLogToFile() {
    Init();
    nlohmann::ordered_json logs = nlohmann::ordered_json::array();
    for (const Logs& log : SaveLog::GetLog()) {
        logs.push_back({{"condition", log.condition},
                        {"stackTrace", log.stackTrace},
                        {"type", log.type},
                        {"dateTime", log.dateTime}});
    }
    SupportFileParts parts;
    parts.idfa = m_UserIDFA;
    // Writes compact JSON. Invalid UTF-8 in a log line is replaced, where the library's default
    // would throw and lose the whole file.
    parts.logJson = logs.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Without a pass phrase both record fields stay empty, but the file is still written with the
    // log.
    if (def_.supportCipher.cipherPassPhrase.empty()) {
        Engine::Debug::LogError(
            "SaveLogToFile: the build has no supportCipherPassPhrase; the "
            "records are left out");
    } else {
        const SupportCipher cipher(def_.supportCipher);
        const PlayerSecret* player = Pool::Get<PlayerSecret>();
        // With no player record in the pool an empty JSON object is encrypted, so the field is
        // present either way.
        parts.playerData = cipher.Encrypt(player ? m_Json->ToJson(*player) : std::string("{}"));
        parts.serviceData = cipher.Encrypt(m_Json->ToJson(*m_ServiceData));
    }
    // Logged after the log array was built, so these lines are not part of the file written below.
    Engine::Debug::Log("serviceDataEncrypt:\n" + std::string(SupportCipher::kVersionMark) +
                       parts.serviceData);
    Engine::Debug::Log("playerDataEncrypt:\n" + std::string(SupportCipher::kVersionMark) +
                       parts.playerData);
    const std::filesystem::path file = SupportFilePath();
    // An empty data path would make the file name relative to the working directory, so it counts
    // as an error and nothing is written. An empty optional means success.
    const std::optional<std::string> error =
        Engine::Application::DataPath().empty()
            ? std::optional<std::string>("no data folder")
            : Engine::WriteFileAtomically(file, BuildSupportFile(parts));
    if (error) {
        // The same warning is used for every failure; the next line logs the actual reason.
        Engine::Debug::LogWarning("Log file is in use");
        Engine::Debug::Log("SaveLogToFile: " + *error);
        return false;
    }
    return true;
}

void ServicesController::SendEmail() {
    // The result is not used: the draft opens even if the file could not be written, so the player
    // can still send a message.
    SaveLogToFile();
    const Engine::ApplicationInfo& app = Engine::Application::Info();
    MailDraft draft;
    draft.address = config.emailSupport;
    draft.subject = app.productName + " " + app.platform + " Support";
    draft.body = app.productName + " version: " + app.version + "\n" + "\n" + "Hello, " + "\n";
    draft.attachment = SupportFilePath();
    Engine::Debug::Log("message SendEmail: " + draft.body);
    const MailRoute route = OpenMailComposer(draft);
    // The draft is moved only after the composer has used it, which is why the route is taken in a
    // separate step first.
    lastMail_ = SentMail{std::move(draft), route};
}

void ServicesController::OpenPrivacyPolicyURL() {
    // An address that is empty or only white space opens nothing.
    if (config.privacyPolicy.find_first_not_of(" \t\r\n") == std::string::npos) return;
    Engine::Application::OpenURL(config.privacyPolicy);
}

Engine::Routine ServicesController::IERequestReviewInfo() {
    co_await Engine::NextFrame{};
    // Without a store address no ticket is issued, so a later RateUs ends without opening
    // anything.
    if (def_.storeUrl.empty()) {
        Engine::Debug::Log("In-app review: this build names no store page; no review ticket");
        co_return;
    }
    m_PlayReviewInfo = true;
}

void ServicesController::RateUs() {
    Engine::Debug::LogWarning("rate us");
    StartRoutine(IELaunchReview());
}

Engine::Routine ServicesController::IELaunchReview() {
    // A second RateUs does nothing until IERequestReviewInfo has issued a new ticket. The ticket
    // is spent even if the page fails to open.
    if (!m_PlayReviewInfo) co_return;
    m_PlayReviewInfo = false;  // a ticket serves one review
    if (!Engine::Application::OpenURL(def_.storeUrl)) {
        Engine::Debug::LogError("launch review error:NoStoreOpener");
    }
    co_await Engine::NextFrame{};
}

void ServicesController::RequestUserIdfa() {
    // This only logs the identifier; it does not fetch or set one.
    if (!m_UserIDFA.empty()) {
        Engine::Debug::LogWarning("advertisingId " + m_UserIDFA);
        return;
    }
    Engine::Debug::LogWarning("advertisingId: " + Engine::Application::Info().platform +
                              " has no advertising identifier");
}

std::vector<Engine::FormField> ServicesController::ATTAnalyticForm(std::string_view eventName) {
    const Engine::ApplicationInfo& app = Engine::Application::Info();
    utsname system{};
    std::string model = "unknown";
    std::string os = app.platform;
    // If uname fails, the model stays "unknown" and the platform name stands in for the system
    // version.
    if (uname(&system) == 0) {
        model = system.machine;
        os = std::string(system.sysname) + " " + system.release;
    }
    return {{"data[bundleId]", app.identifier},
            {"data[eventName]", std::string(eventName)},
            {"data[deviceModel]", model},
            {"data[deviceVersion]", os},
            {"data[appVersion]", app.version}};
}

void ServicesController::SendATTAnalytic(std::string_view eventName) {
    // An empty address fails this test too, so a build without one sends no reports.
    if (!def_.attAnalyticsUrl.starts_with("https://")) {
        Engine::Debug::LogWarning("SendATTAnalytic: attAnalyticsUrl is no https address; not sent");
        return;
    }
    // Finished requests are removed here, at the next send, rather than in their own callback.
    // Running ones stay owned by the list, which therefore does not grow with each report.
    std::erase_if(attRequests_, [](const auto& request) { return request->IsDone(); });
    const std::vector<Engine::FormField> form = ATTAnalyticForm(eventName);
    attRequests_.push_back(std::make_unique<Engine::WebRequest>(
        Engine::WebRequest::PostForm(def_.attAnalyticsUrl + "/sendAnalyticEvent.php", form),
        [](const Engine::WebResult&) {}));
}

}  // namespace Varnel
