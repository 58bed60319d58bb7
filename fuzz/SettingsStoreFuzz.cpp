// Feeds each input to the settings store as the text of its file. Whatever it accepts must come
// back unchanged through the text the store writes, or the next start would lose the player's data.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Engine::SettingsStore;
    static const bool ready = [] {
        Engine::Log::SetEchoToStderr(false);
        // Nothing here touches the disk; the folder only keeps the store off the real one.
        Engine::PersistentData::SetPath(std::filesystem::temp_directory_path() /
                                        ("townhold-fuzz-settings-" + std::to_string(::getpid())));
        return true;
    }();
    (void)ready;

    const std::string text(reinterpret_cast<const char*>(data), size);
    if (SettingsStore::LoadFromText(text).empty()) {
        const std::vector<std::string> keys = SettingsStore::KeysStartingWith("");
        const std::string written = SettingsStore::ToText();
        if (!SettingsStore::LoadFromText(written).empty() || SettingsStore::KeysStartingWith("") != keys ||
            SettingsStore::ToText() != written) {
            std::abort();  // the store would not read back what it wrote
        }
    }
    Engine::Log::ClearCapture();
    return 0;
}
