/*
 * Works in two steps: a time is reduced to one seed per UTC day, and the seed is hashed into the
 * code, so two times within a day give the same result.
 */
#include "devtools/one_time_password.h"

#include <array>

#include <fmt/format.h>
#include <openssl/sha.h>

namespace VarnelModules {

int64_t PasswordSeed(Engine::WallTime utcNow, int64_t offset) {
    // For 1970-01-02 15:30 the day starts 24 hours after the epoch, so the seed is 24 plus the
    // offset.
    const auto day = std::chrono::floor<std::chrono::days>(utcNow);
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(day.time_since_epoch());
    return static_cast<int64_t>(hours.count()) + offset;
}

std::string OneTimePassword(int64_t seed) {
    std::array<unsigned char, 8> message{};
    auto value = static_cast<uint64_t>(seed);
    // Fills from the last byte back, most significant byte first: seed 258 ends in 1, 2.
    for (size_t i = message.size(); i-- > 0;) {
        message[i] = static_cast<unsigned char>(value & 0xffu);
        value >>= 8;
    }
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(message.data(), message.size(), digest.data());
    // At most 15, so the four bytes read end by index 18 of 32.
    const size_t at = digest.back() & 0x0fu;
    const uint32_t bits = (static_cast<uint32_t>(digest[at] & 0x7fu) << 24) |
                          (static_cast<uint32_t>(digest[at + 1]) << 16) |
                          (static_cast<uint32_t>(digest[at + 2]) << 8) |
                          static_cast<uint32_t>(digest[at + 3]);
    return fmt::format("{:06}", bits % 1'000'000u);
}

std::string OneTimePassword(Engine::WallTime utcNow, int64_t offset) {
    return OneTimePassword(PasswordSeed(utcNow, offset));
}

}  // namespace VarnelModules
