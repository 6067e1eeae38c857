/*
 * Turns a key's name into its KeyCode, by table for the named keys and by counting from the first
 * code for digits, letters and function keys; case matters.
 */
#include "app/script_keys.h"

#include <array>
#include <string>

namespace {

using Engine::KeyCode;

constexpr std::array<std::pair<std::string_view, KeyCode>, 10> kNamed{{
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Return", KeyCode::Return},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Backquote", KeyCode::Backquote},
    {"Left", KeyCode::Left},
    {"Right", KeyCode::Right},
    {"Up", KeyCode::Up},
    {"Down", KeyCode::Down},
}};

// Relies on consecutive codes within each group: "C" is A plus 2.
KeyCode Offset(KeyCode first, int by) {
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

}  // namespace

std::optional<Engine::KeyCode> KeyFromName(std::string_view name) {
    for (const auto& [keyName, key] : kNamed) {
        if (name == keyName) return key;
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return Offset(KeyCode::Alpha0, name[0] - '0');
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return Offset(KeyCode::A, name[0] - 'A');
    }
    // Three characters leave at most two digits, so stoi cannot overflow. F05 falls to the leading
    // zero and F13 to the range; a lone F was taken as a letter above.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const std::string digits(name.substr(1));
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits[0] != '0') {
            const int number = std::stoi(digits);
            if (number >= 1 && number <= 12) return Offset(KeyCode::F1, number - 1);
        }
    }
    return std::nullopt;
}
