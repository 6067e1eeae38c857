#include "core/touch_rotate.h"

#include "engine/input.h"
#include "engine/scene.h"

namespace Varnel {
namespace {

// The primary button or any touch went up this frame; a mouse that stands in for a touch counts
// once.
bool PointerReleased(const Engine::Input& input) {
    if (input.GetMouseButtonUp(Engine::MouseButton::Left)) return true;
    for (int i = 0; i < input.TouchCount(); ++i) {
        if (input.GetTouch(i).phase == Engine::TouchPhase::Ended) return true;
    }
    return false;
}

}  // namespace

void TouchRotate::Update() {
    if (!PointerReleased(GetScene().GetInput())) return;
    ++_tapCount;
    if (_bg.empty()) return;
    const size_t shown = static_cast<size_t>(_tapCount) % _bg.size();
    for (size_t i = 0; i < _bg.size(); ++i) SetObjectActive(_bg[i], i == shown);
}

}  // namespace Varnel
