// Support and diagnostics: the log capture and its level, the support file, the mail composer's
// two routes, the review, the tracking-consent form and the module host.

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/event_controller.h"
#include "core/pool.h"
#include "data/base64.h"
#include "data/player_secret.h"
#include "data/security_prefs.h"
#include "engine/application.h"
#include "engine/memory_stored_settings.h"
#include "services/controller/services_controller.h"
#include "services/notifications/notification_behaviour.h"
#include "services/support/mail_composer.h"
#include "services/support/module_controller.h"
#include "services/support/save_log.h"
#include "services/support/support_file.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace {

using Varnel::MailDraft;
using Varnel::ServicesController;

constexpr std::string_view kStore = "https://store.example.test/siegeworks";

// The application's info and store as a test sets them, put back afterwards.
class ScopedApplication {
public:
    // The initializer list copies the current info and store before the body replaces them. The
    // store is held as a plain pointer and not owned, so both the old and the new store must
    // outlive this object.
    ScopedApplication(Engine::ApplicationInfo info, Engine::StoredSettings* store)
        : info_(Engine::Application::Info()), store_(Engine::Application::Store()) {
        Engine::Application::SetInfo(std::move(info));
        Engine::Application::SetStore(store);
    }
    ~ScopedApplication() {
        Engine::Application::SetInfo(info_);
        Engine::Application::SetStore(store_);
    }

private:
    Engine::ApplicationInfo info_;
    Engine::StoredSettings* store_;
};

// The fixture gives these values to the services and the tests build their own cipher from them,
// so a file the services write can be decrypted here. They differ from def.security in the second
// string, which keeps the two definitions apart.
Varnel::SecurityPrefsDef SupportCipherDef() {
    return {"0f1e2d3c4b5a69788796a5b4c3d2e1f0",
            "ffeeddccbbaa99887766554433221100",
            {0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xf6, 0x07, 0x18}};
}

// Member order matters here. The constructor of app_ reads folder through Info() and takes the
// address of store, so both are declared before it. On destruction app_ goes first and puts the
// old application state back while folder and store still exist.
class SupportTest : public Testing::SceneTest {
protected:
    // The services are built below a switched-off parent, so their Awake waits until Setup has
    // supplied the definition. Switching the parent on has to stay the last step.
    SupportTest() : app_(Info(), &store) {
        // The captured log is static and shared by the whole process, so lines from an earlier
        // test would otherwise end up in this test's support file.
        Varnel::SaveLog::Clear();
        Engine::GameObject& events = MakeInactive("Events");
        events.AddComponent<Varnel::EventController>();
        services = &Make("Services", &events).AddComponent<ServicesController>();
        Varnel::ServicesDef def;
        def.store = &store;
        def.security = {"0f1e2d3c4b5a69788796a5b4c3d2e1f0",
                        "00112233445566778899aabbccddeeff",
                        {0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xf6, 0x07, 0x18}};
        def.supportCipher = SupportCipherDef();
        def.storeUrl = std::string(kStore);
        // Plain http on purpose: the tracking-consent test expects the services to refuse this
        // address.
        def.attAnalyticsUrl = "http://att.example.test";
        // A loopback address, so a request to it stays on this machine.
        def.defaultServerUrl = "http://127.0.0.1:1/time";
        services->Setup(def);
        events.SetActive(true);
    }
    ~SupportTest() override { Varnel::SaveLog::Clear(); }
    // Runs inside the constructor's initializer list, so it may read only members declared before
    // app_. Fields other than dataPath keep their defaults, which is where the version 0.0.0 in
    // the mail and form tests comes from.
    Engine::ApplicationInfo Info() const {
        Engine::ApplicationInfo info;
        info.dataPath = folder.Root();
        return info;
    }
    std::string SupportFile() const { return folder.Read("log.txt"); }

    Testing::TempDir folder;
    Engine::MemoryStoredSettings store;
    Testing::ScopedEnvironment noX11{"DISPLAY", ""};  // no desktop opener runs from a test
    Testing::ScopedEnvironment noWayland{"WAYLAND_DISPLAY", ""};
    ScopedApplication app_;
    ServicesController* services = nullptr;
};

