/*
 * Builds screen elements from scene objects: a child is created, given a UiRect for its place,
 * then an image, text or button component. The small helpers feed the larger ones: ChildLabel and
 * FixedLabel end in Label, while Panel and Icon end in Image. What comes back is a reference to a
 * component or object that the scene holds, so callers adjust it afterwards and never free it.
 */
#include "game/ui/UiBuild.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/SoundManager.h"
#include "game/core/Tags.h"
#include "game/ui/LocalText.h"

#include <algorithm>

namespace wx::ui {

SceneObject& Element(Scene& scene, Transform& parent, const std::string& name, glm::vec2 anchor,
                     glm::vec2 size, glm::vec2 position) {
    SceneObject& o = scene.Create(name, &parent);
    auto& rect = o.AddComponent<UiRect>();
    rect.Anchor(anchor, size, position);
    rect.pivot = glm::vec2(0.5f);  // positions name the element's centre
    return o;
}

SceneObject& Fill(Scene& scene, Transform& parent, const std::string& name, float inset) {
    SceneObject& o = scene.Create(name, &parent);
    o.AddComponent<UiRect>().Stretch(inset);
    return o;
}

UiImage& Image(SceneObject& o, std::shared_ptr<Texture> sprite, glm::vec4 color, float cornerRadius) {
    auto& image = o.AddComponent<UiImage>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

// A lip of 12 makes the face 12 units shorter and lifts its centre by 6, so the tops stay level
// and a strip of 12 shows at the bottom.
UiImage& Panel(Scene& scene, SceneObject& o, int color, float cornerRadius, float lip, int lipColor) {
    // The element's own image is the darker lip; the face is its first child, raised above the lip.
    const glm::vec4 base = Rgb(color);
    // A negative lipColor derives the lip from the face at 72% brightness; 0 is a real colour,
    // black.
    const glm::vec4 dark = lipColor >= 0 ? Rgb(lipColor) : glm::vec4(glm::vec3(base) * 0.72f, 1.0f);
    Image(o, nullptr, dark, cornerRadius);
    SceneObject& face = scene.Create(o.name + "Face", &o.GetTransform());
    auto& r = face.AddComponent<UiRect>();
    r.Stretch();
    r.sizeDelta = {0.0f, -lip};
    r.anchoredPosition = {0.0f, lip * 0.5f};
    UiImage& image = Image(face, nullptr, base, cornerRadius);
    // Presses pass through the face to the element's own image, so a button put on the element
    // still gets them.
    image.raycastTarget = false;
    return image;
}

UiText& Label(SceneObject& o, const std::string& text, float fontSize, glm::vec4 color, float outline,
              glm::vec4 outlineColor) {
    auto& label = o.AddComponent<UiText>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.outlineWidth = outline;
    label.outlineColor = outline > 0.0f ? outlineColor : glm::vec4(0.0f);
    label.shrinkToFit = true;
    return label;
}

UiText& ChildLabel(Scene& scene, SceneObject& parent, const std::string& name, const std::string& text,
                   float fontSize, glm::vec2 position, glm::vec2 size) {
    SceneObject& o = scene.Create(name, &parent.GetTransform());
    auto& rect = o.AddComponent<UiRect>();
    // The stretch case needs both components to be zero; a size such as {0, 50} is anchored with
    // no width.
    if (size == glm::vec2(0.0f)) {
        rect.Stretch();
        rect.anchoredPosition = position;
    } else {
        rect.Anchor({0.5f, 0.5f}, size, position);
    }
    return Label(o, text, fontSize);
}

UiText& FixedLabel(Scene& scene, SceneObject& parent, const std::string& name, const char* ScreenTexts::*text,
                   float fontSize, glm::vec2 position, glm::vec2 size) {
    UiText& label = ChildLabel(scene, parent, name, Texts().*text, fontSize, position, size);
    auto& local = label.Object().AddComponent<LocalText>();
    // The member pointer is kept rather than the string, so the same entry can be read again from
    // the texts of another language.
    local.text = text;
    local.label = &label;
    return label;
}

UiButton& Button(SceneObject& o, std::function<void()> onClick) {
    o.SetTag(tags::kButton);
    auto& button = o.AddComponent<UiButton>();
    // The tap sound is registered before the caller's action. An empty onClick is left out, which
    // gives a button that still sounds.
    button.AddListener([&o] { PlaySound(o.GetScene(), sounds::kTap); });
    if (onClick) button.AddListener(std::move(onClick));
    return button;
}

UiImage& Icon(Scene& scene, SceneObject& parent, const std::string& name, std::shared_ptr<Texture> sprite,
              glm::vec2 size, glm::vec2 position) {
    SceneObject& o = Element(scene, parent.GetTransform(), name, {0.5f, 0.5f}, size, position);
    UiImage& image = Image(o, std::move(sprite));
    image.preserveAspect = true;
    // An icon usually sits on a button, and must not catch the press meant for it.
    image.raycastTarget = false;
    return image;
}

}  // namespace wx::ui
