/*
 * Scrolls by shifting the content's anchored position. Both rectangles are measured in root space,
 * giving the overhang per axis and the content's offset from the viewport's lower-left corner;
 * within the scroll range the offset runs from minus the overhang to zero. Wheel input becomes a
 * drag, and drags and normalised positions both end in one move that converts root units to the
 * content's parent units. No scroll position is stored, so a layout change shows up in the next
 * query.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/game_object.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

const RectTransform* ScrollRect::View() const {
    return viewport ? viewport : GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::Hidden() const {
    const RectTransform* view = View();
    if (!content || !view) return {0.0f, 0.0f};
    // Content 1000 high in a viewport of 600 hides 400; smaller content gives 0 rather than a
    // negative overhang.
    return glm::max(RectInRoot(*content).Size() - RectInRoot(*view).Size(), glm::vec2(0.0f));
}

glm::vec2 ScrollRect::Offset() const {
    const RectTransform* view = View();
    if (!content || !view) return {0.0f, 0.0f};
    return RectInRoot(*content).min - RectInRoot(*view).min;
}

// At 1 the content's top meets the viewport's top (offset.y = -hidden.y); at 0 its bottom meets
// the bottom (offset.y = 0). Horizontally 0 is the left edge (0) and 1 the right (-hidden.x).
float ScrollRect::VerticalNormalizedPosition() const {
    const float hidden = Hidden().y;
    if (hidden <= 0.0f) return 1.0f;
    // Clamped because layout or other code may have put the content outside the range. An offset
    // of -100 with 400 hidden reads as 0.25.
    return std::clamp(-Offset().y / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    const float hidden = Hidden().y;
    if (hidden <= 0.0f) return;
    const float target = -std::clamp(value, 0.0f, 1.0f) * hidden;
    // Moves by the difference from the present offset, so setting the same value twice does
    // nothing the second time.
    MoveBy({0.0f, target - Offset().y});
}

float ScrollRect::HorizontalNormalizedPosition() const {
    const float hidden = Hidden().x;
    if (hidden <= 0.0f) return 0.0f;
    return std::clamp(-Offset().x / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    const float hidden = Hidden().x;
    if (hidden <= 0.0f) return;
    const float target = -std::clamp(value, 0.0f, 1.0f) * hidden;
    MoveBy({target - Offset().x, 0.0f});
}

void ScrollRect::Scroll(float notches) {
    // The wheel drives one axis only, and vertical wins when both are enabled. Two notches at a
    // sensitivity of 60 ask for 120 units down.
    if (vertical)
        Drag({0.0f, -notches * scrollSensitivity});
    else
        Drag({notches * scrollSensitivity, 0.0f});
}

void ScrollRect::Drag(glm::vec2 canvasDelta) {
    if (!content) return;
    const glm::vec2 hidden = Hidden();
    const glm::vec2 offset = Offset();
    glm::vec2 wanted = offset;
    if (horizontal && hidden.x > 0.0f) {
        // The result is clamped, not the delta: at offset -100 a drag of +150 stops at 0 and moves
        // the content by 100. An axis that is disabled or has no overhang keeps its offset.
        wanted.x = std::clamp(offset.x + canvasDelta.x, -hidden.x, 0.0f);
    }
    if (vertical && hidden.y > 0.0f) {
        wanted.y = std::clamp(offset.y + canvasDelta.y, -hidden.y, 0.0f);
    }
    MoveBy(wanted - offset);
}

void ScrollRect::MoveBy(glm::vec2 rootDelta) {
    if (!content) return;
    // root units to the content's parent units: undo the scales above the content
    const RectTransform* parent = content->ParentRect();
    // Under a parent scaled by 0.5, a root move of 10 needs 20 local units. The content's own
    // scale is left out, as it does not affect its position. A zero scale gives no movement
    // instead of a division by zero.
    const glm::vec2 scale = parent ? PlaceInRoot(*parent).scale : glm::vec2(1.0f);
    const glm::vec2 local{scale.x != 0.0f ? rootDelta.x / scale.x : 0.0f,
                          scale.y != 0.0f ? rootDelta.y / scale.y : 0.0f};
    content->SetAnchoredPosition(content->AnchoredPosition() + local);
}

}  // namespace Engine
