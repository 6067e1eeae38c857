/*
 * Null-tolerant setters for widgets, plus a lookup from a unit kind to its image entry; text and
 * sprites are compared first, so repeated refreshes leave equal strings unwritten.
 */
#include "ui/widget_helpers.h"

#include <fmt/format.h>

#include "config/game_config.h"
#include "config/unit_image_config.h"
#include "core/game_behaviour.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace Varnel {

void SetShown(Engine::GameObject* object, bool isShown) {
    GameBehaviour::SetObjectActive(object, isShown);
}

void SetShown(Engine::Component* component, bool isShown) {
    // The null test comes first because the object is reached through the component; the overload
    // above passes its pointer on untested.
    if (component) GameBehaviour::SetObjectActive(&component->GetGameObject(), isShown);
}

void SetText(Engine::Label* label, std::string_view text) {
    if (label && label->text != text) label->text.assign(text);
}

void SetSprite(Engine::Image* image, std::string_view sprite) {
    if (image && image->sprite != sprite) image->sprite.assign(sprite);
}

const UnitImageConfig* UnitImage(const GameBehaviour& behaviour, UnitType type) {
    const GameConfig* config = behaviour.Config();
    // Both cases return null without logging; only a kind absent from the map reaches the error
    // below.
    if (!config || type == UnitType::None) return nullptr;
    const auto& images = config->DictUnitImage();
    if (const auto found = images.find(type); found != images.end()) return found->second;
    Engine::Debug::LogError(fmt::format("no unit image configuration for {}", EnumName(type)));
    return nullptr;
}

}  // namespace Varnel
