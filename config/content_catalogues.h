#pragma once
// The catalogues read from content, kept together so that one owner (GameConfig) keeps them
// alive for as long as its catalogue pointers point at them.

#include <vector>

#include "config/color_config.h"
#include "config/template_config.h"
#include "config/unit_image_config.h"
#include "config/unit_template_config.h"

namespace Varnel {

struct ContentCatalogues {
    TemplateConfig templateConfig;
    ColorConfig colorConfig;
    UnitTemplateConfig allyTemplate;
    UnitTemplateConfig enemyTemplate;
    std::vector<UnitImageConfig> unitImages;  // one per soldier kind
};

}  // namespace Varnel
