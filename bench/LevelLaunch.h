#pragma once

#include <filesystem>
#include <string>

namespace Benchmarks {

/// The game started with `--level NAME` on a player data folder of its own, one `frame` at a time until
/// that level is the active scene, for at most `maxFrames` frames. False when it never got there.
bool LaunchLevel(const std::string& name, const std::filesystem::path& data, double frame, int maxFrames);

/// Drops the launched level, the engine state the launch set and the player data folder.
void CloseLevel(const std::filesystem::path& data);

}  // namespace Benchmarks
