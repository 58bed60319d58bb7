#pragma once

#include "platform/data/FieldReader.h"
#include "platform/data/Json.h"
#include "platform/data/Reflected.h"

namespace Engine {

/// An object tree with its components, authored under `content/templates/`. Templates never wake or
/// update; instances are built from them (see `Instantiate`).
class Template : public Asset {
public:
    const Json& Root() const { return root; }

    template <class V>
    void VisitFields(V& visit) {
        visit("root", root);
    }

private:
    Json root;
};

/// A template field that instantiates to a component of the instance's root ("a template of a unit").
template <class T>
struct TemplateRef {
    const Template* asset = nullptr;

    explicit operator bool() const { return asset != nullptr; }

    static bool ReadFrom(const Json& json, TemplateRef& out, ReadContext& context) {
        return ReadValue(json, out.asset, context);
    }
};

}  // namespace Engine
