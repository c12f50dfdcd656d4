/*
 * Tests cutting at two levels. The first tests call MeshSlicer::Slice on bare meshes and judge the
 * two pieces by geometry: closed edges, volumes that add up, vertices on the right side and a cap
 * as the last submesh. The later ones go through Sliceable on a scene object, where a cut is asked
 * in one frame and answered by a callback in the next step, so they ask, step the scene and then
 * read the recorded answers. There the original object keeps the negative piece and a new object
 * takes the positive one.
 */
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Outlines.h"
#include "engine/slicer/MeshSlicer.h"
#include "engine/slicer/SliceJobs.h"
#include "engine/slicer/Sliceable.h"
#include "support/MeshChecks.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

namespace wx {
namespace {

// A closed box with a box-shaped cavity: cuts through it leave caps with holes.
Mesh HollowBox(float outer, float inner) {
    Mesh mesh = MeshBuilder::Box(glm::vec3(outer));
    const Mesh cavity = MeshBuilder::Box(glm::vec3(inner));
    std::vector<Vertex> vertices = mesh.Vertices();
    std::vector<uint32_t> indices = mesh.Indices();
    // The cavity's vertices go after the outer box's, so its indices must be shifted by the number
    // already there.
    const auto base = static_cast<uint32_t>(vertices.size());
    for (Vertex v : cavity.Vertices()) {
        v.normal = -v.normal;
        vertices.push_back(v);
    }
    // Swapping two corners of each triangle turns the cavity's walls to face the hollow, matching
    // the flipped normals. Its volume then counts as negative: an outer side of 2 and an inner
    // side of 1 give 8 - 1 = 7.
    for (size_t t = 0; t < cavity.Indices().size(); t += 3)
        indices.insert(indices.end(), {base + cavity.Indices()[t], base + cavity.Indices()[t + 2],
                                       base + cavity.Indices()[t + 1]});
    mesh.Set(std::move(vertices), std::move(indices));
    return mesh;
}

std::vector<glm::vec2> UOutline() {
    // The slot between x = -0.5 and 0.5 is open at the top, so a level cut above y = -0.5 meets
    // two separate legs and its cap has two islands.
    return {{-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}};
}

// An L lying on its long leg: its step face at y = 1 spans x in [1, 2].
Mesh LPrism() {
    const std::vector<glm::vec2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    return MeshBuilder::Prism(l, 0.5f);
}

float SignedDistance(const SlicePlane& plane, const glm::vec3& p) {
    // The cases give normals of any length, such as {1, 2, 0.5}, so the normal is scaled to one
    // here; otherwise the result would not be a distance and the tolerances would mean something
    // else for each plane. Positive is the side the normal points to.
    return glm::dot(glm::normalize(plane.normal), p - plane.point);
}

// Both pieces closed and outward, volumes adding up to the whole, every vertex on its own side,
// and the cap as the extra last submesh lying in the plane and facing out of its piece.
void ExpectSoundCut(const Mesh& whole, const SlicePlane& plane, const std::string& name) {
    SCOPED_TRACE(name);
    const SliceResult r = MeshSlicer::Slice(whole, plane);
    // A failed ASSERT leaves only this helper, so the caller's loop still goes on to its next
    // shape.
    ASSERT_TRUE(r.cut);
    EXPECT_EQ(test::OpenEdgeCount(r.positive), 0);
    EXPECT_EQ(test::OpenEdgeCount(r.negative), 0);
    const double v = test::Volume(whole), vp = test::Volume(r.positive), vn = test::Volume(r.negative);
    // The sum alone could be met by one whole and one empty piece, or by an inside-out piece made
    // up for by the other; both volumes must be positive as well.
    EXPECT_GT(vp, 0.0);
    EXPECT_GT(vn, 0.0);
    EXPECT_NEAR(vp + vn, v, 1e-3 * v);

    const glm::vec3 n = glm::normalize(plane.normal);
    const float tol = 1e-4f;
    // The side factor of 1 or -1 mirrors the checks, so that one set of conditions serves both
    // pieces.
    for (const auto& [piece, side] : {std::pair{&r.positive, 1.0f}, std::pair{&r.negative, -1.0f}}) {
        for (const Vertex& vert : piece->Vertices())
            EXPECT_GE(side * SignedDistance(plane, vert.position), -tol);
        // One submesh more than the whole, even if the plane leaves some of the whole's submeshes
        // without triangles on this side. Later code can then find the cap by taking the last one.
        ASSERT_EQ(piece->SubMeshes().size(), whole.SubMeshes().size() + 1);
        const SubMesh cap = piece->SubMeshes().back();
        EXPECT_GT(cap.indexCount, 0u);
        EXPECT_EQ(cap.firstIndex + cap.indexCount, piece->Indices().size());
        for (uint32_t i = cap.firstIndex; i < cap.firstIndex + cap.indexCount; i += 3) {
            const glm::vec3 a = piece->Vertices()[piece->Indices()[i]].position;
            const glm::vec3 b = piece->Vertices()[piece->Indices()[i + 1]].position;
            const glm::vec3 c = piece->Vertices()[piece->Indices()[i + 2]].position;
            for (const glm::vec3& p : {a, b, c}) EXPECT_NEAR(SignedDistance(plane, p), 0.0f, tol);
            // The positive piece lies where the normal points, so its cap must face against the
            // normal, and the negative piece's cap along it. The small allowance admits triangles
            // of almost no area, whose cross product may round to either sign.
            EXPECT_LE(side * glm::dot(glm::cross(b - a, c - a), n), 1e-7f) << "cap faces into its piece";
            // The stored normal is checked apart from the winding, since either could be wrong
            // alone. Above 0.99 it is within about 8 degrees of the plane's normal.
            EXPECT_GT(-side * glm::dot(piece->Vertices()[piece->Indices()[i]].normal, n), 0.99f);
        }
    }
}

TEST(Slicer, CutsClosedShapesIntoTwoClosedPiecesWithCaps) {
    const auto star = Outlines::Star(5, 1.0f, 0.45f);
    const auto heart = Outlines::Heart(1.0f);
    const auto u = UOutline();
    const Mesh box = MeshBuilder::Box({1, 2, 3});
    const Mesh cube = MeshBuilder::Box({2, 2, 2});
    const Mesh candle = MeshBuilder::Cylinder({0.5f, 2.0f, 24, 4, Axis::X, true, 0.0f});
    const Mesh bevelled = MeshBuilder::Cylinder({0.5f, 2.0f, 24, 2, Axis::X, true, 0.1f});
    const Mesh fine = MeshBuilder::Cylinder({0.5f, 2.0f, 300, 2, Axis::X, true, 0.0f});
    const Mesh layered = MeshBuilder::LayeredCylinder(0.5f, 2.0f, 16, 4, Axis::X);
    const Mesh starPrism = MeshBuilder::Prism(star, 0.6f);
    const Mesh heartPrism = MeshBuilder::Prism(heart, 0.4f, Axis::X);
    const Mesh uPrism = MeshBuilder::Prism(u, 0.5f);
    const Mesh lPrism = LPrism();
    const Mesh hollow = HollowBox(2.0f, 1.0f);
    struct Case {
        const char* name;
        const Mesh* mesh;
        SlicePlane plane;
    };
    // Besides plain cuts, the planes are laid on existing geometry, where corners lie exactly in
    // the plane. The diagonal x + y = 0 holds two of the cube's edges, and the four layers of a
    // candle of length 2 meet at x = -0.5, 0 and 0.5, so a cut at 0.5 runs along a seam. The U and
    // the star's arms ask for caps in several parts, and the hollow box for caps with a hole.
    const Case cases[] = {
        {"box across", &box, {{0, 0.3f, 0}, {0, 1, 0}}},
        {"box tilted", &box, {{0.1f, 0.2f, -0.3f}, {1, 2, 0.5f}}},
        {"cube through two edges", &cube, {{0, 0, 0}, {1, 1, 0}}},
        {"candle across its axis", &candle, {{0.3f, 0, 0}, {1, 0, 0}}},
        {"candle on a ring of vertices", &candle, {{0, 0, 0}, {-1, 0, 0}}},
        {"candle tilted", &candle, {{-0.2f, 0.05f, 0}, {1, 0.4f, 0.2f}}},
        {"candle along its axis", &candle, {{0, 0.1f, 0}, {0, 1, 0.3f}}},
        {"fine candle, hundreds of cut points", &fine, {{0.3f, 0, 0}, {1, 0, 0}}},
        {"bevelled candle near its rim", &bevelled, {{0.93f, 0, 0}, {1, 0, 0}}},
        {"layered candle inside a band", &layered, {{0.1f, 0, 0}, {1, 0, 0}}},
        {"layered candle on a band seam", &layered, {{0.5f, 0, 0}, {1, 0, 0}}},
        {"layered candle tilted over bands", &layered, {{0, 0, 0}, {1, 1, 0}}},
        {"star across its depth", &starPrism, {{0, 0, 0.1f}, {0, 0, 1}}},
        {"star through two arms", &starPrism, {{0, -0.5f, 0}, {0, 1, 0}}},
        {"star tilted", &starPrism, {{0.1f, 0.1f, 0}, {0.3f, 1, 0.6f}}},
        {"heart across its depth", &heartPrism, {{0.05f, 0, 0}, {1, 0, 0}}},
        {"heart through both lobes", &heartPrism, {{0, 0.3f, 0}, {0, -1, 0}}},
        {"heart tilted", &heartPrism, {{0, 0, 0.1f}, {0.2f, 0.5f, 1}}},
        {"U through both legs", &uPrism, {{0, 0.25f, 0}, {0, 1, 0}}},
        {"L along its step face", &lPrism, {{0, 1, 0}, {0, 1, 0}}},
        {"L along its step face, flipped", &lPrism, {{0, 1, 0}, {0, -1, 0}}},
        {"hollow box around its cavity", &hollow, {{0, 0.1f, 0}, {0, 1, 0}}},
        {"hollow box tilted", &hollow, {{0, 0, 0.1f}, {0.2f, 0.1f, 1}}},
    };
    for (const Case& c : cases) ExpectSoundCut(*c.mesh, c.plane, c.name);
}

// Pieces may lie in a level to its end, hundreds of them: they hold no room to grow.
TEST(Slicer, PiecesKeepNoSpareCapacity) {
    const Mesh candle = MeshBuilder::Cylinder({0.5f, 2.0f, 24, 4, Axis::X, true, 0.0f});
    const SliceResult r = MeshSlicer::Slice(candle, {{0.3f, 0, 0}, {1, 0, 0.2f}});
    ASSERT_TRUE(r.cut);
    for (const Mesh* piece : {&r.positive, &r.negative}) {
        // A vector grown by appending usually ends with more capacity than elements, so exact
        // equality shows that the spare room was given back.
        EXPECT_EQ(piece->Vertices().capacity(), piece->Vertices().size());
        EXPECT_EQ(piece->Indices().capacity(), piece->Indices().size());
    }
}

// A run that draws nothing keeps one vertex per position, yet every cut reads the same: the same
// corners in the same order, so the same bounds and volumes, down to the pieces of pieces. A slab
// trimmed from both ends is the hard case: its sides gather slivers with every cut.
TEST(Slicer, UndrawnPiecesKeepOneVertexPerPositionAndCutTheSame) {
    const Mesh star = MeshBuilder::Prism(Outlines::Star(16, 1.1f, 0.9f), 2.2f, Axis::X);
    const Mesh candle = MeshBuilder::Cylinder({1.0f, 2.2f, 28, 8, Axis::X, true, 0.12f});
    struct Cut {
        SlicePlane plane;
        bool keepPositive;
    };
    // Each cut works on what the one before it kept. Both shapes reach from x = -1.1 to 1.1: the
    // first cut takes a slice of 0.003 off the end, the second leaves x from 0.071 to 1.097, and
    // the third takes another 0.003 off. The tilted planes then cross the narrow faces these leave
    // behind.
    const Cut cuts[] = {
        {{{1.097f, 0, 0}, {1, 0, 0}}, false},     {{{0.071f, 0, 0}, {1, 0, 0}}, true},
        {{{1.094f, 0, 0}, {1, 0, 0}}, false},     {{{0.9f, 0, 0}, {1, 0.02f, 0}}, false},
        {{{0.3f, 0.1f, 0}, {1, 0, 0.03f}}, true}, {{{0.85f, 0, 0}, {1, 0, 0}}, false},
        {{{0.35f, 0, 0}, {1, 0, 0}}, true},       {{{0.6f, 0, 0}, {0.2f, 1, 0}}, true},
    };
    for (const Mesh* whole : {&star, &candle}) {
        // Two chains start from the same mesh and take the same cuts, differing only in the piece
        // use passed to the slicer, so a difference made early is carried into the later cuts.
        Mesh drawn = *whole, undrawn = *whole;
        for (const Cut& cut : cuts) {
            SliceResult a = MeshSlicer::Slice(drawn, cut.plane);
            SliceResult b = MeshSlicer::Slice(undrawn, cut.plane, PieceUse::Undrawn);
            ASSERT_TRUE(a.cut && b.cut);
            for (const auto& [full, lean] :
                 {std::pair(&a.positive, &b.positive), std::pair(&a.negative, &b.negative)}) {
                EXPECT_EQ(full->LocalBounds().min, lean->LocalBounds().min);
                EXPECT_EQ(full->LocalBounds().max, lean->LocalBounds().max);
                // The volumes are compared without a tolerance. Floating-point sums depend on
                // their order, so this equality relies on both meshes listing the same corners in
                // the same order.
                EXPECT_EQ(MeshSlicer::EnclosedVolume(*full), MeshSlicer::EnclosedVolume(*lean));
                ASSERT_EQ(full->Indices().size(), lean->Indices().size());
                for (size_t i = 0; i < full->Indices().size(); ++i)
                    ASSERT_EQ(full->Vertices()[full->Indices()[i]].position,
                              lean->Vertices()[lean->Indices()[i]].position);
                // A set of exact positions drops repeats, so equal sizes mean that no two vertices
                // share a place.
                std::set<std::tuple<float, float, float>> positions;
                for (const Vertex& v : lean->Vertices())
                    positions.insert({v.position.x, v.position.y, v.position.z});
                EXPECT_EQ(positions.size(), lean->Vertices().size());
            }
            // The chosen pieces are moved out of the results, which end with this pass, to be the
            // input of the next cut.
            drawn = std::move(cut.keepPositive ? a.positive : a.negative);
            undrawn = std::move(cut.keepPositive ? b.positive : b.negative);
        }
        // After the last cut the lean mesh must hold less than two thirds of the drawn one's
        // vertices: 60 against 100 would pass, as 180 < 200. This shows that the merging did
        // something, where the equal corners above would also hold for two identical meshes.
        EXPECT_LT(3 * undrawn.Vertices().size(), 2 * drawn.Vertices().size());
    }
}

TEST(Slicer, PlanesThatMissOrOnlyTouchMakeNoCut) {
    const Mesh box = MeshBuilder::Box({1, 2, 3});
    const Mesh candle = MeshBuilder::Cylinder({0.5f, 2.0f, 24, 1, Axis::X, true, 0.0f});
    struct Case {
        const char* name;
        const Mesh* mesh;
        SlicePlane plane;
    };
    // The box reaches 0.5, 1 and 1.5 from its centre, so these planes meet it in a face, an edge
    // or a single corner. For the edge, x + y = 1.5 is reached only where x = 0.5 and y = 1. All
    // of the solid then lies on one side and there is nothing to separate.
    const Case cases[] = {
        {"beside the box", &box, {{0, 5, 0}, {0, 1, 0}}},
        {"on a face", &box, {{0.5f, 0, 0}, {1, 0, 0}}},
        {"on an edge", &box, {{0.5f, 1, 0}, {1, 1, 0}}},
        {"on a corner", &box, {{0.5f, 1, 1.5f}, {1, 1, 1}}},
        {"on the candle's end", &candle, {{-1, 0, 0}, {1, 0, 0}}},
    };
    for (const Case& c : cases) {
        const SliceResult r = MeshSlicer::Slice(*c.mesh, c.plane);
        EXPECT_FALSE(r.cut) << c.name;
        // A plane that makes no cut yields two empty pieces, not the whole mesh on one side, so
        // callers must keep the original themselves.
        EXPECT_TRUE(r.positive.Indices().empty() && r.negative.Indices().empty()) << c.name;
    }
}

// A face lying in the plane belongs to the piece it bounds: cut along the L's step face, the
// upper piece is just the short leg, whichever way the normal points.
TEST(Slicer, FacesInThePlaneStayWithThePieceTheyBound) {
    const Mesh l = LPrism();
    for (float up : {1.0f, -1.0f}) {
        const SliceResult r = MeshSlicer::Slice(l, {{0, 1, 0}, {0, up, 0}});
        ASSERT_TRUE(r.cut);
        const Bounds upper = (up > 0 ? r.positive : r.negative).LocalBounds();
        const Bounds lower = (up > 0 ? r.negative : r.positive).LocalBounds();
        // The step face reaches x = 2. Were it given to the upper piece, that piece would end at 2
        // instead of 1 and carry a flat flap beside the leg.
        EXPECT_NEAR(upper.max.x, 1.0f, 1e-6f) << up;
        EXPECT_NEAR(upper.min.y, 1.0f, 1e-6f) << up;
        EXPECT_NEAR(lower.max.x, 2.0f, 1e-6f) << up;
    }
}

// The pieces keep what the triangles carried: cut points interpolate uv and colour of the edge
// they lie on, and triangles away from the plane keep their vertices as they were.
TEST(Slicer, CutPointsInterpolateVertexAttributes) {
    Mesh box = MeshBuilder::Box({2, 2, 2});
    // Red is 1 on the top corners and 0 on the bottom ones, so along an upright edge it rises
    // evenly with height. The cut at y = 0.5 is (0.5 + 1) / 2 = 0.75 of the way from -1 to 1,
    // which is the red expected there.
    for (Vertex& v : box.EditVertices())
        v.color = glm::vec4(v.position.y > 0 ? 1.0f : 0.0f, 0.5f, 0.0f, 1.0f);
    box.MarkChanged();
    const SliceResult r = MeshSlicer::Slice(box, {{0, 0.5f, 0}, {0, 1, 0}});
    ASSERT_TRUE(r.cut);
    // The box's own faces come first and the cap last, so the front submesh keeps the cap's
    // vertices out of the check.
    const SubMesh side = r.negative.SubMeshes().front();
    // Without this flag the test would pass if no vertex lay in the plane, as the loop would then
    // skip them all.
    bool sawCut = false;
    for (uint32_t i = side.firstIndex; i < side.firstIndex + side.indexCount; ++i) {
        const Vertex& v = r.negative.Vertices()[r.negative.Indices()[i]];
        if (std::abs(v.position.y - 0.5f) > 1e-5f) continue;
        sawCut = true;
        EXPECT_NEAR(v.color.r, 0.75f, 1e-5f);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        if (v.normal.x > 0.5f) {
            EXPECT_NEAR(v.uv.x, 0.75f, 1e-5f);  // +X face: u runs along Y
        }
    }
    EXPECT_TRUE(sawCut);
}

// A game-side component the slicer does not know; the caller's copier carries it over.
struct PriceTag : Component {
    float price = 0.0f;
};

// What one callback saw, kept for checks after the step. The handles are taken during the
// callback, so that a piece can be looked up again through the scene later, and the frame and
// thread are noted at that same moment.
struct Recorded {
    SliceOutcome outcome;
    ObjectHandle positive, negative;
    uint64_t frame = 0;
    bool onMainThread = false;
};

// A lying candle: three wax bands under one material, a trigger box, a kinematic body, a price.
struct CandleScene {
    test::SceneTestContext ctx;
    std::shared_ptr<Material> wax = std::make_shared<Material>("Candle");
    std::shared_ptr<Material> cutSurface = std::make_shared<Material>("Candle");
    SceneObject* candle = nullptr;
    std::vector<Recorded> answers;

