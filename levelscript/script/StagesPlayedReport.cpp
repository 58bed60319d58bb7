#include "levelscript/script/StagesPlayedReport.h"

#include <string_view>

#include "platform/core/LaunchHooks.h"
#include "platform/runner/RunReport.h"
#include "platform/sdk/TavrelKit.h"

namespace MainProject {
namespace {

// The name in a call "PREFIX NAME NUMBER [SCORE]": what lies between the prefix and the first space
// after it; empty when the call is of another kind. Names are authored without spaces.
std::string_view NameAfter(std::string_view call, std::string_view prefix) {
    if (!call.starts_with(prefix)) {
        return {};
    }
    call.remove_prefix(prefix.size());
    return call.substr(0, call.find(' '));
}

void AddStagesPlayedReport() {
    Engine::RunReport::SetSection("stagesPlayed",
                                  [] { return StagesPlayedSection(Engine::TavrelKitStandIn::Calls()); });
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddStagesPlayedReport);

Engine::Json StagesPlayedSection(const std::vector<std::string>& calls) {
    Engine::Json levels = Engine::Json::array();
    for (const std::string& call : calls) {
        if (const std::string_view level = NameAfter(call, "trackLevelStarted "); !level.empty()) {
            levels.push_back({{"level", std::string(level)},
                              {"started", Engine::Json::array()},
                              {"completed", Engine::Json::array()}});
            continue;
        }
        if (levels.empty()) {
            continue;
        }
        if (const std::string_view stage = NameAfter(call, "trackLevelStageStarted "); !stage.empty()) {
            levels.back()["started"].push_back(std::string(stage));
        } else if (const std::string_view done = NameAfter(call, "trackLevelStageCompleted ");
                   !done.empty()) {
            levels.back()["completed"].push_back(std::string(done));
        }
    }
    return levels;
}

}  // namespace MainProject
