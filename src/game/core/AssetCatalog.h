#pragma once
// The game's procedural assets by id: the ids that items and level files name (glitter
// patterns, candle shapes, ribbons). Made on first use and shared.

#include <memory>
#include <string>

namespace wx {

class Mesh;
class Texture;

/// A glitter pattern ("tex_glitter_sparkle", …, "tex_glitter_gen_N"); unknown ids give the plain sparkle.
std::shared_ptr<Texture> GlitterTexture(const std::string& id);
/// A candle mesh by item id ("mesh_candle_star", "mesh_candle_gen_N") or shape name ("star"); unknown:
/// the round candle.
std::shared_ptr<Mesh> CandleMesh(const std::string& id);
/// A ribbon mesh by item id ("mesh_ribbon_bow", "mesh_ribbon_satin", "mesh_ribbon_lace"), built in
/// the candle mesh's local space (a band around its X axis); unknown ids give the bow.
std::shared_ptr<Mesh> RibbonMesh(const std::string& id);

}  // namespace wx