    explicit CandleScene(bool workers) {
        // Set before any cut is asked, so all cuts of a test run the chosen way.
        SliceJobs::Of(ctx.GetScene()).useWorkerThreads = workers;
        wax->SetColor("Color_1", {1, 0, 0, 1});
        candle = &ctx.GetScene().Create("Candle");
        candle->SetTag("CollectableCandle");
        Transform& t = candle->GetTransform();
        // The pose is moved, turned and stretched so that local and world space differ in every
        // respect. A cut or a copied pose worked out in the wrong space would not land where the
        // tests expect it.
        t.SetPosition({1, 2, 3});
        t.SetEulerAngles({0, 90, 30});
        t.localScale = {2, 1, 1};
        auto& body = candle->AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        body.drag = 0.25f;
        auto& box = candle->AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 1, 1};
        auto& renderer = candle->AddComponent<MeshRenderer>();
        renderer.mesh = std::make_shared<Mesh>(MeshBuilder::LayeredCylinder(0.5f, 2.0f, 16, 3, Axis::X));
        renderer.SetSharedMaterial(wax);
        candle->AddComponent<PriceTag>().price = 4.0f;
        auto& sliceable = candle->AddComponent<Sliceable>();
        sliceable.cutMaterial = cutSurface;
        // The copier reads the original's PriceTag without a check, so an object using it must
        // have one, as the candle above does.
        sliceable.copyComponents = [](SceneObject& original, SceneObject& piece) {
            piece.AddComponent<PriceTag>().price = original.GetComponent<PriceTag>()->price;
        };
    }