// Plants a recognisable gold value and one warning, saves, then takes the file apart again: the
// log part is readable JSON, while the player and service parts need the cipher.
TEST_F(SupportTest, TheSupportFileRoundTripsWithTheSupportCipher) {
    Varnel::Pool::Get<Varnel::PlayerSecret>()->gold = 4321;
    Engine::Debug::LogWarning("a line for the support");
    ASSERT_TRUE(services->SaveLogToFile());
    const auto parts = Varnel::ParseSupportFile(SupportFile());
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->idfa, "") << "a desktop has no advertising id";
    const auto logs = nlohmann::json::parse(parts->logJson);
    ASSERT_TRUE(logs.is_array());
    // Other lines may have been logged during setup, so the entry is looked up by its text, not by
    // its position.
    const auto line = std::find_if(logs.begin(), logs.end(), [](const auto& entry) {
        return entry["condition"] == "a line for the support";
    });
    // An assertion and not an expectation, because the lines below dereference the iterator.
    ASSERT_NE(line, logs.end());
    // 2 is the number under which a warning is stored.
    EXPECT_EQ((*line)["type"], 2);
    EXPECT_EQ((*line)["dateTime"].get<std::string>().size(), 19u) << "yyyy-MM-dd HH:mm:ss";
    // Built apart from the services, from the definition alone, which shows that nothing else is
    // needed to read a file.
    const Varnel::SupportCipher cipher(SupportCipherDef());
    EXPECT_FALSE(parts->isFixedVector);
    const auto player = cipher.Decrypt(parts->playerData);
    ASSERT_TRUE(player);
    EXPECT_EQ(nlohmann::json::parse(*player)["gold"], 4321);
    EXPECT_TRUE(cipher.Decrypt(parts->serviceData));
    // The record's own text: cipher text and stack-trace addresses may hold the digits by chance.
    EXPECT_EQ(SupportFile().find("\"gold\":4321"), std::string::npos) << "no record in clear";
}

// Compares three files of one record: two written the current way, with mark "3" and a vector of
// their own, and one with mark "2" and the fixed vector. The parser reports the mark as
// isFixedVector, and that flag has to be passed on to Decrypt.
TEST(SupportCipher, EachRecordHasAFreshVectorAndFilesOfEarlierVersionsStillRead) {
    const Varnel::SupportCipher cipher(SupportCipherDef());
    const std::string record = R"({"gold":4321,"level":7})";
    // The same cipher text serves as player and service data, so both sections can be checked
    // against one record.
    const auto parts = [&](const std::string& text) {
        return Varnel::SupportFileParts{"idfa", "[]", text, text};
    };
    const std::string first = Varnel::BuildSupportFile(parts(cipher.Encrypt(record)));
    const std::string second = Varnel::BuildSupportFile(parts(cipher.Encrypt(record)));
    // An earlier version's file: marked "2", the one vector derived from the pass phrase.
    Engine::MemoryStoredSettings scratch;
    const Varnel::SecurityPrefs fixed(scratch, SupportCipherDef());
    // BuildSupportFile writes the mark "3" here too, although this text was encrypted with the
    // fixed vector; the loop below changes the mark to match.
    std::string earlier = Varnel::BuildSupportFile(parts(fixed.Encrypt(record)));
    for (const std::string part : {"PlayerData:\n", "ServiceData:\n"}) {
        const size_t mark = earlier.find(part + "3");
        ASSERT_NE(mark, std::string::npos) << part;
        // The search finds the start of the heading, and the mark is the character right after it.
        // "PlayerData:\n" has 12 characters, so its mark sits at mark + 12.
        earlier[mark + part.size()] = '2';
    }

    const struct {
        const std::string& file;
        bool isFixedVector;
    } cases[] = {{first, false}, {second, false}, {earlier, true}};
    std::vector<std::string> leadingBlocks;
    for (const auto& c : cases) {
        const auto read = Varnel::ParseSupportFile(c.file);
        ASSERT_TRUE(read) << c.file;
        EXPECT_EQ(read->isFixedVector, c.isFixedVector);
        // Decrypt gives an optional, so a failed decryption compares unequal to the record and
        // fails the test here as well.
        EXPECT_EQ(cipher.Decrypt(read->playerData, read->isFixedVector), record);
        EXPECT_EQ(cipher.Decrypt(read->serviceData, read->isFixedVector), record);
        const auto bytes = Varnel::DecodeBase64(read->playerData);
        // The record has 23 characters, so its cipher text alone takes two blocks of 16 bytes. The
        // 32 bytes copied below are therefore there even if no vector stands in front.
        ASSERT_TRUE(bytes && bytes->size() >= 32);
        leadingBlocks.emplace_back(bytes->begin(), bytes->begin() + 32);
    }
    // Vector and first cipher block: two files of the same record share neither.
    EXPECT_NE(leadingBlocks[0].substr(0, 16), leadingBlocks[1].substr(0, 16));
    // The second half must differ too: a fresh vector that was stored but not used in the
    // encryption would leave the first cipher block the same in both files.
    EXPECT_NE(leadingBlocks[0].substr(16), leadingBlocks[1].substr(16));
}

