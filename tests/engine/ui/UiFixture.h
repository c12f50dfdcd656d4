#pragma once
// A headless scene with one canvas and a helper to hang fixed-size elements under it.

#include "engine/core/Scene.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "support/SceneTestContext.h"

#include <string>

namespace wx::test {

struct UiFixture {
    UiFixture()
        : canvasObject(ctx.GetScene().Create("canvas")), canvas(canvasObject.AddComponent<UiCanvas>()) {}

    /// An element of `size` centred at `position` (canvas units from the parent's centre), with an image.
    UiRect& Add(const std::string& name, glm::vec2 position, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = ctx.GetScene().Create(name, &(parent ? *parent : canvasObject).GetTransform());
        auto& rect = o.AddComponent<UiRect>();
        rect.Anchor({0.5f, 0.5f}, size, position);
        o.AddComponent<UiImage>();
        return rect;
    }

    SceneTestContext ctx;
    SceneObject& canvasObject;
    UiCanvas& canvas;
};

}  // namespace wx::test
