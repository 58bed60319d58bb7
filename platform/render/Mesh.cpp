/*
 * Builds triangle meshes from generated shapes or OBJ text and works out their normals and bounds.
 * Make composes shapes from flat quads, which bring their own normals, or from lathed profiles,
 * which leave them to RecalculateNormals; Builtin caches what Make returns. OBJ files reach
 * ParseObj through a loader registered with the asset database. RecalculateNormals takes a
 * triangle's front from the order of its indices, so winding must be kept when triangles are
 * added.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/AssetDatabase.h"

namespace Engine {
namespace {

// `right` and `up` are half extents, so vectors of length 0.5 give a 1 x 1 face. The index order
// agrees with Cross(up, right), so the caller picks the facing side: the cube's +z face passes -x
// and gets the normal +z. Each quad has its own four vertices, which keeps cube edges sharp.
void AddQuad(Mesh& mesh, Vector3 center, Vector3 right, Vector3 up) {
    const uint32_t first = static_cast<uint32_t>(mesh.Vertices.size());
    const Vector3 normal = Vector3::Cross(up, right).Normalized();
    const Vector3 corners[4] = {center - right - up, center + right - up, center + right + up,
                                center - right + up};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        mesh.Vertices.push_back(corners[i]);
        mesh.Normals.push_back(normal);
        mesh.Uvs.push_back(uvs[i]);
    }
    for (const uint32_t index : {0u, 2u, 1u, 0u, 3u, 2u}) {
        mesh.Indices.push_back(first + index);
    }
}

/// A surface of revolution around y: `profile` gives (radius, height) from bottom to top.
void AddLathe(Mesh& mesh, const std::vector<Vector2>& profile, int segments) {
    const uint32_t first = static_cast<uint32_t>(mesh.Vertices.size());
    for (size_t row = 0; row < profile.size(); ++row) {
        // Runs to `segments` inclusive: the last column repeats the first one's place with u = 1
        // instead of 0, so the texture does not run backwards across the seam. With 24 segments a
        // row has 25 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 around(Mathf::Sin(angle), 0, Mathf::Cos(angle));
            mesh.Vertices.push_back(around * profile[row].x + Vector3(0, profile[row].y, 0));
            mesh.Uvs.push_back({static_cast<float>(s) / static_cast<float>(segments),
                                static_cast<float>(row) / static_cast<float>(profile.size() - 1)});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t row = 0; row + 1 < profile.size(); ++row) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = first + row * stride + s;
            const uint32_t b = a + stride;
            // Two triangles per cell, facing outwards as long as the profile runs from bottom to
            // top. Next to a row of radius 0, one of the two collapses to no area.
            for (const uint32_t index : {a, a + 1, b, a + 1, b + 1, b}) {
                mesh.Indices.push_back(index);
            }
        }
    }
}

// Points run upwards as AddLathe needs: the lower half sweeps -90 to 0 degrees, the upper 0 to 90.
// With radius 0.5 and centre -0.5 the lower half goes from (0, -1) to (0.5, -0.5).
std::vector<Vector2> HemisphereProfile(float radius, float centerY, bool top, int rings) {
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float angle = top ? t * Mathf::PI * 0.5f : -Mathf::PI * 0.5f + t * Mathf::PI * 0.5f;
        profile.push_back({radius * Mathf::Cos(angle), centerY + radius * Mathf::Sin(angle)});
    }
    return profile;
}

std::unique_ptr<Asset> LoadObj(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return Mesh::ParseObj(text.str(), file.string());
}

// The constant is there for its initialiser, which registers the loader during static
// initialization.
const bool OBJ_LOADER = [] {
    AssetDatabase::RegisterFileLoader("obj", &LoadObj);
    return true;
}();

}  // namespace

// Each shape is built on first request and then kept, so callers share the pointer and must not
// delete it. A new enum value also needs a larger array, or it returns null here.
const Mesh* Mesh::Builtin(PrimitiveShape shape) {
    static std::array<std::unique_ptr<Mesh>, 7> meshes;
    const size_t index = static_cast<size_t>(shape);
    if (shape == PrimitiveShape::None || index >= meshes.size()) {
        return nullptr;
    }
    if (!meshes[index]) {
        meshes[index] = Make(shape);
    }
    return meshes[index].get();
}

std::unique_ptr<Mesh> Mesh::Make(PrimitiveShape shape) {
    auto mesh = std::make_unique<Mesh>();
    const Vector3 x = Vector3::Right() * 0.5f;
    const Vector3 y = Vector3::Up() * 0.5f;
    const Vector3 z = Vector3::Forward() * 0.5f;
    switch (shape) {
        case PrimitiveShape::Cube:
            AddQuad(*mesh, z, -x, y);
            AddQuad(*mesh, -z, x, y);
            AddQuad(*mesh, x, z, y);
            AddQuad(*mesh, -x, -z, y);
            AddQuad(*mesh, y, x, z);
            AddQuad(*mesh, -y, x, -z);
            break;
        case PrimitiveShape::Quad:
            AddQuad(*mesh, Vector3(), x, y);
            break;
        case PrimitiveShape::Plane:
            AddQuad(*mesh, Vector3(), Vector3::Right() * 5, Vector3::Forward() * 5);
            break;
        case PrimitiveShape::Sphere: {
            std::vector<Vector2> profile;
            for (int i = 0; i <= 16; ++i) {
                const float angle = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / 16.0f;
                profile.push_back({0.5f * Mathf::Cos(angle), 0.5f * Mathf::Sin(angle)});
            }
            AddLathe(*mesh, profile, 24);
            break;
        }
        // The last lower ring and the first upper ring both have radius 0.5, at heights -0.5 and
        // 0.5, so AddLathe joins them into the straight side.
        case PrimitiveShape::Capsule: {
            std::vector<Vector2> profile = HemisphereProfile(0.5f, -0.5f, false, 8);
            const std::vector<Vector2> top = HemisphereProfile(0.5f, 0.5f, true, 8);
            profile.insert(profile.end(), top.begin(), top.end());
            AddLathe(*mesh, profile, 24);
            break;
        }
        case PrimitiveShape::Cylinder:
            AddLathe(*mesh, {{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 24);
            break;
        case PrimitiveShape::None:
            break;
    }
    if (mesh->Normals.size() != mesh->Vertices.size()) {
        mesh->RecalculateNormals();
    }
    return mesh;
}

// Gives up at the first bad line; line kinds other than v, vt, vn and f are skipped. A face must
// come after the vertices it names, since indices are checked against the lists as read so far.
std::unique_ptr<Mesh> Mesh::ParseObj(const std::string& text, const std::string& sourceName) {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    auto mesh = std::make_unique<Mesh>();
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        Log::Error("[Mesh] " + sourceName + ": line " + std::to_string(lineNumber) + ": " + why);
        return nullptr;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "v" || kind == "vn") {
            Vector3 v;
            if (!(in >> v.x >> v.y >> v.z))
                return fail("expected three numbers");
            (kind == "v" ? positions : normals).push_back(v);
        } else if (kind == "vt") {
            Vector2 v;
            if (!(in >> v.x >> v.y))
                return fail("expected two numbers");
            uvs.push_back(v);
        } else if (kind == "f") {
            std::vector<uint32_t> polygon;
            std::string corner;
            while (in >> corner) {
                int indices[3] = {0, 0, 0};
                int slot = 0;
                std::string number;
                // Running one step past the end flushes the last number. "5/2/3" fills all three
                // slots, while "5//3" leaves the texture slot at 0, which stands for absent.
                for (size_t i = 0; i <= corner.size(); ++i) {
                    if (i == corner.size() || corner[i] == '/') {
                        if (slot < 3 && !number.empty())
                            indices[slot] = std::atoi(number.c_str());
                        number.clear();
                        ++slot;
                    } else {
                        number += corner[i];
                    }
                }
                // OBJ counts from 1, and negative indices count back from the newest entry: with 8
                // positions, 1 gives 0 and -1 gives 7. A vertex index of 0 gives -1 and is
                // rejected below.
                auto resolve = [](int index, size_t count) -> int {
                    return index < 0 ? static_cast<int>(count) + index : index - 1;
                };
                const int p = resolve(indices[0], positions.size());
                if (p < 0 || static_cast<size_t>(p) >= positions.size())
                    return fail("vertex index out of range");
                const int t = indices[1] != 0 ? resolve(indices[1], uvs.size()) : -1;
                const int n = indices[2] != 0 ? resolve(indices[2], normals.size()) : -1;
                if (t >= static_cast<int>(uvs.size()) || n >= static_cast<int>(normals.size())) {
                    return fail("texture or normal index out of range");
                }
                // Every corner becomes its own vertex, as one position may carry different texture
                // coordinates or normals in different faces. Normals computed later are therefore
                // not blended between faces.
                mesh->Vertices.push_back(positions[static_cast<size_t>(p)]);
                mesh->Uvs.push_back(t >= 0 ? uvs[static_cast<size_t>(t)] : Vector2());
                mesh->Normals.push_back(n >= 0 ? normals[static_cast<size_t>(n)] : Vector3());
                polygon.push_back(static_cast<uint32_t>(mesh->Vertices.size() - 1));
            }
            if (polygon.size() < 3)
                return fail("a face needs three corners");
            // A fan around the first corner, which suits convex polygons: four corners give 0 1 2
            // and 0 2 3.
            for (size_t i = 1; i + 1 < polygon.size(); ++i) {
                mesh->Indices.insert(mesh->Indices.end(), {polygon[0], polygon[i], polygon[i + 1]});
            }
        }
    }
    if (normals.empty()) {
        mesh->RecalculateNormals();
    }
    return mesh;
}

Bounds Mesh::LocalBounds() const {
    if (Vertices.empty()) {
        return Bounds();
    }
    // Starts from the first vertex, not the origin, so a mesh between x = 2 and 4 gets a box that
    // does not reach back to 0.
    Bounds bounds(Vertices[0], Vector3());
    for (const Vector3& vertex : Vertices) {
        bounds.Encapsulate(vertex);
    }
    return bounds;
}

void Mesh::RecalculateNormals() {
    Normals.assign(Vertices.size(), Vector3());
    for (size_t i = 0; i + 2 < Indices.size(); i += 3) {
        const Vector3& a = Vertices[Indices[i]];
        const Vector3& b = Vertices[Indices[i + 1]];
        const Vector3& c = Vertices[Indices[i + 2]];
        // Its length is twice the triangle's area, so large triangles weigh more in the normal of
        // a shared vertex.
        const Vector3 normal = Vector3::Cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k) {
            Normals[Indices[i + k]] += normal;
        }
    }
    for (Vector3& normal : Normals) {
        normal = normal.Normalized();
    }
    MarkChanged();
}

}  // namespace Engine
