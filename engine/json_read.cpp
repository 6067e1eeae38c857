/*
 * Parses JSON while a callback mirrors the document's nesting as a stack of frames. That one stack
 * serves both the depth limit and the error path: ParseJson passes each parser event to the guard
 * and asks it for the path after a refusal or an exception. Failures come back in the result, with
 * the document left null.
 */
#include "engine/json_read.h"

#include <cmath>
#include <limits>
#include <vector>

#include <fmt/format.h>

namespace Engine {
namespace {

using nlohmann::json;

// Follows the parser's events to know where it stands, and refuses containers beyond the limit
// (the parser then skips them without building them).
class DepthGuard {
public:
    explicit DepthGuard(int limit) : limit_(limit) {}

    bool OnEvent(json::parse_event_t event, const json& parsed) {
        // Once refused, later events leave frames_ untouched, so Path still names the place where
        // the limit was hit.
        if (isTooDeep_) return false;
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // frames_ holds the containers already open: a limit of 2 accepts [[1]] and
                // refuses the third bracket of [[[1]]].
                if (static_cast<int>(frames_.size()) >= limit_) {
                    isTooDeep_ = true;
                    return false;
                }
                frames_.push_back({event == json::parse_event_t::array_start, 0, {}});
                return true;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // The pop comes first because the closed container is itself one element of its
                // parent, whose frame must be on top when it is counted.
                frames_.pop_back();
                CountElement();
                return true;
            case json::parse_event_t::key:
                if (!frames_.empty() && parsed.is_string())
                    frames_.back().key = parsed.get<std::string>();
                return true;
            case json::parse_event_t::value:
                CountElement();
                return true;
        }
        return true;
    }

    bool IsTooDeep() const { return isTooDeep_; }

    // Cut after a few levels: a document refused for its depth would name a path of hundreds.
    std::string Path() const {
        constexpr size_t kShownLevels = 16;
        std::string path;
        for (size_t level = 0; level < frames_.size(); ++level) {
            if (level == kShownLevels) {
                path += "...";
                break;
            }
            const Frame& frame = frames_[level];
            if (frame.isArray) {
                path += fmt::format("[{}]", frame.index);
            } else if (!frame.key.empty()) {
                // Only a key takes a dot before it, and not at the start, which gives forms such
                // as items[2].name.
                if (!path.empty()) path += '.';
                path += frame.key;
            }
        }
        return path;
    }

private:
    struct Frame {
        bool isArray;
        size_t index;     // arrays: the elements completed so far
        std::string key;  // objects: the member being read
    };

    void CountElement() {
        // The count of completed elements is also the index of the one being read: in [10, 20, x]
        // two are done when x fails, so the path says [2].
        if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
    }

    int limit_;
    bool isTooDeep_ = false;
    std::vector<Frame> frames_;
};

}  // namespace

std::string JsonErrorText(const json::exception& error) {
    std::string_view text = error.what();
    if (text.starts_with("[json.exception.")) {
        // Cuts through the first "] ", which closes the tag; a message without it is returned
        // whole.
        const size_t end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

JsonReadResult ParseJson(std::string_view text, int depthLimit) {
    JsonReadResult result;
    // Declared outside the try block so that the catch can still read the path reached when the
    // parser threw.
    DepthGuard guard(depthLimit);
    try {
        json document = json::parse(text, [&guard](int, json::parse_event_t event, json& parsed) {
            return guard.OnEvent(event, parsed);
        });
        // A refused container raises no exception, so parse returns normally with an incomplete
        // document. This test has to come before that document is moved into the result.
        if (guard.IsTooDeep()) {
            result.path = guard.Path();
            result.error = fmt::format("nested deeper than {} levels", depthLimit);
            return result;
        }
        result.document = std::move(document);
    } catch (const json::exception& error) {
        result.path = guard.Path();
        result.error = "not valid JSON: " + JsonErrorText(error);
    }
    return result;
}

std::optional<float> JsonFloat(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // The range is tested as a double, before the cast: 1e39 is a finite double but exceeds the
    // largest float, about 3.4e38, and converting it would be undefined.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(number);
}

}  // namespace Engine
