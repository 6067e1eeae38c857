/*
 * Joins the pieces of a support file into one text, cuts such a text apart again, and encrypts the
 * records that go into it. The caller passes each record through SupportCipher::Encrypt first,
 * since BuildSupportFile takes them as they are. On the way back ParseSupportFile yields the
 * records still encrypted, together with the isFixedVector flag that Decrypt needs to read them.
 */
#include "services/support/support_file.h"

#include <openssl/rand.h>

#include "engine/check.h"

namespace Varnel {

namespace {

constexpr std::string_view kIdfa = "IDFA:";
constexpr std::string_view kLog = "\n\nLog:\n";
constexpr std::string_view kPlayer = "\n\nPlayerData:\n";
constexpr std::string_view kService = "\n\nServiceData:\n";

}  // namespace

SecurityPrefsDef SupportCipher::FromBuildSettings(const Engine::BuildSettings& settings) {
    SecurityPrefsDef def = SecurityPrefsDef::FromBuildSettings(settings);
    def.cipherPassPhrase = settings.GetString(PASS_PHRASE_SETTING);
    return def;
}

std::string SupportCipher::Encrypt(std::string_view text) const {
    SecurityPrefs::Vector iv{};
    // RAND_bytes answers 1 on success. Going on after a failure would encrypt under the zeroed
    // vector, the same for every record.
    ENGINE_CHECK(RAND_bytes(iv.data(), static_cast<int>(iv.size())) == 1,
                 "SupportCipher: OpenSSL has no random bytes");
    return prefs_.EncryptWithVector(text, iv);
}

std::string BuildSupportFile(const SupportFileParts& parts) {
    std::string text;
    text.append(kIdfa).append(parts.idfa);
    text.append(kLog).append(parts.logJson);
    // The mark is "3" whatever parts.isFixedVector says, so the records must come from Encrypt.
    text.append(kPlayer).append(SupportCipher::kVersionMark).append(parts.playerData);
    text.append(kService).append(SupportCipher::kVersionMark).append(parts.serviceData);
    return text;
}

std::optional<SupportFileParts> ParseSupportFile(std::string_view text) {
    if (!text.starts_with(kIdfa)) return std::nullopt;
    const size_t log = text.find(kLog);
    // Each search starts at the heading before it, so a heading out of order is not found. The 0
    // after a miss has no effect, as the check below rejects the text.
    const size_t player = text.find(kPlayer, log == std::string_view::npos ? 0 : log);
    const size_t service = text.find(kService, player == std::string_view::npos ? 0 : player);
    if (log == std::string_view::npos || player == std::string_view::npos ||
        service == std::string_view::npos) {
        return std::nullopt;
    }
    const auto between = [text](size_t from, size_t to) { return text.substr(from, to - from); };
    std::string_view playerData = between(player + kPlayer.size(), service);
    std::string_view serviceData = text.substr(service + kService.size());
    // The first record's mark decides for both: a "2" followed by a "3" gives none.
    const bool isFixedVector = playerData.starts_with(SupportCipher::kFixedVectorMark);
    const std::string_view mark =
        isFixedVector ? SupportCipher::kFixedVectorMark : SupportCipher::kVersionMark;
    if (!playerData.starts_with(mark) || !serviceData.starts_with(mark)) return std::nullopt;
    playerData.remove_prefix(mark.size());
    serviceData.remove_prefix(mark.size());
    return SupportFileParts{std::string(between(kIdfa.size(), log)),
                            std::string(between(log + kLog.size(), player)),
                            std::string(playerData), std::string(serviceData), isFixedVector};
}

}  // namespace Varnel
