#pragma once

#include <optional>
#include <string>

#include "platform/core/math/Quaternion.h"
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

    /// The local rotation authored on the root object (identity when it has none), read as the
    /// builder reads it; an unreadable one is reported once and reads as identity.
    const Quaternion& RootRotation() const;

    /// The include path by which this template includes itself ("templates/A -> templates/B ->
    /// templates/A"), or empty when every template it includes, directly or through others, ends.
    /// Found on first use and kept: templates never change once loaded.
    const std::string& IncludeCycle() const;

private:
    Json root;
    mutable std::optional<std::string> includeCycle;
    mutable std::optional<Quaternion> rootRotation;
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
