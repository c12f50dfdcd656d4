#pragma once

#include <vector>

namespace wx {

class Scene;
class UiCanvas;
class FontAtlas;
struct RenderList;

/// Appends every running canvas to out.screen in draw order (canvas sort order, then depth first in
/// sibling order; on one object the image before the text), for a surface of width × height pixels.
/// Texts are skipped when `font` is null. The items borrow the components' sprites and text layouts:
/// render before the scene changes them.
void AppendUiToRenderList(const Scene& scene, int width, int height, const FontAtlas* font, RenderList& out);
/// The same with the caller's scratch list of canvases, kept between frames so a frame allocates nothing.
void AppendUiToRenderList(const Scene& scene, int width, int height, const FontAtlas* font, RenderList& out,
                          std::vector<const UiCanvas*>& canvases);

}  // namespace wx
