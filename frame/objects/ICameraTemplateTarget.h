#pragma once

namespace Engine {
class Template;
}

namespace MainProject {

/// What a controlled object offers the gameplay camera: its own camera template (empty: the default).
class ICameraTemplateTarget {
public:
    virtual ~ICameraTemplateTarget() = default;
    virtual const Engine::Template* CameraTemplate() const = 0;
};

}  // namespace MainProject
