#pragma once

#include <string>

namespace Engine {

/// Base of every authored type that is made by name from data: assets and the polymorphic parts
/// inside them (a brain's actions, a sequence's steps). Each such type lists its fields once in a
/// `template <class V> void VisitFields(V& visit)` member, which serves loading, defaults and errors.
class Reflected {
public:
    virtual ~Reflected() = default;
};

/// A read-only authored asset, a JSON file below `content/`. Assets are compared by identity; the
/// name is the file's stem and stays the same for the whole run.
class Asset : public Reflected {
public:
    const std::string& Name() const { return name; }
    /// Path below `content/` without extension ("weapons/Pistol").
    const std::string& Path() const { return path; }

private:
    friend class AssetDatabase;
    std::string name;
    std::string path;
};

}  // namespace Engine
