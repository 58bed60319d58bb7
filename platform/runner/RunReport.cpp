/*
 * Collects what the game wants reported about a run and turns it into one JSON document with a
 * hash of the world. Game code registers producers and hash contributors beforehand; they sit in
 * one static ReportState and run only when Build or WorldHash is called. Build hashes the world
 * first, then runs whole sections, then single entries inside them, and reads the captured errors
 * last. Write serialises that result to a file.
 */
#include "platform/runner/RunReport.h"

#include <bit>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/Files.h"

namespace Engine {
namespace {

constexpr uint64_t FNV_PRIME = 0x100000001b3ull;

// The maps keep their keys sorted, so producers run in key order whatever the order of
// registration, and registering a key again replaces its producer. Contributors are a plain list
// instead: their order changes the hash, and adding one twice feeds it twice.
struct ReportState {
    std::map<std::string, std::function<Json()>> sections;
    std::map<std::pair<std::string, std::string>, std::function<Json()>> sectionEntries;
    std::vector<std::function<void(WorldHasher&)>> hashContributors;
};

ReportState& State() {
    static ReportState state;
    return state;
}

// "player" and "currencies" are absent on purpose of the check: their initial values in Build are
// placeholders that a section may replace.
bool IsEngineKey(std::string_view key) {
    return key == "frames" || key == "gameSeconds" || key == "activeScene" || key == "errors" ||
           key == "worldHash";
}

// Hashes the parent before its children, in child order, so reordering siblings changes the
// result. Name and position are all that enters: a change of rotation or scale alone goes
// unnoticed unless a contributor adds it.
void HashObject(const SceneObject& object, WorldHasher& hasher) {
    if (!object.IsActiveInHierarchy()) {
        return;  // and so is every descendant
    }
    hasher.AddString(object.Name());
    hasher.AddVector3(object.GetTransform().Position());
    for (const Transform* child : object.GetTransform().Children()) {
        HashObject(child->GetObject(), hasher);
    }
}

}  // namespace

void WorldHasher::AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        // XOR before multiply is what makes this the 1a variant; swapping the two lines would
        // change every hash. The product wraps modulo 2^64, which is well defined for unsigned
        // numbers.
        hash ^= bytes[i];
        hash *= FNV_PRIME;
    }
}

void WorldHasher::AddString(std::string_view text) {
    AddUInt(text.size());
    AddBytes(text.data(), text.size());
}

void WorldHasher::AddUInt(uint64_t value) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) {
        // Shifting instead of copying memory puts the low byte first on any machine: 0x0102 is fed
        // as 02 01 followed by six zero bytes.
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
    AddBytes(bytes, sizeof bytes);
}

void WorldHasher::AddFloat(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
    AddBytes(bytes, sizeof bytes);
}

void WorldHasher::AddVector3(Vector3 value) {
    AddFloat(value.x);
    AddFloat(value.y);
    AddFloat(value.z);
}

std::string WorldHasher::ToHex(uint64_t value) {
    // Sixteen digits and the terminating zero; leading zeros are kept, so 255 becomes
    // "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

void RunReport::SetSection(std::string key, std::function<Json()> producer) {
    if (IsEngineKey(key)) {
        Log::Error("[RunReport] The section '" + key + "' belongs to the engine and cannot be replaced");
        return;
    }
    State().sections[std::move(key)] = std::move(producer);
}

void RunReport::SetSectionEntry(std::string section, std::string key, std::function<Json()> producer) {
    if (IsEngineKey(section)) {
        Log::Error("[RunReport] The section '" + section + "' belongs to the engine and cannot be replaced");
        return;
    }
    State().sectionEntries[{std::move(section), std::move(key)}] = std::move(producer);
}

void RunReport::AddHashContributor(std::function<void(WorldHasher&)> contributor) {
    State().hashContributors.push_back(std::move(contributor));
}

uint64_t RunReport::WorldHash() {
    WorldHasher hasher;
    for (const Scene* scene : SceneManager::LoadedScenes()) {
        for (const SceneObject* root : scene->RootObjects()) {
            HashObject(*root, hasher);
        }
    }
    // A contributor must not register another one while it runs, since growing the vector would
    // invalidate this loop.
    for (const auto& contributor : State().hashContributors) {
        contributor(hasher);
    }
    return hasher.Value();
}

Json RunReport::Build(uint64_t frames) {
    Json report = Json::object();
    report["frames"] = frames;
    report["gameSeconds"] = Time::GameTimeExact();
    report["activeScene"] = SceneManager::ActiveSceneName();
    report["player"] = nullptr;
    report["currencies"] = Json::object();
    // Taken before any producer runs, so a producer that changes the world does not alter the
    // reported hash.
    report["worldHash"] = WorldHasher::ToHex(WorldHash());
    for (const auto& [key, producer] : State().sections) {
        report[key] = producer();
    }
    for (const auto& [where, producer] : State().sectionEntries) {
        // Indexing creates a missing key as null, which the next check turns into an object.
        // Entries for "player" therefore work without a section producer.
        Json& section = report[where.first];
        if (section.is_null()) {
            section = Json::object();
        }
        if (!section.is_object()) {
            Log::Error("[RunReport] The section '" + where.first + "' is no object; '" + where.second +
                       "' is left out");
            // The entry's producer is not called in this case.
            continue;
        }
        section[where.second] = producer();
    }
    // Last, so lines the sections wrote while being built are in it too.
    report["errors"] = Log::Captured();
    return report;
}

bool RunReport::Write(const std::filesystem::path& path, uint64_t frames) {
    // Error lines quote file names and file bytes as they are; bytes that are not UTF-8 are replaced so
    // the report is always written.
    return Files::WriteText(path, Build(frames).dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

void RunReport::ResetForTests() {
    State().sections.clear();
    State().sectionEntries.clear();
    State().hashContributors.clear();
}

}  // namespace Engine
