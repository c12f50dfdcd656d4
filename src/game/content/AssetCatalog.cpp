/*
 * Turns catalogue ids into shared looks: glitter ids pick from a table of generated patterns,
 * candle ids are cut down to a shape name.
 */
#include "game/content/AssetCatalog.h"

#include "engine/render/ProceduralTextures.h"
#include "game/content/Looks.h"

#include <map>

namespace wx {

std::shared_ptr<Texture> GlitterTexture(const std::string& id) {
    // Filled on the first call and kept, so callers asking for the same id share one texture.
    static const std::map<std::string, std::shared_ptr<Texture>> patterns = [] {
        std::map<std::string, std::shared_ptr<Texture>> m;
        m["tex_glitter_sparkle"] = ProceduralTextures::Glitter(128, 220, Rgb(0xffffff), 7);
        m["tex_glitter_stars"] = ProceduralTextures::Glitter(128, 120, Rgb(0xffe066), 11);
        m["tex_glitter_hearts"] = ProceduralTextures::Glitter(128, 160, Rgb(0xff7eb6), 13);
        m["tex_glitter_confetti"] = ProceduralTextures::Glitter(128, 260, Rgb(0x9bf6ff), 17);
        m["tex_glitter_snowflakes"] = ProceduralTextures::Glitter(128, 180, Rgb(0xcfe8ff), 19);
        m["tex_glitter_gold_dust"] = ProceduralTextures::Glitter(128, 320, Rgb(0xffc94a), 23);
        return m;
    }();
    const auto it = patterns.find(id);
    // An unknown id gets the sparkle pattern, so that entry must stay: at() throws without it.
    return it != patterns.end() ? it->second : patterns.at("tex_glitter_sparkle");
}

std::shared_ptr<Mesh> CandleMesh(const std::string& id) {
    const std::string prefix = "mesh_candle_";
    // An id without the prefix passes through whole; "mesh_candle_pillar" becomes "pillar" and is
    // then asked for as "round".
    const std::string shape = id.rfind(prefix, 0) == 0 ? id.substr(prefix.size()) : id;
    return CandleShape(shape == "pillar" ? "round" : shape);
}

}  // namespace wx
