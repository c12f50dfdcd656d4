#include "engine/slicer/MeshSlicer.h"

#include "engine/slicer/PointWelder.h"
#include "engine/slicer/SliceCap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace wx::MeshSlicer {

namespace {

constexpr uint32_t kNone = UINT32_MAX;
constexpr int kUnused = 2;  // side of a vertex no triangle uses

// Lexicographic order of positions: a shared edge is always interpolated from the same end, so
// the copies of an edge on both sides of a seam give bit-identical cut points.
bool Before(const glm::vec3& a, const glm::vec3& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
}

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    Vertex v;
    v.position = a.position + (b.position - a.position) * t;
    const glm::vec3 n = a.normal + (b.normal - a.normal) * t;
    v.normal = glm::dot(n, n) > 0.0f ? glm::normalize(n) : a.normal;
    v.uv = a.uv + (b.uv - a.uv) * t;
    v.color = a.color + (b.color - a.color) * t;
    return v;
}

std::array<uint32_t, 3> PositionBits(const glm::vec3& p) {
    std::array<uint32_t, 3> bits;
    std::memcpy(bits.data(), &p, sizeof bits);
    return bits;
}

// One side's mesh under construction. Vertices are indexed as in the slice's vertex table (the
// source vertices, then the cut points) and copied in on first use.
struct PieceBuilder {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> remap;
    std::vector<std::vector<uint32_t>> subMeshes;
    // Each use of an edge in the plane: (low, high) weld ids, +1 run low→high, -1 high→low.
    std::vector<std::pair<std::pair<uint32_t, uint32_t>, int>> planeEdges;
};

class Slicer {
public:
    Slicer(const Mesh& mesh, const SlicePlane& plane, PieceUse use) : _mesh(mesh), _use(use), _welder(1.0f) {
        _normal = glm::normalize(plane.normal);
        _point = plane.point;
    }

    SliceResult Run();

private:
    uint32_t CutPoint(uint32_t a, uint32_t b);
    void ShareCorners();
    uint32_t Use(PieceBuilder& piece, uint32_t entry);
    void Emit(PieceBuilder& piece, size_t subMesh, uint32_t a, uint32_t b, uint32_t c);
    Mesh Finish(PieceBuilder& piece, const glm::vec3& capNormal);

    const Mesh& _mesh;
    PieceUse _use;
    glm::vec3 _normal{0.0f};
    glm::vec3 _point{0.0f};
    std::vector<double> _distance;
    std::vector<int> _side;
    std::vector<Vertex> _table;   // source vertices, then cut points
    std::vector<uint32_t> _weld;  // per table entry: weld id when on the plane
    std::unordered_map<uint64_t, uint32_t> _cuts;
    PointWelder _welder;
    std::vector<glm::vec4> _weldColor;
    // Undrawn pieces: per table entry, the entry that stands for its position; per weld id, its
    // first entry.
    std::vector<uint32_t> _corner;
    std::vector<uint32_t> _firstOfWeld;
};

