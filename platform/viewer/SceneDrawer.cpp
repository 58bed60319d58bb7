/*
 * Draws the world through one camera: first the renderers' meshes and sprites, then the particle
 * systems on top of the depth they left. Initialize builds both shader programs and the particle
 * buffer and must succeed before Draw, which uses them unchecked. Each Draw gathers the visible
 * items, sorts them so that blending comes out right, and uploads meshes when they are new or
 * changed. The OpenGL objects live in Resources, so the context must still be current when the
 * drawer is destroyed.
 */
#include "platform/viewer/SceneDrawer.h"

#include <GL/glew.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/viewer/GlProgram.h"
#include "platform/viewer/GlTextures.h"
#include "platform/viewer/SystemAllocations.h"

namespace Engine {
namespace {

// The attribute locations must match the ones Upload sets for mesh vertices, and the uniform names
// the ones Draw looks up. Positions go from model space to world space to clip space.
const char* const LIT_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = normalize(uNormalMatrix * aNormal);
    vUv = aUv * uUvScale + uUvOffset;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
})";

// Brightness runs from 0.45 on surfaces turned away from the light to 1.0 on those facing it. The
// light direction is the way the light travels, hence the minus sign. The normal is normalised
// again because interpolation between vertices shortens it.
const char* const LIT_FRAGMENT = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uLit;
uniform vec3 uLightDirection;
out vec4 fragColor;
void main() {
    vec4 color = uColor;
    if (uTextured != 0) color *= texture(uTexture, vUv);
    if (uLit != 0) {
        float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
        color.rgb *= 0.45 + 0.55 * diffuse;
    }
    fragColor = color;
})";

// Particle corners arrive in world space, so there is no model matrix here.
const char* const PARTICLE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

// An untextured batch shows the plain vertex colour, whose alpha already holds the fade with age.
const char* const PARTICLE_FRAGMENT = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColor;
void main() {
    fragColor = uTextured != 0 ? vColor * texture(uTexture, vUv) : vColor;
})";

// Position, colour and texture coordinates of one particle vertex.
constexpr int PARTICLE_FLOATS = 9;

/// One particle system's quads in the shared vertex buffer.
struct ParticleBatch {
    // Counted in vertices, not floats, because glDrawArrays takes them that way.
    size_t firstVertex;
    size_t vertexCount;
    // Null draws the batch in plain vertex colours.
    const Texture* texture;
    // Squared distance from the eye to the system's position; the root isn't needed for ordering.
    float depth;
};

// A mesh's copy on the graphics card. A `vao` of 0 means it was never uploaded, and `version` is
// the mesh version the buffers hold.
struct GpuMesh {
    GLuint vao = 0;
    GLuint buffers[2] = {0, 0};
    GLsizei indexCount = 0;
    uint64_t version = 0;
};

// What one draw call needs, collected so that the calls can be sorted. The pointers are borrowed
// and used within a single Draw.
struct Item {
    const Renderer* renderer;
    const Mesh* mesh;
    const Material* material;
    Color color;
    const Texture* texture;
    Matrix4x4 model;
    float depth;
    bool transparent;
};

// Either a see-through colour or a late render queue is enough. The limit of 0.999 lets an alpha a
// rounding error below 1 still count as opaque.
bool IsTransparent(const Material* material, Color color) {
    return color.a < 0.999f ||
           (material != nullptr && material->RenderQueue() >= Material::QUEUE_TRANSPARENT);
}

void NormalMatrix(const Matrix4x4& model, float out[9]) {
    // The inverse transpose keeps normals at right angles to surfaces under uneven scaling: a
    // scale of (2, 1, 1) halves a normal's x instead of doubling it.
    const Matrix4x4 inverseTranspose = model.Inverse().Transpose();
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // Written column after column, the order glUniformMatrix3fv expects when its transpose
            // flag is off.
            out[column * 3 + row] = inverseTranspose(row, column);
        }
    }
}

}  // namespace

