#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Reflected.h"

namespace Engine {

/// Where the game's authored data lives (`content/` of the source tree unless told otherwise).
class Content {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    /// The file of an asset path: "weapons/Pistol" -> ROOT/weapons/Pistol.json.
    static std::filesystem::path FileOf(const std::string& assetPath);
};

/// Loads assets by path below `content/` and keeps them for the whole run; an asset is made once,
/// so assets compare by identity. A broken file is reported once and yields no asset.
class AssetDatabase {
public:
    /// The asset, or null with one error line (missing file, invalid JSON, unknown type).
    static const Asset* Load(const std::string& path);

    template <class T>
    static const T* Load(const std::string& path) {
        const Asset* asset = Load(path);
        const T* typed = dynamic_cast<const T*>(asset);
        if (asset != nullptr && typed == nullptr) {
            Log::Error("[Data] " + path + ": the asset is not of the type asked for");
        }
        return typed;
    }

    /// Like `Load`, but a missing file is not an error (the caller reports it in its own words).
    static const Asset* LoadIfPresent(const std::string& path, bool& missing);

    /// Forgets every loaded asset (tests that rewrite content); the old ones stay valid until exit.
    static void Clear();

    /// Loads assets stored in another format ("wav", "png"): tried when no JSON file has the path.
    /// The loader returns null after writing its own error line.
    using FileLoader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file)>;
    static void RegisterFileLoader(std::string extension, FileLoader loader);

private:
    static void Keep(const std::string& path, std::unique_ptr<Asset> asset);
    /// Makes the asset and keeps it; false when the file is broken.
    static bool ParseAndKeep(const std::string& path, const std::string& text);
};

/// Assets loaded by resource name from `content/resources/`.
class Resources {
public:
    template <class T>
    static const T* Load(const std::string& name) {
        return AssetDatabase::Load<T>("resources/" + name);
    }
};

}  // namespace Engine