uint32_t Slicer::CutPoint(uint32_t a, uint32_t b) {
    const uint64_t key = (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
    if (const auto it = _cuts.find(key); it != _cuts.end()) return it->second;
    if (Before(_table[b].position, _table[a].position)) std::swap(a, b);
    const double t = _distance[a] / (_distance[a] - _distance[b]);
    const auto index = static_cast<uint32_t>(_table.size());
    _table.push_back(Lerp(_table[a], _table[b], static_cast<float>(t)));
    _weld.push_back(kNone);
    _cuts.emplace(key, index);
    return index;
}

void Slicer::Emit(PieceBuilder& piece, size_t subMesh, uint32_t a, uint32_t b, uint32_t c) {
    const std::array<uint32_t, 3> tri{a, b, c};
    for (int e = 0; e < 3; ++e) {
        const uint32_t wa = _weld[tri[e]], wb = _weld[tri[(e + 1) % 3]];
        if (wa != kNone && wa == wb) return;  // collapsed by welding
    }
    for (int e = 0; e < 3; ++e) {
        const uint32_t wa = _weld[tri[e]], wb = _weld[tri[(e + 1) % 3]];
        if (wa == kNone || wb == kNone) continue;
        if (wa < wb)
            piece.planeEdges.push_back({{wa, wb}, 1});
        else
            piece.planeEdges.push_back({{wb, wa}, -1});
    }
    for (uint32_t i : tri) piece.subMeshes[subMesh].push_back(Use(piece, i));
}

// Points on the plane share their weld's position already; off it, only source vertices can
// share one, found through a table of position bits.
void Slicer::ShareCorners() {
    const size_t sourceCount = _mesh.Vertices().size();
    size_t slots = 16;
    while (slots < 2 * sourceCount) slots *= 2;
    std::vector<uint32_t> seen(slots, kNone);
    _corner.resize(_table.size());
    _firstOfWeld.assign(_welder.Points().size(), kNone);
    for (uint32_t i = 0; i < _table.size(); ++i) {
        if (_weld[i] != kNone) {
            uint32_t& first = _firstOfWeld[_weld[i]];
            if (first == kNone) first = i;
            _corner[i] = first;
            continue;
        }
        _corner[i] = i;
        if (_side[i] == kUnused) continue;
        const std::array<uint32_t, 3> bits = PositionBits(_table[i].position);
        const uint64_t hash = (uint64_t{bits[0]} * 0x9e3779b97f4a7c15ull) ^
                              (uint64_t{bits[1]} * 0xc2b2ae3d27d4eb4full) ^
                              (uint64_t{bits[2]} * 0x165667b19e3779f9ull);
        for (size_t k = (hash >> 32) & (slots - 1);; k = (k + 1) & (slots - 1)) {
            if (seen[k] == kNone) {
                seen[k] = i;
                break;
            }
            if (PositionBits(_table[seen[k]].position) == bits) {
                _corner[i] = seen[k];
                break;
            }
        }
    }
}

// The piece's vertex for a table entry, copied in on first use.
uint32_t Slicer::Use(PieceBuilder& piece, uint32_t entry) {
    if (_use == PieceUse::Undrawn) entry = _corner[entry];
    if (piece.remap[entry] == kNone) {
        piece.remap[entry] = static_cast<uint32_t>(piece.vertices.size());
        piece.vertices.push_back(_table[entry]);
    }
    return piece.remap[entry];
}

Mesh Slicer::Finish(PieceBuilder& piece, const glm::vec3& capNormal) {
    // Plane edges used once more one way than the other are the piece's open rim; the cap runs
    // each of them the other way.
    std::vector<CapEdge> rim;
    std::sort(piece.planeEdges.begin(), piece.planeEdges.end());
    for (size_t i = 0; i < piece.planeEdges.size();) {
        const std::pair<uint32_t, uint32_t> edge = piece.planeEdges[i].first;
        int net = 0;
        for (; i < piece.planeEdges.size() && piece.planeEdges[i].first == edge; ++i)
            net += piece.planeEdges[i].second;
        for (int k = 0; k < std::abs(net); ++k) {
            if (net > 0)
                rim.push_back({edge.second, edge.first});
            else
                rim.push_back({edge.first, edge.second});
        }
    }
    const std::vector<glm::vec3>& points = _welder.Points();
    const std::vector<uint32_t> capTriangles = FillCap(points, rim, capNormal);
    const CapBasis basis = CapBasis::For(capNormal);
    std::vector<uint32_t> capVertex(points.size(), kNone);
    std::vector<uint32_t> cap;
    for (uint32_t w : capTriangles) {
        if (_use == PieceUse::Undrawn) {
            cap.push_back(Use(piece, _firstOfWeld[w]));  // the rim's own vertices, at the same positions
            continue;
        }
        if (capVertex[w] == kNone) {
            capVertex[w] = static_cast<uint32_t>(piece.vertices.size());
            Vertex v;
            v.position = points[w];
            v.normal = capNormal;
            v.uv = basis.Project(points[w] - _point);
            v.color = _weldColor[w];
            piece.vertices.push_back(v);
        }
        cap.push_back(capVertex[w]);
    }
    piece.subMeshes.push_back(std::move(cap));

    // A piece may lie in the scene to the end of the level: it keeps no spare capacity.
    size_t indexCount = 0;
    for (const std::vector<uint32_t>& sub : piece.subMeshes) indexCount += sub.size();
    std::vector<uint32_t> indices;
    indices.reserve(indexCount);
    std::vector<SubMesh> ranges;
    ranges.reserve(piece.subMeshes.size());
    piece.vertices.shrink_to_fit();
    for (const std::vector<uint32_t>& sub : piece.subMeshes) {
        ranges.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(sub.size())});
        indices.insert(indices.end(), sub.begin(), sub.end());
    }
    Mesh mesh;
    mesh.Set(std::move(piece.vertices), std::move(indices), std::move(ranges));
    return mesh;
}