struct SceneDrawer::Resources {
    GlProgram lit;
    GlProgram particles;
    // Keyed by address, one entry for each mesh drawn so far.
    std::map<const Mesh*, GpuMesh> meshes;
    GLuint particleVao = 0;
    GLuint particleBuffer = 0;
    int drawnRenderers = 0;
    int drawnParticles = 0;
    // Kept from frame to frame so steady particle counts draw without allocating.
    std::vector<float> particleVertices;
    std::vector<ParticleBatch> particleBatches;

    // Also works after a failed Initialize, since OpenGL ignores the name 0. The two programs
    // delete themselves after this body.
    ~Resources() {
        for (auto& [mesh, gpu] : meshes) {
            glDeleteBuffers(2, gpu.buffers);
            glDeleteVertexArrays(1, &gpu.vao);
        }
        glDeleteBuffers(1, &particleBuffer);
        glDeleteVertexArrays(1, &particleVao);
    }

    // Returns the mesh's buffers, refilling them when its version has changed. A changed mesh
    // keeps its OpenGL names and just gets new contents. The vertex array is left unbound after an
    // upload.
    const GpuMesh& Upload(const Mesh& mesh) {
        GpuMesh& gpu = meshes[&mesh];
        if (gpu.vao != 0 && gpu.version == mesh.Version()) {
            return gpu;
        }
        if (gpu.vao == 0) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(2, gpu.buffers);
        }
        std::vector<float> vertices;
        // Eight floats a vertex: position, normal and texture coordinates, interleaved.
        vertices.reserve(mesh.Vertices.size() * 8);
        for (size_t i = 0; i < mesh.Vertices.size(); ++i) {
            // Normals and coordinates may be shorter than the vertex list: the rest point up and
            // take a default coordinate.
            const Vector3 normal = i < mesh.Normals.size() ? mesh.Normals[i] : Vector3::Up();
            const Vector2 uv = i < mesh.Uvs.size() ? mesh.Uvs[i] : Vector2();
            vertices.insert(vertices.end(), {mesh.Vertices[i].x, mesh.Vertices[i].y, mesh.Vertices[i].z,
                                             normal.x, normal.y, normal.z, uv.x, uv.y});
        }
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STATIC_DRAW);
        // The vertex array remembers the index buffer bound while it is active, so this must come
        // after binding it. Drawing then needs the vertex array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(uint32_t)),
                     mesh.Indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        // Offsets are in bytes: the normal starts at 12, the coordinates at 24, and the next
        // vertex at 32.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        // Unbound so that later buffer bindings can't change this mesh's setup.
        glBindVertexArray(0);
        gpu.indexCount = static_cast<GLsizei>(mesh.Indices.size());
        gpu.version = mesh.Version();
        return gpu;
    }
};

// Defined here because Resources is complete only in this file, and the owning pointer needs the
// full type to delete it.
SceneDrawer::SceneDrawer() = default;
SceneDrawer::~SceneDrawer() = default;