// Saves once, makes the next save fail by a file size limit, then checks that the first file is
// unchanged and is the folder's only entry.
TEST_F(SupportTest, AWriteThatFailsPartWayKeepsTheOldFile) {
    ASSERT_TRUE(services->SaveLogToFile());
    const std::string old = SupportFile();
    // Each line has 36 characters, so two of them already exceed the 64 spare bytes allowed below.
    for (int i = 0; i < 200; ++i) Engine::Debug::Log("a long line that makes the file grow");
    // The file may not grow past the old size: the new text stops part way, as on a full disk.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. When it is ignored, the write past the limit returns an
    // error, which the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process can raise the
    // soft one again without privileges.
    small.rlim_cur = old.size() + 64;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool isWritten = services->SaveLogToFile();
    // The limit covers every file the process writes, so it is lifted before the expectations,
    // whose messages may themselves go to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(isWritten);
    EXPECT_TRUE(log.Contains("Log file is in use"));
    EXPECT_EQ(SupportFile(), old);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Root())) {
        ++files;
    }
    EXPECT_EQ(files, 1u) << "no temporary file is left";
}

// The fixture empties both display variables, which selects the Logged route. SendEmail writes the
// support file itself; no save comes before it here.
TEST_F(SupportTest, WithoutADesktopTheMailIsLoggedWithItsFile) {
    services->SendEmail();
    const auto& mail = services->LastMail();
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->route, Varnel::MailRoute::Logged);
    EXPECT_EQ(mail->draft.address, "") << "no support address: an empty recipient";
    EXPECT_EQ(mail->draft.subject, "Siegeworks Linux Support");
    EXPECT_EQ(mail->draft.body, "Siegeworks version: 0.0.0\n\nHello, \n");
    EXPECT_EQ(mail->draft.attachment, folder.Root() / "log.txt");
    EXPECT_TRUE(std::filesystem::exists(folder.Root() / "log.txt"));
    EXPECT_TRUE(log.Contains("message SendEmail: Siegeworks version: 0.0.0"));
}

// Puts a script named xdg-email first on the path and compares the arguments it receives with the
// expected list.
TEST_F(SupportTest, OnADesktopXdgEmailGetsTheMailAsArguments) {
    Testing::TempDir bin;
    const std::filesystem::path record = bin.Root() / "arguments.txt";
    // The script writes one argument per line to a ".part" file and renames it when done, so once
    // the record exists it is complete.
    bin.Write("xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                               record.string() + ".part\" && mv \"" + record.string() +
                               ".part\" \"" + record.string() + "\"\n");
    std::filesystem::permissions(bin.Root() / "xdg-email", std::filesystem::perms::owner_all);
    // The system folders stay on the path because the script calls mv.
    const Testing::ScopedEnvironment path("PATH", bin.Root().string() + ":/usr/bin:/bin");
    // Overrides the fixture's empty DISPLAY for this test only; the empty value returns at the end
    // of the scope.
    const Testing::ScopedEnvironment display("DISPLAY", ":77");
    services->config.emailSupport = "help@example.test";
    services->SendEmail();
    ASSERT_EQ(services->LastMail()->route, Varnel::MailRoute::XdgEmail);
    // The script runs in a process of its own, so its record may come later. The wait is at most
    // 500 times 10 ms, about 5 seconds; after that the list stays empty and the comparison fails.
    for (int wait = 0; wait < 500 && !std::filesystem::exists(record); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record);
    std::vector<std::string> arguments;
    for (std::string line; std::getline(in, line);) arguments.push_back(line);
    // The body is a single argument but spans four lines. Its own final newline plus the one
    // printf adds produce the empty line before "--attach".
    const std::vector<std::string> expected = {"--subject",
                                               "Siegeworks Linux Support",
                                               "--body",
                                               "Siegeworks version: 0.0.0",
                                               "",
                                               "Hello, ",
                                               "",
                                               "--attach",
                                               (folder.Root() / "log.txt").string(),
                                               "help@example.test"};
    EXPECT_EQ(arguments, expected);
}

