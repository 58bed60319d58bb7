/*
 * Turns asset paths into objects kept one per path. `Load` adds the missing-file error to
 * `LoadIfPresent`, which answers from the shared map first, then parses the JSON file, then tries
 * the registered loaders. Failures are stored as null entries, so an entry's presence means the
 * path was tried, not that it has an asset.
 */
#include "platform/data/AssetDatabase.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/data/FieldReader.h"
#include "platform/data/Json.h"
#include "platform/data/JsonParse.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {
namespace {

struct DatabaseState {
    std::filesystem::path root = TOWNHOLD_CONTENT_DIR;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets;  // null for a file that failed
    std::vector<std::pair<std::string, AssetDatabase::FileLoader>> loaders;
};

DatabaseState& State() {
    static DatabaseState state;
    return state;
}

// "weapons/Pistol" gives "Pistol"; a path without a slash is returned whole.
std::string StemOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool AssetDatabase::ParseAndKeep(const std::string& path, const std::string& text) {
    const std::string file = path + ".json";
    const ParsedJson parsed = ParseJson(text, JsonParseOptions{.comments = true});
    if (!parsed) {
        Log::Error("[Data] " + file + ": " + parsed.error);
        return false;
    }
    const Json& json = *parsed;
    if (!json.is_object()) {
        Log::Error("[Data] " + file + ": expected an object with a \"type\"");
        return false;
    }
    const auto typeField = json.find("type");
    if (typeField == json.end() || !typeField->is_string()) {
        Log::Error("[Data] " + file + ": missing \"type\"");
        return false;
    }
    const std::string typeName = typeField->get<std::string>();
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (info == nullptr || !info->createReflected) {
        Log::Error("[Data] " + file + ": unknown asset type '" + typeName + "'");
        return false;
    }
    std::unique_ptr<Reflected> created = info->createReflected();
    // Checked before `release()`, so an object of the wrong type is still owned by `created` and
    // freed on return.
    if (dynamic_cast<Asset*>(created.get()) == nullptr) {
        Log::Error("[Data] " + file + ": '" + typeName + "' is not an asset type");
        return false;
    }
    std::unique_ptr<Asset> asset(static_cast<Asset*>(created.release()));
    asset->name = StemOf(path);
    asset->path = path;
    // Kept before its fields are read, so assets that refer to each other resolve.
    Asset* kept = asset.get();
    // The map owns the asset from here on; `kept` stays valid because the object itself does not
    // move, even when nested loads add entries. A nested request for this path may see fields not
    // read yet.
    State().assets[path] = std::move(asset);
    ReadContext context(file);
    // Problems with single fields go to the context and do not change the result: the asset stays
    // kept.
    info->readFields(static_cast<Reflected*>(kept), json, context);
    return true;
}

const std::filesystem::path& Content::Root() {
    return State().root;
}

// Assets already loaded stay in the map and are still returned for their paths after the root
// changes.
void Content::SetRoot(std::filesystem::path root) {
    State().root = std::move(root);
}

std::filesystem::path Content::FileOf(const std::string& assetPath) {
    return Root() / (assetPath + ".json");
}

const Asset* AssetDatabase::LoadIfPresent(const std::string& path, bool& missing) {
    missing = false;
    DatabaseState& state = State();
    // A null entry returns here with `missing` false, so `Load` adds no second error line.
    if (const auto found = state.assets.find(path); found != state.assets.end()) {
        return found->second.get();
    }
    std::ifstream in(Content::FileOf(path), std::ios::binary);
    if (!in) {
        // Loaders are tried in registration order and the first existing file decides: if its
        // loader returns null, that null is kept and no later extension is tried.
        for (const auto& [extension, loader] : state.loaders) {
            const std::filesystem::path file = Content::Root() / (path + "." + extension);
            if (std::filesystem::exists(file)) {
                Keep(path, loader(file));
                return state.assets[path].get();
            }
        }
        // Nothing is stored for a missing file, so the next call looks on disk again.
        missing = true;
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!ParseAndKeep(path, text.str())) {
        state.assets.try_emplace(path, nullptr);  // remembered, so a broken file is reported once
    }
    return state.assets[path].get();
}

const Asset* AssetDatabase::Load(const std::string& path) {
    bool missing = false;
    const Asset* asset = LoadIfPresent(path, missing);
    if (missing) {
        Log::Error("[Data] " + path + ": no such asset (" + Content::FileOf(path).string() + ")");
    }
    return asset;
}

void AssetDatabase::Clear() {
    // Objects of a test may still point at the old assets; they are retired, not freed.
    static auto* retired = new std::vector<std::unique_ptr<Asset>>;
    // Null entries are dropped, so a broken file is read and reported again after a clear. A path
    // loaded again yields a new object that no longer compares equal to the retired one. The root
    // and the loaders stay.
    for (auto& [path, asset] : State().assets) {
        if (asset) {
            retired->push_back(std::move(asset));
        }
    }
    State().assets.clear();
}

void AssetDatabase::RegisterFileLoader(std::string extension, FileLoader loader) {
    State().loaders.emplace_back(std::move(extension), std::move(loader));
}

void AssetDatabase::Keep(const std::string& path, std::unique_ptr<Asset> asset) {
    if (asset) {
        asset->name = StemOf(path);
        asset->path = path;
    }
    State().assets[path] = std::move(asset);
}

}  // namespace Engine
