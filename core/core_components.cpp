/*
 * One pass over the shared component registry ties each class to a name string and its field names
 * to member pointers, so that template data can set them. The strings stand apart from the C++
 * identifiers: renaming a member leaves content valid, while changing a string breaks the content
 * that uses it.
 */
#include "core/core_components.h"

#include "core/auto_rotate.h"
#include "core/empty_controller.h"
#include "core/empty_group.h"
#include "core/event_controller.h"
#include "core/loop_frames.h"
#include "core/register_game_enum.h"
#include "core/static_objects_container.h"
#include "core/touch_rotate.h"
#include "engine/template/component_registry.h"

namespace Varnel {

void RegisterCoreComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    // Every layer above names soldier kinds in its templates.
    RegisterGameEnum<UnitType>(registry);
    registry.Register<EventController>("EventController")
        .Field("m_IsDontDestroy", &EventController::m_IsDontDestroy);
    registry.Register<StaticObjectsContainer>("StaticObjectsContainer")
        .Field("staticControllersParent", &StaticObjectsContainer::staticControllersParent);
    registry.Register<EmptyController>("EmptyController");
    registry.Register<EmptyGroup>("EmptyGroup");

    // Inside Varnel a plain AutoRotate means Varnel::AutoRotate, so the leading :: picks the
    // real-time class; the two need different registry names.
    registry.Register<::AutoRotate>("AutoRotate")
        .Field("Direction", &::AutoRotate::Direction)
        .Field("Speed", &::AutoRotate::Speed);
    // Supplies the texts that stand for the values of rotateSpace below.
    registry.RegisterEnum<AutoRotate::spaceEnum>(
        {{"Local", AutoRotate::spaceEnum::Local}, {"World", AutoRotate::spaceEnum::World}});
    registry.Register<AutoRotate>("Varnel.AutoRotate")
        .Field("rotateVector", &AutoRotate::rotateVector)
        .Field("rotateSpace", &AutoRotate::rotateSpace);
    registry.Register<LoopFrames>("LoopFrames")
        .Field("fps", &LoopFrames::fps)
        .Field("listFrames", &LoopFrames::listFrames);
    registry.Register<TouchRotate>("TouchRotate").Field("_bg", &TouchRotate::_bg);
}

}  // namespace Varnel
