#pragma once
// The developer tools' components, by the names templates use.

namespace VarnelModules {

void RegisterDevtoolsComponents();  // the panel and the game's panel entries

}  // namespace VarnelModules
