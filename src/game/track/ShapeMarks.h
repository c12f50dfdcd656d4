#pragma once
// The marks a shape door leaves on a candle: its shape raised along the body, drawn by a child
// in the candle's own material. Only a look: the candle's own mesh (what the chain, the knife
// and the volumes work with) stays the plain shape. The marks hide once that mesh changes again
// (a cut), and follow every change of the candle's material (wax, glitter, melting).

#include "engine/core/Component.h"

#include <memory>

namespace wx {

class Mesh;
class MeshRenderer;
class SceneObject;

class ShapeMarks : public Component {
public:
    /// Puts `marks` on `candle` for the mesh it has now (null takes them off).
    static void Put(SceneObject& candle, std::shared_ptr<Mesh> marks);

    MeshRenderer* body = nullptr;    ///< the candle it sits under, which takes it along when destroyed
    std::shared_ptr<Mesh> bodyMesh;  ///< the marks show while the body draws this mesh

protected:
    void OnLateUpdate() override;
};

}  // namespace wx
