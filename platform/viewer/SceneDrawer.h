#pragma once

#include <memory>

namespace Engine {

class Camera;

/// Draws the world from a camera: every drawn mesh and sprite renderer with one directional light, opaque
/// first and see-through ones after them from far to near, then particles as camera-facing quads.
class SceneDrawer {
public:
    SceneDrawer();
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    bool Initialize();
    void Draw(const Camera& camera);

    /// Counts from the last draw, for the overlay.
    int DrawnRenderers() const;
    int DrawnParticles() const;

private:
    struct Resources;
    std::unique_ptr<Resources> resources;
};

}  // namespace Engine