    // Cuts across the candle's axis at local x, keeping the +x end on the positive side.
    void CutAt(SceneObject& object, float localX, Component* owner = nullptr) {
        // The point and direction are turned into world space when the cut is asked, so the
        // request holds the plane where the object stood then, and not a local position.
        const Transform& t = object.GetTransform();
        const std::thread::id mainThread = std::this_thread::get_id();
        object.GetComponent<Sliceable>()->SliceThrough(
            t.TransformPoint({localX, 0, 0}), t.TransformDirection({1, 0, 0}), 7,
            [this, mainThread](const SliceOutcome& o) {
                // The callback writes into this object through the captured pointer, so the scene
                // struct must stay in place until the cut is answered. Outcomes without a piece
                // hold null, which is stored as an empty handle.
                answers.push_back({o, o.positive ? o.positive->Handle() : ObjectHandle{},
                                   o.negative ? o.negative->Handle() : ObjectHandle{},
                                   ctx.engine.GetTime().frameCount,
                                   std::this_thread::get_id() == mainThread});
            },
            owner);
    }
    // The scale {2, 1, 1} doubles the mesh's volume, while turning and moving leave it alone. It
    // reads the candle's current mesh, so it must be called before a cut replaces that mesh.
    double WholeVolume() const { return test::Volume(*candle->GetComponent<MeshRenderer>()->mesh) * 2.0; }
};

TEST(SlicerObjects, CutIsAnsweredNextFrameWithANewPieceCopiedFromTheOriginal) {
    for (bool workers : {true, false}) {
        SCOPED_TRACE(workers ? "worker threads" : "main thread");
        CandleScene s(workers);
        const double whole = s.WholeVolume();
        const uint64_t asked = s.ctx.engine.GetTime().frameCount;
        s.CutAt(*s.candle, 0.25f);
        // Even on the main thread the answer must not come from inside the call, so callers see
        // the same order of events in both modes.
        EXPECT_TRUE(s.answers.empty());
        s.ctx.Step();
        ASSERT_EQ(s.answers.size(), 1u);
        const Recorded& a = s.answers.front();
        EXPECT_EQ(a.frame, asked + 1);
        EXPECT_TRUE(a.onMainThread);
        ASSERT_TRUE(a.outcome.Cut());
        EXPECT_EQ(a.outcome.sliceNumber, 7);

        // The original keeps the negative piece; the positive one is a new object at the same pose.
        EXPECT_EQ(a.negative, s.candle->Handle());
        SceneObject* piece = s.ctx.GetScene().Resolve(a.positive);
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(piece, s.candle);
        EXPECT_EQ(piece->name, "Candle");
        EXPECT_EQ(piece->Tag(), "CollectableCandle");
        const glm::mat4 m0 = s.candle->GetTransform().LocalToWorld(),
                        m1 = piece->GetTransform().LocalToWorld();
        // Four columns by three rows: the bottom row of such a transform is 0, 0, 0, 1 and says
        // nothing about the pose.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r) EXPECT_NEAR(m0[c][r], m1[c][r], 1e-5f);
        ASSERT_NE(piece->GetComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(piece->GetComponent<Rigidbody>()->isKinematic);
        EXPECT_FLOAT_EQ(piece->GetComponent<Rigidbody>()->drag, 0.25f);
        ASSERT_NE(piece->GetComponent<PriceTag>(), nullptr);
        EXPECT_FLOAT_EQ(piece->GetComponent<PriceTag>()->price, 4.0f);
        ASSERT_NE(piece->GetComponent<Sliceable>(), nullptr);
        EXPECT_EQ(piece->GetComponent<Sliceable>()->cutMaterial, s.cutSurface);

        // Meshes: the +x end (0.75 of the length) on the piece, the rest on the original, both capped.
        for (SceneObject* o : {s.candle, piece}) {
            const MeshRenderer* r = o->GetComponent<MeshRenderer>();
            const bool positive = o == piece;
            EXPECT_EQ(r, positive ? a.outcome.positiveRenderer : a.outcome.negativeRenderer);
            EXPECT_EQ(test::OpenEdgeCount(*r->mesh), 0);
            // Three bands and the cap, on both pieces. The bands meet at x = -1/3 and 1/3, so a
            // cut at 0.25 leaves the first band with nothing on the positive side and the last
            // with nothing on the negative; their empty submeshes stay, which keeps the material
            // indices in line.
            ASSERT_EQ(r->mesh->SubMeshes().size(), 4u);
            const Bounds& b = r->mesh->LocalBounds();
            EXPECT_NEAR(b.min.x, positive ? 0.25f : -1.0f, 1e-5f);
            EXPECT_NEAR(b.max.x, positive ? 1.0f : 0.25f, 1e-5f);
            const BoxCollider* box = o->GetComponent<BoxCollider>();
            EXPECT_TRUE(box->isTrigger);
            // The collider is refitted to each piece's mesh bounds, not copied: the new piece's
            // box is 0.75 long and the original's 1.25, where the candle's was 2.
            EXPECT_NEAR(glm::length(box->size - b.Size()), 0.0f, 1e-5f);
            EXPECT_NEAR(glm::length(box->center - b.Center()), 0.0f, 1e-5f);
            // The bands keep the wax; the cap draws with the cut surface.
            ASSERT_EQ(r->MaterialCount(), 4u);
            for (size_t i = 0; i < 3; ++i)
                EXPECT_EQ(r->MaterialFor(i)->GetColor("Color_1"), glm::vec4(1, 0, 0, 1));
            // The original draws its cap with the very material it was given, while the new piece
            // has another object with the same shader.
            EXPECT_EQ(r->SharedMaterials().back() == s.cutSurface, !positive);
            EXPECT_EQ(r->SharedMaterials().back()->Shader(), "Candle");
        }
        // Materials of the piece are its own: changing the original's leaves the piece alone.
        s.candle->GetComponent<MeshRenderer>()->GetMaterial(0)->SetColor("Color_1", {0, 1, 0, 1});
        EXPECT_EQ(piece->GetComponent<MeshRenderer>()->MaterialFor(0)->GetColor("Color_1"),
                  glm::vec4(1, 0, 0, 1));

        // The positive piece is 0.75 of a length of 2, hence 0.375 of the volume. The whole
        // includes the object's scale, so the outcome's volumes are in world units as well.
        EXPECT_NEAR(a.outcome.positiveVolume, whole * 0.375, 1e-3 * whole);
        EXPECT_NEAR(a.outcome.negativeVolume, whole * 0.625, 1e-3 * whole);
    }
}

// Workers pay only where a frame is drawn: a run that draws nothing cuts on the main thread, with
// the same answers in the same frames, and its pieces hold one vertex per position.
TEST(SlicerObjects, ARunThatDrawsNothingCutsOnTheMainThread) {
    std::vector<double> volumes;
    for (const bool draws : {true, false}) {
        SCOPED_TRACE(draws ? "draws" : "draws nothing");
        // Workers are asked for in both runs, so whether frames are drawn is all that decides
        // where the cut is made.
        CandleScene s(true);
        s.ctx.engine.SetDrawsFrames(draws);
        EXPECT_EQ(SliceJobs::Of(s.ctx.GetScene()).CutsOnWorkers(), draws);
        s.CutAt(*s.candle, 0.25f);
        EXPECT_TRUE(s.answers.empty());
        s.ctx.Step();
        ASSERT_EQ(s.answers.size(), 1u);
        const SliceOutcome& cut = s.answers[0].outcome;
        ASSERT_TRUE(cut.Cut());
        volumes.insert(volumes.end(), {cut.positiveVolume, cut.negativeVolume});
        const Mesh& kept = *s.candle->GetComponent<MeshRenderer>()->mesh;
        std::set<std::tuple<float, float, float>> positions;
        for (const Vertex& v : kept.Vertices()) positions.insert({v.position.x, v.position.y, v.position.z});
        // The comparison turns round with the mode: the undrawn mesh has as many positions as
        // vertices, while the drawn one must repeat some, as corners between faces with different
        // normals need.
        EXPECT_EQ(positions.size() == kept.Vertices().size(), !draws);
    }
    ASSERT_EQ(volumes.size(), 4u);
    // The list holds positive then negative for the drawn run, followed by the same for the
    // undrawn one, so entries 0 and 2 belong together, as do 1 and 3.
    EXPECT_EQ(volumes[0], volumes[2]);
    EXPECT_EQ(volumes[1], volumes[3]);
}

TEST(SlicerObjects, MissesAndVanishedTargetsAreReportedWithoutNewObjects) {
    struct Case {
        const char* name;
        float localX;
        bool destroyTarget;
        bool destroyOwner;
        std::optional<SliceStatus> expected;  // nullopt: no answer at all
    };
    const Case cases[] = {
        {"plane beyond the end", 1.5f, false, false, SliceStatus::NotCut},
        {"target destroyed before the answer", 0.0f, true, false, SliceStatus::TargetGone},
        {"callback owner destroyed before the answer", 0.0f, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CandleScene s(true);
        SceneObject& listener = s.ctx.GetScene().Create("Listener");
        auto& owner = listener.AddComponent<PriceTag>();
        s.CutAt(*s.candle, c.localX, &owner);
        // Counted after the listener exists and the cut is asked but before anything is destroyed,
        // so only the destruction and any new piece can change the number.
        const size_t objects = s.ctx.GetScene().ObjectCount();
        if (c.destroyTarget) s.ctx.GetScene().Destroy(*s.candle);
        if (c.destroyOwner) s.ctx.GetScene().Destroy(listener);
        // Two steps, one more than an answer needs, so that an answer arriving late would be seen
        // too.
        s.ctx.Step(2);
        ASSERT_EQ(s.answers.size(), c.expected ? 1u : 0u);
        if (c.expected) {
            EXPECT_EQ(s.answers.front().outcome.status, *c.expected);
            EXPECT_EQ(s.answers.front().outcome.positive, nullptr);
        }
        // No case destroys more than one object, so at most one is missing. In the last case the
        // plane does cross the living candle, and the count shows that no new piece is made once
        // the callback's owner is gone.
        EXPECT_EQ(s.ctx.GetScene().ObjectCount(), objects - (c.destroyTarget || c.destroyOwner ? 1 : 0));
        EXPECT_EQ(SliceJobs::Of(s.ctx.GetScene()).PendingCount(), 0u);
    }
}

// Two cuts asked in one frame both land: the second cuts what the first left on the original,
// and the three pieces still make up the whole candle.
TEST(SlicerObjects, CutsAskedTogetherApplyOneAfterTheOther) {
    CandleScene s(true);
    const double whole = s.WholeVolume();
    // Each cut hands the +x end to a new object. The first leaves the original x from -1 to 0.5,
    // and the second, at -0.5, leaves it -1 to -0.5, which is the length of 0.5 checked below. The
    // new pieces are 0.5 and 1 long, making up the full 2.
    s.CutAt(*s.candle, 0.5f);
    s.CutAt(*s.candle, -0.5f);
    s.ctx.Step();
    ASSERT_EQ(s.answers.size(), 2u);
    ASSERT_TRUE(s.answers[0].outcome.Cut() && s.answers[1].outcome.Cut());
    double sum = 0.0;
    // New pieces take over the original's tag, so the search finds all three. They share its scale
    // too, hence the same factor of 2 for each volume.
    for (SceneObject* o : s.ctx.GetScene().FindAllWithTag("CollectableCandle")) {
        const Mesh& mesh = *o->GetComponent<MeshRenderer>()->mesh;
        EXPECT_EQ(test::OpenEdgeCount(mesh), 0);
        sum += test::Volume(mesh) * 2.0;
    }
    EXPECT_NEAR(sum, whole, 1e-3 * whole);
    EXPECT_EQ(s.ctx.GetScene().FindAllWithTag("CollectableCandle").size(), 3u);
    EXPECT_NEAR(s.candle->GetComponent<MeshRenderer>()->mesh->LocalBounds().Size().x, 0.5f, 1e-5f);
    EXPECT_EQ(s.candle->GetComponent<MeshRenderer>()->MaterialCount(), 5u);  // 3 bands, 2 cuts
}

}  // namespace
}  // namespace wx
