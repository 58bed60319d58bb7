#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/math/Vector3.h"
#include "platform/data/Json.h"

namespace Engine {

/// FNV-1a 64-bit over a stream of values, each fed in a fixed little-endian form so the same world
/// hashes the same on every machine.
class WorldHasher {
public:
    void AddBytes(const void* data, size_t size);
    /// Length first, so "ab" + "c" and "a" + "bc" differ.
    void AddString(std::string_view text);
    void AddUInt(uint64_t value);
    void AddInt(int64_t value) { AddUInt(static_cast<uint64_t>(value)); }
    /// The exact bits: -0 and 0 differ, as do NaNs of different payloads.
    void AddFloat(float value);
    void AddVector3(Vector3 value);

    uint64_t Value() const { return hash; }
    /// Sixteen lower-case hex digits.
    std::string Hex() const { return ToHex(hash); }
    static std::string ToHex(uint64_t value);

private:
    uint64_t hash = 0xcbf29ce484222325ull;
};

/// The JSON summary of a run that `--report FILE` asks for. Game code adds its own sections and its
/// own state to the world hash; the report calls them once, when it is built.
class RunReport {
public:
    /// Adds or replaces the section under `key`, "player" and "currencies" included (they start as
    /// null and {}). The engine's own keys (frames, gameSeconds, activeScene, errors, worldHash) are
    /// refused with an error line.
    static void SetSection(std::string key, std::function<Json()> producer);
    /// Adds or replaces one key of the object section `section`, so several parts of the game fill one
    /// section: the key is set after the section's own producer ran (a missing or null section becomes
    /// an object; a section that is no object keeps its value, with an error line).
    static void SetSectionEntry(std::string section, std::string key, std::function<Json()> producer);
    static void AddHashContributor(std::function<void(WorldHasher&)> contributor);

    /// Every active object of the loaded scenes (scenes in order, roots in order, depth-first): its
    /// name and world position; then the contributors, in the order they were added.
    static uint64_t WorldHash();

    /// frames, gameSeconds, activeScene, errors (every error line so far), player, currencies,
    /// worldHash, and the game's sections.
    static Json Build(uint64_t frames);
    /// Writes `Build` to the file atomically; false, with an error line, when it cannot.
    static bool Write(const std::filesystem::path& path, uint64_t frames);

    static void ResetForTests();
};

}  // namespace Engine
