#pragma once
// The engine's master volume. The game plays no sound yet; the value is kept so that a future
// mixer and the developer panel read the one setting.

namespace Engine {

class AudioListener {
public:
    static float Volume() { return volume_; }  // 0 (silent) .. 1
    static void SetVolume(float volume) {
        volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    }

private:
    static inline float volume_ = 1.0f;
};

}  // namespace Engine
