/*
 * Redirects the engine's content root to a fresh temporary directory for the object's lifetime,
 * clearing the asset database whenever the root or a file changes.
 */
#include "support/ContentFolder.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "platform/data/AssetDatabase.h"

namespace Testing {

ContentFolder::ContentFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test processes running side by side, and the counter separates
    // folders made within one process.
    root = std::filesystem::temp_directory_path() /
           ("townhold-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root);
    Engine::Content::SetRoot(root);
    Engine::AssetDatabase::Clear();
}

ContentFolder::~ContentFolder() {
    Engine::AssetDatabase::Clear();
    Engine::Content::SetRoot(TOWNHOLD_CONTENT_DIR);
    // With an error code, a failed removal is ignored instead of throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void ContentFolder::Write(const std::string& assetPath, const std::string& json) {
    const std::filesystem::path file = root / (assetPath + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
    Engine::AssetDatabase::Clear();
}

}  // namespace Testing
