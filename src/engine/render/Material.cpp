/*
 * Stores a material's shader name and its properties in one map per type, keyed by name. Each
 * setter raises the version, even when the value is the same, so a reader can compare versions to
 * notice a write. Lookups use find and never add an entry, which keeps the Has queries truthful.
 */
#include "engine/render/Material.h"

namespace wx {

Material::Material(std::string shader) : _shader(std::move(shader)) {}

void Material::SetShader(std::string shader) {
    _shader = std::move(shader);
    ++_version;
}

void Material::SetColor(const std::string& name, const glm::vec4& value) {
    _colors[name] = value;
    ++_version;
}

void Material::SetFloat(const std::string& name, float value) {
    _floats[name] = value;
    ++_version;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    _textures[name] = std::move(texture);
    ++_version;
}

glm::vec4 Material::GetColor(const std::string& name, const glm::vec4& fallback) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second;
}

void Material::CopyPropertiesFrom(const Material& other) {
    // Copying from itself changes nothing, so the version stays put.
    if (&other == this) return;
    for (const auto& [k, v] : other._colors) _colors[k] = v;
    for (const auto& [k, v] : other._floats) _floats[k] = v;
    // Only the pointer is copied, so both materials share the texture. Properties that `other`
    // lacks keep their values here.
    for (const auto& [k, v] : other._textures) _textures[k] = v;
    ++_version;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // The copy counts its own changes from 1, so versions of two different materials can't be
    // compared.
    copy->_version = 1;
    return copy;
}

bool Material::IsTransparent() const {
    switch (blend) {
        case BlendMode::Opaque:
            return false;
        case BlendMode::Transparent:
        case BlendMode::Additive:
            return true;
        case BlendMode::Auto:
            break;
    }
    // The margin below 1 absorbs rounding: 0.9995 still draws as opaque. Unset properties read as
    // 1, so a bare material is opaque.
    return GetFloat("Alpha", 1.0f) < 0.999f || GetColor("MainColor").a < 0.999f;
}

}  // namespace wx