// The link has no attachment field, so the file's path is added to the body as a "Log file:" line.
// Encoding works on UTF-8 bytes: "é" becomes %C3%A9, and each newline %0A.
TEST(MailComposer, MailtoEncodesEverythingButTheAddressAndCarriesTheFilesPath) {
    MailDraft draft{"help@example.test", "Siegeworks Linux Support", "Café & co? 100%",
                    "/tmp/data folder/log.txt"};
    EXPECT_EQ(Varnel::MailtoUrl(draft),
              "mailto:help@example.test?subject=Siegeworks%20Linux%20Support&body=Caf%C3%A9%20%26"
              "%20co%3F%20100%25%0ALog%20file%3A%20%2Ftmp%2Fdata%20folder%2Flog.txt%0A");
    // An unencoded "?" or "&" in the address would start or split the query; the "@" stays as it
    // is.
    draft.address = "a&b?c@example.test";
    EXPECT_TRUE(Varnel::MailtoUrl(draft).starts_with("mailto:a%26b%3Fc@example.test?subject="));
}

// xdg-email would take an address with a leading dash for one of its options. Only the address is
// dropped; subject, body and attachment are still passed. The list starts with the program's name,
// which the script in the desktop test does not see among its arguments.
TEST(MailComposer, AnAddressThatReadsAsAnOptionIsLeftOut) {
    const MailDraft draft{"--help", "S", "B", "/f"};
    EXPECT_EQ(
        Varnel::XdgEmailArguments(draft),
        (std::vector<std::string>{"xdg-email", "--subject", "S", "--body", "B", "--attach", "/f"}));
}

// Calls RateUs three times: before the ticket exists, with it, and after it is spent. Only the
// second call may open the store.
TEST_F(SupportTest, TheReviewNeedsATicketAndUsesItOnce) {
    // Without a display the opener logs this line instead of starting a program, so counting the
    // line counts the openings.
    const std::string opened = "OpenURL: no desktop to open " + std::string(kStore);
    services->RateUs();
    EXPECT_FALSE(log.Contains(opened)) << "the ticket comes a frame after the start";
    EXPECT_TRUE(log.Contains("rate us"));
    RunFrames(2);
    ASSERT_TRUE(services->HasReviewTicket());
    services->RateUs();
    // A frame runs after each call, so an opening that comes a frame late is still counted.
    RunFrames(1);
    services->RateUs();
    RunFrames(1);
    EXPECT_EQ(log.Count(opened), 1u);
    EXPECT_FALSE(services->HasReviewTicket());
}

TEST_F(SupportTest, TheTrackingConsentFormAndItsSecureAddress) {
    const auto form = ServicesController::ATTAnalyticForm("att_accept");
    std::vector<std::string> names;
    for (const auto& [name, value] : form) names.push_back(name);
    // The order is checked as well as the names, since the checks below pick the values by index.
    EXPECT_EQ(names,
              (std::vector<std::string>{"data[bundleId]", "data[eventName]", "data[deviceModel]",
                                        "data[deviceVersion]", "data[appVersion]"}));
    EXPECT_EQ(form[0].second, "com.varnel.siegeworks");
    EXPECT_EQ(form[1].second, "att_accept");
    // The device model depends on the machine that runs the test, so only its presence is checked.
    EXPECT_FALSE(form[2].second.empty());
    EXPECT_EQ(form[4].second, "0.0.0");
    services->SendATTAnalytic("att_accept");
    EXPECT_TRUE(log.Contains("attAnalyticsUrl is no https address; not sent"));
}

TEST(SaveLog, KeepsTheNewestAndCountsTheDropped) {
    Varnel::SaveLog::Clear();
    const size_t total = Varnel::SaveLog::kMaxLogs + 5;
    for (size_t i = 0; i < total; ++i) {
        Varnel::SaveLog::AddLog({"line " + std::to_string(i), "", 3, "2026-01-01 12:00:00"});
    }
    const auto logs = Varnel::SaveLog::GetLog();
    ASSERT_EQ(logs.size(), Varnel::SaveLog::kMaxLogs + 1);
    EXPECT_EQ(logs[0].condition, "5 older log messages were dropped");
    EXPECT_EQ(logs[1].condition, "line 5");
    EXPECT_EQ(logs.back().condition, "line " + std::to_string(total - 1));
    Varnel::SaveLog::Clear();
}

