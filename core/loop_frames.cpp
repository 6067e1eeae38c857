/*
 * Steps through a list of sprite names by game time and writes the current one to whichever of the
 * two components exists.
 */
#include "core/loop_frames.h"

#include "engine/display/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/image.h"

namespace Varnel {

void LoopFrames::OnEnable() {
    m_SpriteRenderer = SingleGet<Engine::SpriteRenderer>();
    m_Image = SingleGet<Engine::Image>();
}

void LoopFrames::Update() {
    if (listFrames.empty() || fps <= 0) return;
    const double now = GetTime().GameTime();
    if (now - m_LastTime < 1.0 / fps) return;
    m_LastTime = now;
    // Taking the modulo again keeps the index valid when listFrames has shrunk; with three frames,
    // 3 wraps to 0.
    const int index = m_Count % static_cast<int>(listFrames.size());
    m_Count = index + 1;
    const std::string& frame = listFrames[static_cast<size_t>(index)];
    if (m_SpriteRenderer) m_SpriteRenderer->sprite = frame;
    if (m_Image) m_Image->sprite = frame;
}

}  // namespace Varnel
