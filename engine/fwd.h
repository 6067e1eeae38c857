/*
 * Lets headers name engine classes in pointers and references without their definitions.
 */
#pragma once

namespace Engine {
class Behaviour;
class Camera;
class Clock;
class Component;
class FrameLoop;
class GameObject;
class Input;
class Routine;
class RoutineScheduler;
class Scene;
class Time;
class Transform;
}  // namespace Engine
