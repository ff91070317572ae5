#pragma once
// The in-play HUD's stand-in art: the board's crowns and row marks, the
// minimap's disc and markers, the heading arrow, the toggles' icons and the
// pause button, all at 100 pixels per unit (the "hud" atlas).
#include <vector>

#include "Canvas.h"

namespace AssetGen {

std::vector<SpriteArt> HudSprites();

}  // namespace AssetGen
