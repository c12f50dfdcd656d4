#pragma once
// Pictures of the cosmetic items by the ids the catalogues name ("pic_candle_star",
// "pic_candle_star_unfilled", "pic_glitter_hearts" …): shop icons, the shop preview and the win
// screen's offer. Drawn on first use and shared; an unknown id gives a plain candle.

#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace wx {

std::shared_ptr<Texture> ItemPicture(const std::string& id);

}  // namespace wx
