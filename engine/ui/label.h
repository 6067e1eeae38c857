#pragma once
// An interface text: rich text (see rich_text.h) in DejaVu Sans at a font size in canvas units,
// aligned in its rectangle and wrapped at its width. Tests read `text` directly.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"

namespace Engine {

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

class Label : public Behaviour {
public:
    std::string text;
    float fontSize = 36.0f;
    glm::vec4 color{1.0f};
    bool bold = false;
    TextAlignment alignment = TextAlignment::Center;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
    bool wrap = true;
    bool outline = false;  // a dark rim that keeps the text legible over the battlefield
    bool raycastTarget = false;

    void SetText(std::string value) { text = std::move(value); }
    std::string PlainText() const;  // without tags and sprites
};

}  // namespace Engine
