#pragma once
// What the game knows of the program it runs in: names, version, platform, the player's data
// folder, the screen, and the request to quit. Set once by the executable at start-up.

#include <filesystem>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class StoredSettings;

enum class HapticType { MediumImpact, HeavyImpact, Warning };
std::string_view HapticTypeName(HapticType type);  // "MediumImpact", ...

struct ApplicationInfo {
    std::string productName = "Siegeworks";
    std::string version = "0.0.0";
    std::string identifier = "com.varnel.siegeworks";
    std::string platform = "Linux";
    std::filesystem::path dataPath;     // the player's data folder; created when first needed
    std::filesystem::path contentPath;  // the game's content; empty: DefaultContentDir()
    bool isMobile = false;
    bool isHeadless = false;  // no window: effects for the player's senses are only logged
    bool isDevice = false;    // a player's game (the window), not a developer's run or a test
};

class Application {
public:
    static const ApplicationInfo& Info() { return info_; }
    static void SetInfo(ApplicationInfo info) { info_ = std::move(info); }
    static const std::string& Version() { return info_.version; }
    static const std::filesystem::path& DataPath() { return info_.dataPath; }
    static std::filesystem::path ContentPath();

    // The platform's stored settings of this run; null until the executable opens them. The
    // store must outlive its use.
    static StoredSettings* Store() { return store_; }
    static void SetStore(StoredSettings* store) { store_ = store; }

    // Screen size in pixels and the safe area (x, y, width, height) inside it.
    static glm::vec2 ScreenSize() { return screenSize_; }
    static glm::vec4 SafeArea() { return {0.0f, 0.0f, screenSize_.x, screenSize_.y}; }
    static void SetScreenSize(glm::vec2 size) { screenSize_ = size; }

    static void Quit() { quitRequested_ = true; }  // the executable ends after this frame
    static bool QuitRequested() { return quitRequested_; }
    static void ClearQuit() { quitRequested_ = false; }
    // A new game in the same process: the frame loop ends as on a quit, and the executable
    // starts the scene again on the same data instead of ending.
    static void Restart() { quitRequested_ = restartRequested_ = true; }
    static bool RestartRequested() { return restartRequested_; }
    static void ClearRestart() { quitRequested_ = restartRequested_ = false; }

    // Opens a web or mailto address with the desktop's opener; logs it when there is none.
    static bool OpenURL(std::string_view url);
    // A phone would vibrate in the pattern; a desktop window has nothing to vibrate, and a
    // headless run logs "Haptic: <pattern>".
    static void PlayHaptic(HapticType type);

private:
    static inline ApplicationInfo info_;
    static inline glm::vec2 screenSize_{1080.0f, 1920.0f};
    static inline bool quitRequested_ = false;
    static inline bool restartRequested_ = false;
    static inline StoredSettings* store_ = nullptr;
};

}  // namespace Engine
