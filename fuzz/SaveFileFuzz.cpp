// Feeds each input to a save channel as the bytes of its file. Whatever the load leaves in memory is
// what the next autosave writes: that file must load again to the same records and write the same
// bytes, or a damaged save would keep changing under the player.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "economy/saves/format/SaveFileData.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using MainProject::SaveFileData;
    static const bool ready = [] {
        Engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)ready;

    SaveFileData first(true, false, false, false);
    first.LoadFromStream({data, size}, "fuzz.dat");
    const std::vector<uint8_t> written = first.WriteSaveData();

    SaveFileData second(true, false, false, false);
    if (!second.LoadFromStream(written, "written.dat") || !(second == first) ||
        second.WriteSaveData() != written) {
        std::abort();  // the channel would not read back what it wrote
    }
    Engine::Log::ClearCapture();
    return 0;
}
