/*
 * Adds a "saves" section to the run report. A launch hook registers the builder function, which
 * lists the current service's channels in their order with mask, loaded file, record count and
 * write count. Without a service the list is there but empty.
 */
#include "economy/saves/SavesReport.h"

#include "economy/saves/SavesController.h"
#include "platform/core/LaunchHooks.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

void AddSavesSection() {
    Engine::RunReport::SetSection("saves", &SavesReportSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddSavesSection);

Engine::Json SavesReportSection() {
    Engine::Json channels = Engine::Json::array();
    if (const SavesController* service = SavesController::Current()) {
        for (const GameSaveData& channel : service->SaveDatas()) {
            Engine::Json entry = Engine::Json::object();
            entry["mask"] = channel.Mask();
            // A channel that no file was read into gets an empty value, so the key is present in
            // every entry.
            entry["loaded"] =
                channel.LoadedFileName() ? Engine::Json(*channel.LoadedFileName()) : Engine::Json();
            entry["records"] = channel.RecordCount();
            entry["writes"] = channel.Writes();
            channels.push_back(std::move(entry));
        }
    }
    Engine::Json section = Engine::Json::object();
    section["channels"] = std::move(channels);
    return section;
}

}  // namespace MainProject
