/*
 * Measures the children of a layout group into a temporary list of items, then writes anchors,
 * sizes and positions back into their rectangles. A grid takes its own branch with fixed cells.
 * Rows and columns first total the fixed footprints, optionally fit the group's own rectangle,
 * share what is left among flexible items, and finally walk a cursor along the axis. Each pass
 * depends on the sizes settled by the one before.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <vector>

#include <glm/common.hpp>

#include "engine/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

// Working copy of one child for a single rebuild; nothing reaches the child until PlaceChild
// writes it.
struct Item {
    RectTransform* rect;
    glm::vec2 size;       // the rectangle's own
    glm::vec2 footprint;  // the room it takes: its size times its object's scale
    glm::vec2 scale;
    bool flexible;
};

std::vector<Item> LaidOutChildren(const GameObject& object) {
    std::vector<Item> items;
    for (GameObject* child : object.Children()) {
        // ActiveSelf ignores the ancestors, so a group under an inactive parent still lays out its
        // children.
        if (!child->ActiveSelf()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        const auto* element = child->GetComponent<LayoutElement>();
        if (element && element->ignoreLayout) continue;
        glm::vec2 size = rect->RectSize();
        // Each axis is overridden on its own, and 0 counts as a preferred size; only a negative
        // value keeps the measured one.
        if (element && element->preferredSize.x >= 0.0f) size.x = element->preferredSize.x;
        if (element && element->preferredSize.y >= 0.0f) size.y = element->preferredSize.y;
        const glm::vec3 scale = child->GetTransform().LocalScale();
        // A mirrored child with a negative scale still takes positive room.
        const glm::vec2 planar = glm::abs(glm::vec2(scale.x, scale.y));
        items.push_back({rect, size, size * planar, planar, element && element->flexible});
    }
    return items;
}

// Gives the item a footprint of `room` along one axis; its own size follows through its scale.
void Resize(Item& item, int axisIndex, float room) {
    item.footprint[axisIndex] = room;
    const float scale = item.scale[axisIndex];
    // With scale 2 and a room of 100 the size becomes 50. A zero scale gives size 0 rather than a
    // division by zero.
    item.size[axisIndex] = scale > 0.0f ? room / scale : 0.0f;
}

// Puts the child's rectangle, sized `size`, so that its scaled footprint starts at (left, top)
// from the parent's top-left corner.
void PlaceChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size, glm::vec2 footprint) {
    // Both anchors sit on the parent's top-left corner, so they add no share of the parent's size
    // and sizeDelta is the whole size.
    child.anchorMin = child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    // Y points up while the layout counts down, hence the minus sign and 1 - pivot.y. Scaling
    // happens about the pivot, so the footprint sets the offset: a 100 by 50 footprint at (10, 20)
    // with a centred pivot lands at (60, -45).
    child.SetAnchoredPosition({topLeft.x + footprint.x * child.pivot.x,
                               -(topLeft.y + footprint.y * (1.0f - child.pivot.y))});
}

}  // namespace

void LayoutGroup::Rebuild() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<Item> items = LaidOutChildren(GetGameObject());
    const auto count = static_cast<float>(items.size());
    // An empty group would otherwise count minus one gap.
    const float gaps = items.empty() ? 0.0f : spacing * (count - 1.0f);
    glm::vec2 size = self->RectSize();

    if (axis == LayoutAxis::Grid) {
        const float innerWidth = size.x - padding.left - padding.right;
        // The last cell in a row needs no gap after it, so one spacing is added to the width: 320
        // inside, cells of 100 and spacing 10 give 330 / 110 = 3.
        const int perRow =
            columns > 0
                ? columns
                : std::max(1, static_cast<int>((innerWidth + spacing) / (cellSize.x + spacing)));
        // Rounds up: 7 items at 3 per row make 3 rows, and no items make 0.
        const int rows = (static_cast<int>(items.size()) + perRow - 1) / perRow;
        if (fitContent) {
            size.y = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
                     static_cast<float>(std::max(0, rows - 1)) * spacing;
            self->SetRectSize(size);
        }
        // Centring uses the widest row, so a short last row stays aligned left with the rows above
        // it.
        const int used = std::min(perRow, static_cast<int>(items.size()));
        const float blockWidth = static_cast<float>(used) * cellSize.x +
                                 static_cast<float>(std::max(0, used - 1)) * spacing;
        const float left =
            padding.left +
            (centerChildren ? std::max(0.0f, (innerWidth - blockWidth) * 0.5f) : 0.0f);
        for (size_t i = 0; i < items.size(); ++i) {
            const auto column = static_cast<float>(static_cast<int>(i) % perRow);
            const auto row = static_cast<float>(static_cast<int>(i) / perRow);
            PlaceChild(*items[i].rect,
                       {left + column * (cellSize.x + spacing),
                        padding.top + row * (cellSize.y + spacing)},
                       cellSize, cellSize);
        }
        return;
    }

    const bool across = axis == LayoutAxis::Horizontal;
    const int along = across ? 0 : 1;
    // Holds the gaps between all items but only the fixed footprints, since flexible ones get
    // their room later.
    float total = gaps;
    int flexibleCount = 0;
    for (const Item& item : items) {
        if (item.flexible)
            ++flexibleCount;
        else
            total += item.footprint[along];
    }
    if (fitContent) {
        if (across)
            size.x = padding.left + padding.right + total;
        else
            size.y = padding.top + padding.bottom + total;
        self->SetRectSize(size);
    }
    const float innerWidth = size.x - padding.left - padding.right;
    const float innerHeight = size.y - padding.top - padding.bottom;
    const float innerAlong = across ? innerWidth : innerHeight;
    // With 500 inside, two gaps of 10 and one fixed item of 100, two flexible items get 190 each.
    // Under fitContent the inner length is just the total, so they get nothing.
    const float share = flexibleCount > 0
                            ? std::max(0.0f, innerAlong - total) / static_cast<float>(flexibleCount)
                            : 0.0f;
    const float breadth = across ? innerHeight : innerWidth;
    for (Item& item : items) {
        if (item.flexible) Resize(item, along, share);
        if (stretchAcross) Resize(item, 1 - along, breadth);
    }
    float cursor = across ? padding.left : padding.top;
    for (const Item& item : items) {
        glm::vec2 topLeft;
        if (across) {
            // Not clamped, unlike the grid: an item larger than the inner breadth overhangs both
            // sides equally.
            const float slack = centerChildren ? (innerHeight - item.footprint.y) * 0.5f : 0.0f;
            topLeft = {cursor, padding.top + slack};
            cursor += item.footprint.x + spacing;
        } else {
            const float slack = centerChildren ? (innerWidth - item.footprint.x) * 0.5f : 0.0f;
            topLeft = {padding.left + slack, cursor};
            cursor += item.footprint.y + spacing;
        }
        PlaceChild(*item.rect, topLeft, item.size, item.footprint);
    }
}

}  // namespace Engine