SliceResult Slicer::Run() {
    const std::vector<Vertex>& source = _mesh.Vertices();
    const std::vector<uint32_t>& indices = _mesh.Indices();
    const glm::vec3 size = _mesh.LocalBounds().Size();
    const float extent = std::max({size.x, size.y, size.z});
    if (indices.size() < 3 || !(extent > 0.0f) || !(glm::dot(_normal, _normal) > 0.5f)) return {};
    const float tolerance = kRelativeTolerance * extent;

    _distance.resize(source.size());
    _side.assign(source.size(), kUnused);
    bool positive = false, negative = false;
    const glm::dvec3 n(_normal), o(_point);
    for (uint32_t i : indices) {
        _distance[i] = glm::dot(n, glm::dvec3(source[i].position) - o);
        _side[i] = _distance[i] > tolerance ? 1 : (_distance[i] < -tolerance ? -1 : 0);
        positive = positive || _side[i] > 0;
        negative = negative || _side[i] < 0;
    }
    if (!positive || !negative) return {};

    // Every point on the plane (vertices lying in it and cut points) is welded before any
    // triangle is emitted, so both pieces and both caps share the same positions.
    _table = source;
    _weld.assign(source.size(), kNone);
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const uint32_t a = indices[t + e], b = indices[t + (e + 1) % 3];
            if (_side[a] * _side[b] < 0) CutPoint(a, b);
        }
    _welder = PointWelder(tolerance);
    for (uint32_t i = 0; i < _table.size(); ++i) {
        if (i < source.size() && _side[i] != 0) continue;
        _weld[i] = _welder.Add(_table[i].position);
        if (_weld[i] == _weldColor.size()) _weldColor.push_back(_table[i].color);
        _table[i].position = _welder.Points()[_weld[i]];
    }

    if (_use == PieceUse::Undrawn) ShareCorners();

    PieceBuilder pieces[2];  // [0] positive, [1] negative
    const std::vector<SubMesh>& subMeshes = _mesh.SubMeshes();
    for (PieceBuilder& p : pieces) {
        p.remap.assign(_table.size(), kNone);
        p.subMeshes.resize(subMeshes.size());
    }
    for (size_t s = 0; s < subMeshes.size(); ++s) {
        const uint32_t end = std::min<uint32_t>(subMeshes[s].firstIndex + subMeshes[s].indexCount,
                                                static_cast<uint32_t>(indices.size()));
        for (uint32_t t = subMeshes[s].firstIndex; t + 3 <= end; t += 3) {
            const uint32_t tri[3] = {indices[t], indices[t + 1], indices[t + 2]};
            const int sides[3] = {_side[tri[0]], _side[tri[1]], _side[tri[2]]};
            if (sides[0] == 0 && sides[1] == 0 && sides[2] == 0) {
                // Lying in the plane: facing along the normal it is the top of the negative piece,
                // facing against it the bottom of the positive one.
                const glm::vec3 face = glm::cross(_table[tri[1]].position - _table[tri[0]].position,
                                                  _table[tri[2]].position - _table[tri[0]].position);
                Emit(pieces[glm::dot(face, _normal) > 0.0f ? 1 : 0], s, tri[0], tri[1], tri[2]);
                continue;
            }
            // Clip the triangle against both half-spaces at once, keeping its winding.
            uint32_t poly[2][4];
            int count[2] = {0, 0};
            for (int k = 0; k < 3; ++k) {
                const int next = (k + 1) % 3;
                if (sides[k] >= 0) poly[0][count[0]++] = tri[k];
                if (sides[k] <= 0) poly[1][count[1]++] = tri[k];
                if (sides[k] * sides[next] < 0) {
                    const uint32_t c = CutPoint(tri[k], tri[next]);
                    poly[0][count[0]++] = c;
                    poly[1][count[1]++] = c;
                }
            }
            for (int p = 0; p < 2; ++p)
                for (int k = 2; k < count[p]; ++k) Emit(pieces[p], s, poly[p][0], poly[p][k - 1], poly[p][k]);
        }
    }

    SliceResult result;
    result.cut = true;
    result.positive = Finish(pieces[0], -_normal);
    result.negative = Finish(pieces[1], _normal);
    return result;
}

}  // namespace

SliceResult Slice(const Mesh& mesh, const SlicePlane& plane, PieceUse use) {
    return Slicer(mesh, plane, use).Run();
}

double EnclosedVolume(const Mesh& mesh) {
    // Divergence theorem: signed tetrahedra from the origin to every triangle.
    double volume = 0.0;
    const std::vector<uint32_t>& idx = mesh.Indices();
    const std::vector<Vertex>& v = mesh.Vertices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const glm::dvec3 a(v[idx[t]].position), b(v[idx[t + 1]].position), c(v[idx[t + 2]].position);
        volume += glm::dot(a, glm::cross(b, c));
    }
    return volume / 6.0;
}

}  // namespace wx::MeshSlicer
