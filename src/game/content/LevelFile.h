#pragma once
// Level files (assets/levels/level_NN.json, docs/levels.md): a background picture, a fog colour
// and a list of placed objects. Loading checks every object against its type's fields before
// anything is placed, so a broken file is rejected whole, with a message naming the file, the
// object's index and the field. Every number has a range and every list a length limit, so
// whatever a file holds, the level builds in bounded time and memory.

#include <nlohmann/json_fwd.hpp>

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wx {

/// One placed object, already checked against its type.
struct LevelObject {
    std::string type;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  ///< Euler degrees
    std::optional<glm::vec3> size;
    /// The type's own fields, as written; never changed once parsed, so copies share them.
    std::shared_ptr<const nlohmann::json> fields;

    float Float(const char* name, float fallback) const;
    int Int(const char* name, int fallback) const;
    bool Bool(const char* name, bool fallback) const;
    std::string String(const char* name, const std::string& fallback) const;
    glm::vec3 Vec3(const char* name, const glm::vec3& fallback) const;
    glm::vec4 Color(const char* name, const glm::vec4& fallback) const;
    std::vector<glm::vec4> Colors(const char* name) const;
    std::vector<glm::vec3> Vec3s(const char* name) const;
    bool Has(const char* name) const { return Field(name) != nullptr; }

private:
    const nlohmann::json* Field(const char* name) const;
};

struct LevelData {
    std::string name;  ///< file name, for messages
    std::string background = "sky";
    glm::vec4 fogColor{1.0f, 0.85f, 0.93f, 1.0f};
    std::vector<LevelObject> objects;
};

/// Largest level file read, in bytes.
inline constexpr size_t kMaxLevelFileBytes = 1 << 20;
/// Most objects one level may place.
inline constexpr size_t kMaxLevelObjects = 1000;
/// Most other bodies (candles, crushers) whose volumes one body's volume may meet: bodies that
/// overlap meet in every physics step, so a crowd at one place costs the square of its size.
inline constexpr int kMaxBodiesMet = 8;
/// Largest extent of an object's `size` along any axis, in metres.
inline constexpr double kMaxObjectSize = 500;

/// The kinds of value a field may hold.
enum class FieldKind { Number, Int, Bool, String, Vec3, Color, ColorList, Vec3List };

/// Where a number (or each component of a vector) may lie: min … max, or above min when
/// `aboveMin` is set.
struct Range {
    double min = -5000;
    double max = 5000;
    bool aboveMin = false;
};

struct FieldSpec {
    const char* name;
    FieldKind kind;
    bool required = false;
    Range range{};           ///< numbers and vectors: every number of the value
    size_t maxItems = 1000;  ///< lists: most entries
};

struct TypeSpec {
    const char* type;
    bool needsSize = false;
    std::vector<FieldSpec> fields;
};

/// The object types a level may place and their fields.
const std::vector<TypeSpec>& LevelTypes();

/// Parses level text; on failure nothing, and `error` says where ("level_01.json: object 3 (candle):
/// \"colors\" …").
std::optional<LevelData> ParseLevel(const std::string& text, const std::string& name, std::string& error);
std::optional<LevelData> LoadLevelFile(const std::string& path, std::string& error);

}  // namespace wx
