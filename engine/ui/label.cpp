/*
 * Strips the markup from a label's text with the rich text parser.
 */
#include "engine/ui/label.h"

#include "engine/ui/rich_text.h"

namespace Engine {

std::string Label::PlainText() const {
    return StripRichText(text);
}

}  // namespace Engine
