#pragma once

#include <filesystem>

namespace Engine {

/// The folder that holds the player's own data: settings, saves, the analytics log.
/// `--data-dir` sets it; otherwise `$XDG_DATA_HOME/townhold`, else `$HOME/.local/share/townhold`.
/// Main thread only.
class PersistentData {
public:
    /// The folder, created with its parents on first use after each change. If it cannot be
    /// created, one error line is written and the path is returned all the same.
    static const std::filesystem::path& Path();

    /// A relative path is taken from the working directory now, so a later chdir does not move it.
    /// An empty path goes back to the default folder.
    static void SetPath(std::filesystem::path path);
};

}  // namespace Engine
