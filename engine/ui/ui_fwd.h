#pragma once
// Forward declarations of the scene and interface types that screens, popups and cards point
// at, so their headers need not each list the ones they use.

namespace Engine {
class Button;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class Component;
class GameObject;
class Image;
class Label;
class LayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace Engine
