#pragma once

#include <filesystem>
#include <string>

namespace Testing {

/// A throw-away content folder: tests write the JSON files they need and point the data layer at it.
class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    /// Writes ROOT/assetPath.json.
    void Write(const std::string& assetPath, const std::string& json);
    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
};

}  // namespace Testing
