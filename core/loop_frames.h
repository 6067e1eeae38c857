#pragma once
// Plays a list of sprites in a loop on the own sprite renderer and interface image, at most
// fps frame changes per second of game time.

#include <string>
#include <vector>

#include "core/game_behaviour.h"

namespace Engine {
class Image;
class SpriteRenderer;
}  // namespace Engine

namespace Varnel {

class LoopFrames : public GameBehaviour {
public:
    int fps = 60;                         // no frame changes when not positive
    std::vector<std::string> listFrames;  // sprite names, in order

    void OnEnable() override;  // the first time: finds the renderer and the image, if any
    void Update() override;

private:
    int m_Count = 0;  // the next frame to show
    Engine::SpriteRenderer* m_SpriteRenderer = nullptr;
    Engine::Image* m_Image = nullptr;
    double m_LastTime = 0.0;  // game seconds of the last change
};

}  // namespace Varnel
