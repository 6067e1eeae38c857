#pragma once
// Reading a stored record's JSON members into its fields, by name. A member that is absent or
// null keeps the field; one that cannot be read as stored logs one line naming the record and
// the member's path ("PlayerSecret: member \"listAllyBuilding[1].level\" ...") and keeps the
// field; a whole number beyond its field's range is clamped, with a line. JsonReadLog counts
// these lines, so the caller knows the record did not read whole.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/json_service.h"

namespace Varnel {

class JsonReadLog {
public:
    explicit JsonReadLog(std::string_view record) : record_(record) {}

    // One warning line: `record: member "path" problem`; counted.
    void BadMember(std::string_view path, std::string_view problem);
    int BadMembers() const { return badMembers_; }

private:
    std::string record_;
    int badMembers_ = 0;
};

// A whole number from an integer or an integral floating-point value, clamped into Int's range
// (isClamped then tells so). No value for anything else.
template <class Int>
struct WholeNumber {
    std::optional<Int> value;
    bool isClamped = false;
};
template <class Int>
WholeNumber<Int> ToWholeNumber(const JsonDocument& value);

// ToWholeNumber, with a line in `log` when the number was clamped. Nullopt (nothing logged) for
// anything that is no whole number.
template <class Int>
std::optional<Int> ReadWholeValue(const JsonDocument& value, JsonReadLog& log,
                                  std::string_view path);

// A number as a float; beyond the float range it is clamped into it, with a line. Nullopt
// (nothing logged) when the value is no number.
std::optional<float> ReadFloatValue(const JsonDocument& value, JsonReadLog& log,
                                    std::string_view path);

// The paths of the members of `stored` that `written` (the record as this build writes it back)
// lacks, at any depth, array entries compared by index ("listAllyBuilding[0].color"): what a
// newer build stored and the next save would lose.
std::vector<std::string> UnknownMembers(const JsonDocument& stored, const JsonDocument& written);

// Adds to `written` the top-level members of `stored` it lacks, as stored: a newer build's fields
// survive this build's save. Deeper members are left out: entries of maps and lists are data this
// build may have dropped on purpose.
void KeepUnknownMembers(const JsonDocument& stored, JsonDocument& written);

class JsonMemberReader {
public:
    // `path` names `object` inside the record in log lines; empty at the top. Both `object` and
    // `log` must outlive the reader.
    JsonMemberReader(const JsonDocument& object, JsonReadLog& log, std::string path = {});

    const JsonDocument* Find(std::string_view name) const;  // null when absent or null
    std::string PathOf(std::string_view name) const;        // "name", or "path.name"
    JsonReadLog& Log() const { return log_; }

    void Read(std::string_view name, bool& field) const;
    void Read(std::string_view name, int& field) const { ReadWhole(name, field); }
    void Read(std::string_view name, int64_t& field) const { ReadWhole(name, field); }
    void Read(std::string_view name, float& field) const;
    // A null member is a null text.
    void Read(std::string_view name, std::optional<std::string>& field) const;

    // An array read entry by entry: readEntry(entry, log, "name[i]") gives the entry, or nullopt
    // after logging why it drops it. The field is replaced only when the member is an array.
    template <class T, class ReadEntry>
    void ReadList(std::string_view name, std::vector<T>& field, ReadEntry readEntry) const;

    // An object read member by member into a map: keyOf(memberName) gives the key or nullopt
    // (logged here, the entry dropped); readEntry as for lists with the path "name.memberName".
    // False when the member is absent, null or no object: the field is then unchanged.
    template <class Map, class KeyOf, class ReadEntry>
    bool ReadMap(std::string_view name, Map& field, KeyOf keyOf, ReadEntry readEntry) const;

private:
    template <class Int>
    void ReadWhole(std::string_view name, Int& field) const;

