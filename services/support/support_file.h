#pragma once
// The support file the support mail attaches: the advertising id, the process's log as JSON,
// and the save record and the services record, each encrypted with the support cipher (the
// protected store's cipher under the build's support pass phrase). Each record is marked "3"
// and its Base64 starts with the 16 bytes of a vector drawn fresh for it; files of earlier
// versions marked them "2", all under the one vector derived from the pass phrase.

#include <optional>
#include <string>
#include <string_view>

#include "data/security_prefs.h"
#include "engine/memory_stored_settings.h"

namespace Varnel {

class SupportCipher {
public:
    static constexpr std::string_view PASS_PHRASE_SETTING = "supportCipherPassPhrase";
    static constexpr std::string_view kFileName = "log.txt";  // in the data folder
    static constexpr std::string_view kVersionMark = "3";
    static constexpr std::string_view kFixedVectorMark = "2";  // files of earlier versions

    // The protected store's key-name phrase and salt with the support cipher phrase.
    static SecurityPrefsDef FromBuildSettings(const Engine::BuildSettings& settings);

    explicit SupportCipher(const SecurityPrefsDef& def) : prefs_(scratch_, def) {}
    std::string Encrypt(std::string_view text) const;  // under a fresh random vector
    // A record as Encrypt wrote it, or, with `isFixedVector`, as earlier versions did.
    std::optional<std::string> Decrypt(std::string_view base64, bool isFixedVector = false) const {
        return isFixedVector ? prefs_.Decrypt(base64) : prefs_.DecryptWithVector(base64);
    }

private:
    Engine::MemoryStoredSettings scratch_;  // the cipher stores nothing
    SecurityPrefs prefs_;
};

struct SupportFileParts {
    std::string idfa;
    std::string logJson;
    std::string playerData;      // encrypted, without the mark
    std::string serviceData;     // encrypted, without the mark
    bool isFixedVector = false;  // marked "2": a file of an earlier version
};

std::string BuildSupportFile(const SupportFileParts& parts);
// The parts of a support file; none when its layout is not that of BuildSupportFile.
std::optional<SupportFileParts> ParseSupportFile(std::string_view text);

}  // namespace Varnel
