/*
 * Builds triangle meshes in memory: simple solids, a strip along a line of points and shapes read
 * from OBJ text, and makes copies of a mesh with new normals or merged corners. Code that adds a
 * face notes the vertex count first and uses it as the base of the new indices, so faces can be
 * appended in any order. Corner order matters: faceNormal takes the direction of a normal from it,
 * and the shading functions compute their normals that way. Those functions and the coarsening one
 * leave their input alone, read its indices three at a time and give each triangle its own three
 * vertices.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <set>
#include <tuple>
#include <unordered_map>

#include "engine/core/numbers.h"

namespace cv {
namespace {

// Half of a unit side: a shape reaching from -h to h is 1 across and centred on the origin.
constexpr float h = 0.5f;

// The cross product of two edges, so swapping two corners flips the result. Corners on one line or
// at one place have no direction; they give straight up rather than a division by zero.
vec3 faceNormal(const vec3& a, const vec3& b, const vec3& c) {
    const vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    return len > 0 ? n / len : vec3(0, 1, 0);
}

// A flat polygon (3 or 4 corners in cyclic order) turned to face `outward`.
void addFace(Mesh& mesh, std::vector<vec3> corners, const vec3& outward) {
    // Handed out by position after any reversal below, so a turned polygon gets its picture from
    // the new corner order. Four entries are the limit on corners.
    static const vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Only the sign of the dot product counts, so `outward` may be any length and need only point
    // roughly the right way.
    if (glm::dot(faceNormal(corners[0], corners[1], corners[2]), outward) < 0)
        std::reverse(corners.begin(), corners.end());
    // Computed again because a reversal above changes the sign of the first result.
    const vec3 n = faceNormal(corners[0], corners[1], corners[2]);
    const auto base = static_cast<unsigned>(mesh.vertices.size());
    for (size_t i = 0; i < corners.size(); ++i) mesh.vertices.push_back({corners[i], n, uvs[i]});
    // A fan from corner 0: four corners give (0, 1, 2) and (0, 2, 3), three give just the first.
    for (unsigned i = 1; i + 1 < corners.size(); ++i)
        mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
}

// A square of side 1 facing `outward` whose picture reads the right way round to a viewer in
// front of it with `up` at the top: the world is left-handed, so the picture's right is up x forward.
void addPictureFace(Mesh& mesh, const vec3& outward, const vec3& up) {
    // For outward +z and up +y, r comes out as (-0.5, 0, 0): a viewer in front has world -x on the
    // right. `up` must be a unit vector at right angles to `outward`, or the square is skewed or
    // the wrong size.
    const vec3 c = outward * h, r = glm::cross(up, -outward) * h, u = up * h;
    const auto base = static_cast<unsigned>(mesh.vertices.size());
    mesh.vertices.push_back({c - r - u, outward, {0, 0}});
    mesh.vertices.push_back({c - r + u, outward, {0, 1}});
    mesh.vertices.push_back({c + r + u, outward, {1, 1}});
    mesh.vertices.push_back({c + r - u, outward, {1, 0}});
    // In this order the cross product of each triangle's edges points along `outward`, which is
    // why no turning step like the one in addFace is needed.
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// Corners are not shared between sides, since each side needs its own normal and its own picture:
// 6 sides of 4 give 24 vertices and 36 indices.
Mesh makeBox() {
    Mesh mesh;
    // The sides stand upright; the top reads with +z at the top, the bottom with -z.
    for (const vec3 n : {vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 0, 1), vec3(0, 0, -1)})
        addPictureFace(mesh, n, {0, 1, 0});
    addPictureFace(mesh, {0, 1, 0}, {0, 0, 1});
    addPictureFace(mesh, {0, -1, 0}, {0, 0, -1});
    return mesh;
}

Mesh makeCylinder(int segments) {
    Mesh mesh;
    segments = std::clamp(segments, kMinSegments, kMaxSegments);
    // The minus on the sine sets which way the columns run round the axis: from +x at angle 0
    // towards -z. The index order of the side relies on it to face outward.
    auto rim = [](float angle) { return vec3(h * std::cos(angle), 0, -h * std::sin(angle)); };
    const float step = 2 * glm::pi<float>() / static_cast<float>(segments);
    // The side: shared vertices per column for a smooth look.
    for (int i = 0; i <= segments; ++i) {
        const vec3 p = rim(step * static_cast<float>(i));
        // p has no height yet, so the normal points straight out from the axis.
        const vec3 n = glm::normalize(p);
        // The loop makes one column more than there are segments. The last lies where the first
        // does but has u = 1 instead of 0; with a shared column the last segment would run the
        // whole picture backwards.
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        mesh.vertices.push_back({p + vec3(0, -h, 0), n, {u, 0}});
        mesh.vertices.push_back({p + vec3(0, h, 0), n, {u, 1}});
    }
    for (unsigned i = 0; i < static_cast<unsigned>(segments); ++i) {
        // Vertices alternate bottom, top, so column i starts at 2 * i. Segment 1 uses 2 and 3 for
        // its own column and 4 and 5 for the next.
        const unsigned b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        mesh.indices.insert(mesh.indices.end(), {b0, b1, t1, b0, t1, t0});
    }
    // The caps get vertices of their own, because the rim vertices of the side carry sideways
    // normals. Each slice is a triangle from the centre and takes the first three uvs of addFace,
    // so the picture repeats per slice.
    for (int i = 0; i < segments; ++i) {
        const vec3 p0 = rim(step * static_cast<float>(i)), p1 = rim(step * static_cast<float>(i + 1));
        addFace(mesh, {vec3(0, h, 0), p0 + vec3(0, h, 0), p1 + vec3(0, h, 0)}, {0, 1, 0});
        addFace(mesh, {vec3(0, -h, 0), p0 - vec3(0, h, 0), p1 - vec3(0, h, 0)}, {0, -1, 0});
    }
    return mesh;
}

Mesh makeWedge() {
    Mesh mesh;
    const vec3 bl(-h, -h, -h), br(h, -h, -h), bfl(-h, -h, h), bfr(h, -h, h), tl(-h, h, h), tr(h, h, h);
    addFace(mesh, {bl, br, bfr, bfl}, {0, -1, 0});
    addFace(mesh, {bfl, bfr, tr, tl}, {0, 0, 1});
    // The slope. As listed, its corners give a normal along (0, -1, 1), whose dot product with (0,
    // 1, -1) is -2, so addFace reverses them.
    addFace(mesh, {bl, br, tr, tl}, {0, 1, -1});
    addFace(mesh, {br, bfr, tr}, {1, 0, 0});
    addFace(mesh, {bl, bfl, tl}, {-1, 0, 0});
    return mesh;
}

Mesh makePlane() {
    Mesh mesh;
    addFace(mesh, {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, 1, 0});
    return mesh;
}

Mesh makeRoadStrip(const std::vector<vec3>& input, float width, int columns) {
    Mesh mesh;
    // Holds the input without points that lie within 1e-4 of the last one kept. A repeated point
    // at either end would leave a zero-length direction to normalise below.
    std::vector<vec3> points;
    for (const vec3& p : input)
        if (points.empty() || glm::distance(points.back(), p) > 1e-4f) points.push_back(p);
    // Written as a negation so that a NaN width is turned away too. The caller receives a mesh
    // without triangles, not an error.
    if (points.size() < 2 || !(width > 0)) return mesh;

    float along = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // An inner point takes its direction from its two neighbours, so both pieces meeting there
        // share one cross edge and the strip has no gap at a bend. The end points use their single
        // neighbour.
        const vec3 prev = points[i == 0 ? 0 : i - 1], next = points[std::min(i + 1, points.size() - 1)];
        const vec3 forward = glm::normalize(next - prev);
        vec3 side = glm::cross(vec3(0, 1, 0), forward);
        // A road going straight up or down is parallel to the y axis, which makes the cross
        // product vanish; +x then serves as the side.
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : vec3(1, 0, 0);
        const vec3 up = glm::normalize(glm::cross(forward, side));
        if (i > 0) along += glm::distance(points[i - 1], points[i]);
        // Length is measured in widths to keep the picture's proportions: with a width of 6, a
        // point 12 along has v = 2.
        const float v = along / width;
        for (int c = 0; c <= columns; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(columns);
            // u - 0.5 runs from -0.5 to 0.5, so the input line is the middle of the strip: a width
            // of 6 puts the edges 3 to either side.
            mesh.vertices.push_back({points[i] + side * (width * (u - 0.5f)), up, {u, v}});
        }
    }
    const unsigned row = static_cast<unsigned>(columns) + 1;
    for (unsigned i = 0; i + 1 < points.size(); ++i)
        for (unsigned c = 0; c < static_cast<unsigned>(columns); ++c) {
            // l and r are the two sides of a column, 0 and 1 the near and far row. With 2 columns
            // a row holds 3 vertices, so i = 1, c = 0 gives l0 = 3, r0 = 4, l1 = 6, r1 = 7.
            const unsigned l0 = row * i + c, r0 = l0 + 1, l1 = l0 + row, r1 = l1 + 1;
            mesh.indices.insert(mesh.indices.end(), {l0, r1, r0, l0, l1, r1});
        }
    return mesh;
}

namespace {

// One "v/vt/vn" corner of a face; indices count from 1, negative ones from the end.
bool readCorner(std::string_view text, size_t counts[3], long out[3]) {
    // Results stay 1-based, which leaves 0 free to mean that the part was not given. For "3//2"
    // they are 3, 0, 2.
    for (int k = 0; k < 3; ++k) out[k] = 0;
    for (int k = 0; k < 3 && !text.empty(); ++k) {
        const size_t slash = text.find('/');
        const std::string_view part = text.substr(0, slash);
        if (!part.empty()) {
            // Text that is no number becomes 0 and is refused together with a written 0, which is
            // no valid index.
            long i = parseNumber<long>(part).value_or(0);
            if (i == 0) return false;
            // With 8 positions so far, -1 becomes 8 and -8 becomes 1; -9 becomes 0 and fails the
            // range check that follows.
            if (i < 0) i += static_cast<long>(counts[k]) + 1;
            if (i < 1 || i > static_cast<long>(counts[k])) return false;
            out[k] = i;
        } else if (k == 0) {
            return false;
        }
        text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
    }
    return true;
}

// Reads the next n words of the line as numbers; words after them are left alone.
bool readNumbers(std::istringstream& words, float* out, int n) {
    // Values are stored as they are read, so after a failure `out` may be partly filled.
    for (int i = 0; i < n; ++i) {
        std::string word;
        if (!(words >> word)) return false;
        const std::optional<float> value = parseNumber<float>(word);
        if (!value) return false;
        out[i] = *value;
    }
    return true;
}

}  // namespace

std::optional<Mesh> parseObj(const std::string& text, std::string& error) {
    std::vector<vec3> positions, normals;
    // Runs parallel to `positions`: each "v" line that is accepted adds one entry to both, and
    // faces look up the two with the same index.
    std::vector<vec4> colors;
    std::vector<vec2> uvs;
    Mesh mesh;
    std::istringstream in(text);
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        std::istringstream words(line);
        std::string kind;
        // Skips blank lines and comments. Reading by words also drops a carriage return at the end
        // of a line, as it counts as white space.
        if (!(words >> kind) || kind[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (kind == "v" || kind == "vn") {
            vec3 p;
            if (!readNumbers(words, &p.x, 3)) return fail("expected three numbers");
            (kind == "v" ? positions : normals).push_back(p);
            if (kind == "v") {
                // After x y z: nothing, a weight w (ignored), or a colour r g b.
                vec4 c(1.0f);
                // Counts the words after x y z. Reading goes on to a fourth so that r g b followed
                // by something more is told apart from a plain colour and refused.
                int extra = 0;
                for (std::string word; extra < 4 && words >> word; ++extra) {
                    const std::optional<float> value = parseNumber<float>(word);
                    if (!value) return fail("bad number \"" + word + "\"");
                    if (extra < 3) c[extra] = *value;
                }
                if (extra == 3)
                    colors.push_back(glm::clamp(c, vec4(0.0f), vec4(1.0f)));
                else if (extra <= 1)
                    colors.push_back(vec4(1.0f));
                else
                    return fail("a vertex colour needs three numbers");
            }
        } else if (kind == "vt") {
            vec2 t;
            if (!readNumbers(words, &t.x, 2)) return fail("expected two numbers");
            uvs.push_back(t);
        } else if (kind == "f") {
            // Taken anew for each face, because negative indices count back from what has been
            // read up to this line. A face can therefore use only data that stands above it.
            size_t counts[3] = {positions.size(), uvs.size(), normals.size()};
            std::vector<Vertex> corners;
            bool missingNormal = false;
            for (std::string word; words >> word;) {
                long idx[3];
                if (!readCorner(word, counts, idx)) return fail("bad face corner \"" + word + "\"");
                Vertex v;
                v.position = positions[static_cast<size_t>(idx[0] - 1)];
                v.color = colors[static_cast<size_t>(idx[0] - 1)];
                if (idx[1]) v.uv = uvs[static_cast<size_t>(idx[1] - 1)];
                if (idx[2])
                    v.normal = normals[static_cast<size_t>(idx[2] - 1)];
                else
                    missingNormal = true;
                corners.push_back(v);
            }
            if (corners.size() < 3) return fail("a face needs three corners");
            // One corner without a normal is enough to replace those of the whole face, so given
            // and computed normals are never mixed within it.
            if (missingNormal) {
                const vec3 n = faceNormal(corners[0].position, corners[1].position, corners[2].position);
                for (Vertex& v : corners) v.normal = n;
            }
            const auto base = static_cast<unsigned>(mesh.vertices.size());
            mesh.vertices.insert(mesh.vertices.end(), corners.begin(), corners.end());
            // The fan from the first corner fits convex polygons: five corners make the three
            // triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4).
            for (unsigned i = 1; i + 1 < corners.size(); ++i)
                mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
        }
        // Other statements (o, g, s, usemtl, mtllib) do not change the shape.
    }
    return mesh;
}

namespace {

// The corners of each triangle, one vertex each, in triangle order.
template <class NormalOf>
Mesh unshared(const Mesh& mesh, NormalOf normalOf) {
    Mesh out;
    out.vertices.reserve(mesh.indices.size());
    out.indices.reserve(mesh.indices.size());
    // One or two indices left over at the end are ignored. triangleNormals steps in the same way,
    // so t / 3 numbers the same triangle in both.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        for (size_t k = 0; k < 3; ++k) {
            // Copied whole, so uv and colour survive and only the normal is replaced.
            Vertex v = mesh.vertices[mesh.indices[t + k]];
            v.normal = normalOf(t / 3, v.position);
            out.indices.push_back(static_cast<unsigned>(out.vertices.size()));
            out.vertices.push_back(v);
        }
    return out;
}

std::vector<vec3> triangleNormals(const Mesh& mesh) {
    std::vector<vec3> normals;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        normals.push_back(faceNormal(mesh.vertices[mesh.indices[t]].position,
                                     mesh.vertices[mesh.indices[t + 1]].position,
                                     mesh.vertices[mesh.indices[t + 2]].position));
    return normals;
}

}  // namespace

Mesh flatShaded(const Mesh& mesh) {
    const std::vector<vec3> normals = triangleNormals(mesh);
    return unshared(mesh, [&](size_t triangle, const vec3&) { return normals[triangle]; });
}

Mesh smoothShaded(const Mesh& mesh, float creaseDegrees) {
    const std::vector<vec3> normals = triangleNormals(mesh);
    // Corners meet where their positions agree to a tenth of a millimetre.
    auto key = [](const vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    // For each rounded position, the triangles with a corner there. Positions are compared instead
    // of indices because the builders repeat a vertex where normals or uvs differ. 0.12342 and
    // 0.12344 both round to 1234 and so meet.
    std::map<std::tuple<long, long, long>, std::vector<size_t>> trianglesAt;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        for (size_t k = 0; k < 3; ++k) trianglesAt[key(mesh.vertices[mesh.indices[t + k]].position)].push_back(t / 3);
    // Comparing cosines saves an arc cosine per pair: 60 degrees gives 0.5. Box sides meet at 90
    // degrees, where the dot product is 0, so their edges stay hard.
    const float minCos = std::cos(glm::radians(creaseDegrees));
    return unshared(mesh, [&](size_t triangle, const vec3& p) {
        // Each triangle adds a unit normal, so its area has no influence. Two coplanar triangles
        // meeting at a corner count twice.
        vec3 sum(0.0f);
        for (size_t other : trianglesAt[key(p)])
            if (glm::dot(normals[other], normals[triangle]) >= minCos) sum += normals[other];
        // Opposite normals can cancel out when the crease angle is wide; the triangle then keeps
        // its own.
        return glm::length(sum) > 0 ? glm::normalize(sum) : normals[triangle];
    });
}

Mesh coarsened(const Mesh& mesh, int cells) {
    if (mesh.vertices.empty()) return mesh;
    vec3 lo = mesh.vertices[0].position, hi = lo;
    for (const Vertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    const vec3 size = hi - lo;
    const float cell = std::max({size.x, size.y, size.z}) / static_cast<float>(std::max(cells, 1));
    // A mesh whose vertices all lie at one point has no size to divide into cells, and every
    // triangle of it would collapse.
    if (!(cell > 0)) return Mesh{};
    // Each corner's cell, numbered in the order first met; a cell's place is its corners' mean.
    std::unordered_map<long long, int> numbers;
    // For each vertex of the input, the number of its cell, which is also its place in `sum` and
    // `count`.
    std::vector<int> cellOf(mesh.vertices.size());
    std::vector<vec3> sum;
    std::vector<int> count;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const vec3 p = mesh.vertices[i].position;
        long long key = 0;
        for (int axis = 0; axis < 3; ++axis) {
            // The clamp takes in vertices on the far side: with a longest side of 10 and 5 cells,
            // a cell is 2 wide and offset 10 gives 5, brought back to 4.
            const int n = std::clamp(static_cast<int>((p[axis] - lo[axis]) / cell), 0, cells - 1);
            // Packs the three cell numbers as digits in base cells + 1, so different cells get
            // different keys: with 5 cells, (4, 0, 2) becomes 4 * 36 + 0 * 6 + 2 = 146.
            key = key * (cells + 1) + n;
        }
        const auto [it, added] = numbers.try_emplace(key, static_cast<int>(sum.size()));
        if (added) {
            sum.emplace_back(0.0f);
            count.push_back(0);
        }
        cellOf[i] = it->second;
        sum[static_cast<size_t>(it->second)] += p;
        ++count[static_cast<size_t>(it->second)];
    }
    Mesh out;
    std::set<std::tuple<int, int, int>> kept;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        int c[3];
        for (int k = 0; k < 3; ++k) c[k] = cellOf[mesh.indices[t + static_cast<size_t>(k)]];
        // Two corners in one cell would end up at the same place and leave a triangle without
        // area.
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;
        // One triangle whichever corner it starts from.
        const int first = c[0] < c[1] ? (c[0] < c[2] ? 0 : 2) : (c[1] < c[2] ? 1 : 2);
        // Starting at the smallest number keeps the cyclic order: (5, 2, 7) is stored as (2, 7,
        // 5). The same cells wound the other way give (2, 5, 7), so both faces of a thin sheet
        // remain.
        if (!kept.emplace(c[first], c[(first + 1) % 3], c[(first + 2) % 3]).second) continue;
        for (int k = 0; k < 3; ++k) {
            // The first triangle met for a set of cells supplies the normals, uvs and colours;
            // later repeats are gone by now.
            Vertex v = mesh.vertices[mesh.indices[t + static_cast<size_t>(k)]];
            v.position = sum[static_cast<size_t>(c[k])] / static_cast<float>(count[static_cast<size_t>(c[k])]);
            out.indices.push_back(static_cast<unsigned>(out.vertices.size()));
            out.vertices.push_back(v);
        }
    }
    return out;
}

}  // namespace cv