    const JsonDocument& object_;
    JsonReadLog& log_;
    std::string path_;
};

// An entry reader for lists and maps of whole numbers.
template <class Int>
std::optional<Int> ReadWholeEntry(const JsonDocument& entry, JsonReadLog& log,
                                  const std::string& path) {
    std::optional<Int> value = ReadWholeValue<Int>(entry, log, path);
    if (!value) log.BadMember(path, "is not a whole number; the entry is dropped");
    return value;
}

// An entry reader for lists and maps of numbers.
inline std::optional<float> ReadFloatEntry(const JsonDocument& entry, JsonReadLog& log,
                                           const std::string& path) {
    std::optional<float> value = ReadFloatValue(entry, log, path);
    if (!value) log.BadMember(path, "is not a number; the entry is dropped");
    return value;
}

// [SECTION] Templates

void LogClampedWhole(JsonReadLog& log, std::string_view path, const JsonDocument& value,
                     long long clamped);

template <class Int>
WholeNumber<Int> ToWholeNumber(const JsonDocument& value) {
    static_assert(std::is_signed_v<Int> && sizeof(Int) <= sizeof(int64_t),
                  "stored whole numbers are signed and at most 64 bits");
    using Limits = std::numeric_limits<Int>;
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(Limits::max())) return {Limits::max(), true};
        return {static_cast<Int>(number)};
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number < Limits::min()) return {Limits::min(), true};
        if (number > Limits::max()) return {Limits::max(), true};
        return {static_cast<Int>(number)};
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::trunc(number) != number) return {};
        // The bounds are powers of two, so both comparisons are exact.
        if (number < static_cast<double>(Limits::min())) return {Limits::min(), true};
        if (number >= -static_cast<double>(Limits::min())) return {Limits::max(), true};
        return {static_cast<Int>(number)};
    }
    return {};
}

template <class Int>
std::optional<Int> ReadWholeValue(const JsonDocument& value, JsonReadLog& log,
                                  std::string_view path) {
    const WholeNumber<Int> number = ToWholeNumber<Int>(value);
    if (number.isClamped) LogClampedWhole(log, path, value, *number.value);
    return number.value;
}

template <class Int>
void JsonMemberReader::ReadWhole(std::string_view name, Int& field) const {
    const JsonDocument* value = Find(name);
    if (!value) return;
    if (const std::optional<Int> number = ReadWholeValue<Int>(*value, log_, PathOf(name))) {
        field = *number;
    } else {
        log_.BadMember(PathOf(name), "is not a whole number; keeping its default");
    }
}

template <class T, class ReadEntry>
void JsonMemberReader::ReadList(std::string_view name, std::vector<T>& field,
                                ReadEntry readEntry) const {
    const JsonDocument* value = Find(name);
    if (!value) return;
    if (!value->is_array()) {
        log_.BadMember(PathOf(name), "is not an array; keeping its default");
        return;
    }
    field.clear();
    const std::string path = PathOf(name);
    for (size_t i = 0; i < value->size(); ++i) {
        std::optional<T> entry = readEntry((*value)[i], log_, path + "[" + std::to_string(i) + "]");
        if (entry) field.push_back(std::move(*entry));
    }
}

template <class Map, class KeyOf, class ReadEntry>
bool JsonMemberReader::ReadMap(std::string_view name, Map& field, KeyOf keyOf,
                               ReadEntry readEntry) const {
    const JsonDocument* value = Find(name);
    if (!value) return false;
    if (!value->is_object()) {
        log_.BadMember(PathOf(name), "is not an object; keeping its default");
        return false;
    }
    field.clear();
    const std::string path = PathOf(name);
    for (const auto& [memberName, entry] : value->items()) {
        const std::string entryPath = path + "." + memberName;
        const auto key = keyOf(std::string_view(memberName));
        if (!key) {
            log_.BadMember(entryPath, "is not a known key; the entry is dropped");
            continue;
        }
        auto read = readEntry(entry, log_, entryPath);
        if (!read) continue;
        if constexpr (requires { field.Set(*key, std::move(*read)); }) {
            field.Set(*key, std::move(*read));
        } else {
            field.insert_or_assign(*key, std::move(*read));
        }
    }
    return true;
}

}  // namespace Varnel