// The module host: the log level it sets, and one host per process.
class ModuleHostTest : public Testing::SceneTest {
protected:
    // Builds the host switched off, so that the notification child exists and has its settings
    // before any Awake runs. For a second host the returned reference is good only until the next
    // frame, in which that host destroys itself.
    VarnelModules::ModuleController& MakeHost(std::string_view name) {
        Engine::GameObject& host = MakeInactive(name);
        auto& controller = host.AddComponent<VarnelModules::ModuleController>();
        Make("Notifications", &host)
            .AddComponent<VarnelModules::NotificationBehaviour>()
            .Setup({&store, {}});
        host.SetActive(true);
        return controller;
    }
    Engine::MemoryStoredSettings store;
};

// On a device a missing switch counts like 0 and plain lines are held back; off a device they pass
// without the switch. Warnings pass in all four cases.
TEST_F(ModuleHostTest, PlainLinesReachTheLogOnADeviceOnlyWithTheSwitchAtOne) {
    struct Case {
        bool isDevice;
        std::optional<int> logSwitch;
        bool isPlainKept;
    };
    const Case cases[] = {{true, std::nullopt, false},
                          {true, 0, false},
                          {true, 1, true},
                          {false, std::nullopt, true}};
    for (const Case& c : cases) {
        // A switch of -1 in the trace means that the setting was absent.
        SCOPED_TRACE(testing::Message()
                     << "device " << c.isDevice << ", switch " << c.logSwitch.value_or(-1));
        Engine::MemoryStoredSettings settings;
        if (c.logSwitch) settings.SetInt("DEBUG_LOG_ENABLED", *c.logSwitch);
        Engine::ApplicationInfo info;
        info.isDevice = c.isDevice;
        // Has to be in place before the controller is added, because the controller takes its
        // level from this info and these settings.
        const ScopedApplication app(info, &settings);
        Engine::Scene own(clock);
        {
            Engine::GameObject& host = own.CreateObject("Modules");
            host.AddComponent<VarnelModules::ModuleController>();
            // The capture lives for the whole test, so lines from the case before would satisfy
            // the checks below.
            log.Clear();
            Engine::Debug::Log("plain");
            Engine::Debug::LogWarning("warning");
            EXPECT_EQ(log.Contains("plain"), c.isPlainKept);
            EXPECT_TRUE(log.Contains("warning"));
            own.Destroy(host);
            // Destroy only marks the object; this call carries it out, so the level can be checked
            // without running a frame.
            own.ApplyDestroys();
        }
        // The logger is shared by the process, so a level left behind would also decide the next
        // case.
        EXPECT_EQ(Engine::Logger::Instance().Filter(), Engine::LogType::Exception)
            << "the host's level goes with it";
    }
}

// The static pointers must still name the first host after a second one has come and gone, and
// must be null once the first is destroyed too.
TEST_F(ModuleHostTest, ASecondHostDestroysItselfAndTheFirstKeepsItsModules) {
    auto& first = MakeHost("Modules");
    auto* reminders = VarnelModules::ModuleController::notificationBehaviour;
    ASSERT_NE(reminders, nullptr);
    EXPECT_EQ(VarnelModules::ModuleController::instance, &first);
    EXPECT_EQ(scene.GetTime().TargetFrameRate(), 60);
    MakeHost("Later");
    // The second host's removal takes effect during this frame, so the counts and pointers are
    // read after it.
    RunFrames(1);
    EXPECT_EQ(VarnelModules::ModuleController::instance, &first);
    EXPECT_EQ(VarnelModules::ModuleController::notificationBehaviour, reminders);
    EXPECT_EQ(scene.FindObjectsOfType<VarnelModules::ModuleController>().size(), 1u);
    scene.Destroy(first.GetGameObject());
    scene.ApplyDestroys();
    EXPECT_EQ(VarnelModules::ModuleController::instance, nullptr) << "no dangling host";
    EXPECT_EQ(VarnelModules::ModuleController::notificationBehaviour, nullptr);
}

}  // namespace
