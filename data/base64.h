#pragma once
// Base64 (RFC 4648, with padding, no line breaks) of the stored-value protection.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Varnel {

std::string EncodeBase64(std::span<const uint8_t> bytes);
// Nullopt unless `text` is canonical padded Base64: no whitespace, '=' only at the end.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace Varnel