bool SceneDrawer::Initialize() {
    const SystemAllocationsScope shaderCompiling;
    resources = std::make_unique<Resources>();
    // On failure the resources stay allocated and the counts remain 0, but Draw must not be
    // called.
    if (!resources->lit.Build("lit", LIT_VERTEX, LIT_FRAGMENT) ||
        !resources->particles.Build("particles", PARTICLE_VERTEX, PARTICLE_FRAGMENT)) {
        return false;
    }
    glGenVertexArrays(1, &resources->particleVao);
    glGenBuffers(1, &resources->particleBuffer);
    glBindVertexArray(resources->particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, resources->particleBuffer);
    // A particle vertex takes 36 bytes, with the colour at byte 12 and the texture coordinates at
    // byte 28.
    const GLsizei stride = PARTICLE_FLOATS * sizeof(float);
    glEnableVertexAttribArray(0);
    // This call ties the attribute to the buffer bound now, so Draw can refill that buffer without
    // describing the layout again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void SceneDrawer::Draw(const Camera& camera) {
    // The software driver compiles pipeline variants on first use and keeps them.
    const SystemAllocationsScope driverDrawing;
    Resources& r = *resources;
    // Applied right to left: world to camera first, then the projection.
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Vector3 eye = camera.GetTransform().Position();

    std::vector<Item> items;
    for (const Renderer* renderer : Renderer::AllDrawn()) {
        const Transform& transform = renderer->GetTransform();
        Matrix4x4 model = transform.LocalToWorldMatrix();
        const Mesh* mesh = nullptr;
        const Texture* texture = nullptr;
        Color color = Color::White();
        const std::vector<const Material*> materials = renderer->EffectiveMaterials();
        // The first material stands for the whole mesh; further ones have no effect here.
        const Material* material = materials.empty() ? nullptr : materials.front();
        if (material != nullptr) {
            color = material->MainColor();
            texture = material->MainTexture();
        }
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) {
            mesh = Mesh::Builtin(PrimitiveShape::Quad);
            // Sprites share the built-in quad, stretched to their size in local space. A flip is a
            // negative scale, which mirrors the quad.
            model = model * Matrix4x4::Scale(Vector3(sprite->Size.x * (sprite->FlipX ? -1.0f : 1.0f),
                                                     sprite->Size.y * (sprite->FlipY ? -1.0f : 1.0f), 1));
            color = color * sprite->Color;
            // The sprite's own texture replaces the material's, which serves when the sprite has
            // none.
            texture = sprite->Sprite != nullptr ? sprite->Sprite : texture;
        } else if (const auto* filter = renderer->GetComponent<MeshFilter>()) {
            mesh = filter->GetMesh();
        }
        // Also skips renderers that are neither sprites nor have a mesh filter, as their mesh
        // stays null.
        if (mesh == nullptr || mesh->Indices.empty()) {
            continue;
        }
        items.push_back(Item{renderer, mesh, material, color, texture, model,
                             (transform.Position() - eye).SqrMagnitude(), IsTransparent(material, color)});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Opaque items come first so their depth can hide what lies behind. Transparent ones
        // follow by sorting order, then farthest first, so squared depth 25 is drawn before 9.
        // Opaque items compare as equal and keep the order in which they were gathered.
        if (a.transparent != b.transparent)
            return !a.transparent;
        if (a.transparent && a.renderer->SortingOrder != b.renderer->SortingOrder)
            return a.renderer->SortingOrder < b.renderer->SortingOrder;
        return a.transparent && a.depth > b.depth;
    });

    glEnable(GL_DEPTH_TEST);
    // Flipped sprites have reversed winding and would vanish with culling on.
    glDisable(GL_CULL_FACE);
    glUseProgram(r.lit.Id());
    glUniformMatrix4fv(r.lit.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    const Vector3 light = Vector3(-0.4f, -1.0f, 0.3f).Normalized();
    glUniform3f(r.lit.Uniform("uLightDirection"), light.x, light.y, light.z);
    // The sampler reads unit 0, the unit activated before each texture is bound.
    glUniform1i(r.lit.Uniform("uTexture"), 0);
    for (const Item& item : items) {
        if (item.transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent items are still tested against depth but don't write it, so they can't
            // hide something blended later.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        float normalMatrix[9];
        NormalMatrix(item.model, normalMatrix);
        glUniformMatrix4fv(r.lit.Uniform("uModel"), 1, GL_FALSE, item.model.m);
        glUniformMatrix3fv(r.lit.Uniform("uNormalMatrix"), 1, GL_FALSE, normalMatrix);
        glUniform4f(r.lit.Uniform("uColor"), item.color.r, item.color.g, item.color.b, item.color.a);
        const bool sprite = dynamic_cast<const SpriteRenderer*>(item.renderer) != nullptr;
        // Sprites keep their plain colours; other items are lit.
        glUniform1i(r.lit.Uniform("uLit"), sprite ? 0 : 1);
        const Vector2 offset =
            item.material != nullptr ? item.material->GetTextureOffset("_BaseMap") : Vector2();
        const Vector2 scale =
            item.material != nullptr ? item.material->GetTextureScale("_BaseMap") : Vector2(1, 1);
        glUniform2f(r.lit.Uniform("uUvOffset"), offset.x, offset.y);
        glUniform2f(r.lit.Uniform("uUvScale"), scale.x, scale.y);
        const GLuint texture = GlTextures::Of(item.texture);
        // Name 0 means no texture, and the shader then uses the colour alone.
        glUniform1i(r.lit.Uniform("uTextured"), texture != 0 ? 1 : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Must come before the bind below, because an upload leaves no vertex array bound.
        const GpuMesh& gpu = r.Upload(*item.mesh);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    r.drawnRenderers = static_cast<int>(items.size());

    // Particles: two triangles per particle facing the camera, one batch per system, back to front.
    const Vector3 right = camera.GetTransform().Right();
    // Spanning the corners with the camera's own axes turns every particle to face it.
    const Vector3 up = camera.GetTransform().Up();
    std::vector<float>& vertices = r.particleVertices;
    std::vector<ParticleBatch>& batches = r.particleBatches;
    // Clearing keeps the capacity from earlier frames.
    vertices.clear();
    batches.clear();
    // In the same order as `corners` below: lower-left, lower-right, upper-right, upper-left.
    static constexpr float CORNER_UVS[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const ParticleSystem* system : ParticleSystem::AllEnabled()) {
        if (system->Particles().empty()) {
            continue;
        }
        const auto* renderer = system->GetComponent<ParticleSystemRenderer>();
        // A system without a renderer component is still drawn, white and untextured.
        if (renderer != nullptr && !renderer->IsDrawn()) {
            continue;
        }
        const Color tint = renderer != nullptr ? renderer->QuadTint() : Color::White();
        // The batch starts where the shared list ends now: after two particles that is 108 floats
        // / 9 = vertex 12.
        ParticleBatch batch{vertices.size() / PARTICLE_FLOATS, 0,
                            renderer != nullptr ? renderer->QuadTexture() : nullptr,
                            (system->GetTransform().Position() - eye).SqrMagnitude()};
        for (const ParticleSystem::Particle& particle : system->Particles()) {
            const float half = particle.size * 0.5f;
            // Alpha falls evenly with age: one second into a lifetime of four leaves 0.75. The
            // small minimum avoids dividing by a lifetime of zero.
            const float fade = 1.0f - particle.age / std::max(particle.lifetime, 1e-3f);
            const Color c = particle.color * tint;
            const Vector3 corners[4] = {
                particle.position + (-right - up) * half, particle.position + (right - up) * half,
                particle.position + (right + up) * half, particle.position + (-right + up) * half};
            // Two triangles that share the diagonal from corner 0 to corner 2.
            for (const int index : {0, 1, 2, 0, 2, 3}) {
                const Vector3& p = corners[index];
                vertices.insert(vertices.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a * fade,
                                                 CORNER_UVS[index][0], CORNER_UVS[index][1]});
            }
        }
        batch.vertexCount = vertices.size() / PARTICLE_FLOATS - batch.firstVertex;
        batches.push_back(batch);
    }
    // Six vertices a particle, so 108 floats / 54 = 2 particles.
    r.drawnParticles = static_cast<int>(vertices.size() / (PARTICLE_FLOATS * 6));
    if (!vertices.empty()) {
        // The batches are reordered while the vertices stay put, since each batch knows its range.
        // Particles within a batch keep their system's order.
        std::stable_sort(batches.begin(), batches.end(),
                         [](const ParticleBatch& a, const ParticleBatch& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glUseProgram(r.particles.Id());
        glUniformMatrix4fv(r.particles.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
        glUniform1i(r.particles.Uniform("uTexture"), 0);
        glBindVertexArray(r.particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, r.particleBuffer);
        // All batches go up in one upload, replacing the last frame's contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        for (const ParticleBatch& batch : batches) {
            const GLuint texture = GlTextures::Of(batch.texture);
            glUniform1i(r.particles.Uniform("uTextured"), texture != 0 ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                         static_cast<GLsizei>(batch.vertexCount));
        }
    }
    glBindVertexArray(0);
    // Depth writing must be back on, because clearing the depth buffer obeys this mask too.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Both counts describe the latest Draw and are 0 before Initialize. Items outside the camera's
// view are counted too, as nothing here tests for that.
int SceneDrawer::DrawnRenderers() const {
    return resources ? resources->drawnRenderers : 0;
}
int SceneDrawer::DrawnParticles() const {
    return resources ? resources->drawnParticles : 0;
}

}  // namespace Engine
