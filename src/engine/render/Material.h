#pragma once
// A shader name plus named properties. Materials are shared by std::shared_ptr; the scene side
// makes a renderer's own instance with Clone() on its first write.

#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace wx {

/// How the backend blends a material.
enum class BlendMode {
    Auto,  ///< transparent when "Alpha" < 1 or "MainColor".a < 1
    Opaque,
    Transparent,  ///< alpha blended, drawn back to front after the opaque pass
    Additive,
};

class Material {
public:
    explicit Material(std::string shader = "Standard");

    /// Shader names the GL backend knows: "Standard", "Candle", "Unlit", "Text"; others fall back to
    /// Standard.
    const std::string& Shader() const { return _shader; }
    /// Swaps the shader; properties stay.
    void SetShader(std::string shader);

    void SetColor(const std::string& name, const glm::vec4& value);
    void SetFloat(const std::string& name, float value);
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);

    /// The property, or `fallback` when unset.
    glm::vec4 GetColor(const std::string& name, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasColor(const std::string& name) const { return _colors.count(name) != 0; }
    bool HasFloat(const std::string& name) const { return _floats.count(name) != 0; }
    bool HasTexture(const std::string& name) const { return _textures.count(name) != 0; }

    const std::map<std::string, glm::vec4>& Colors() const { return _colors; }
    const std::map<std::string, float>& Floats() const { return _floats; }
    const std::map<std::string, std::shared_ptr<Texture>>& Textures() const { return _textures; }

    /// Copies every property of `other` (adding or overwriting; the shader stays).
    void CopyPropertiesFrom(const Material& other);
    /// A new material with the same shader, properties, name and blend mode.
    std::shared_ptr<Material> Clone() const;

    /// Whether the backend draws it in the transparent pass.
    bool IsTransparent() const;
    /// Bumped by every change.
    uint64_t Version() const { return _version; }

    std::string name;
    BlendMode blend = BlendMode::Auto;
    bool doubleSided = false;

private:
    std::string _shader;
    std::map<std::string, glm::vec4> _colors;
    std::map<std::string, float> _floats;
    std::map<std::string, std::shared_ptr<Texture>> _textures;
    uint64_t _version = 1;
};

}  // namespace wx
