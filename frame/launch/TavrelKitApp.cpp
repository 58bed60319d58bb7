/*
 * Starts the SDK from a launch hook with an application key read from a JSON file. A missing file,
 * text that does not parse, and an absent, non-string or empty key end alike: one error line and
 * an empty key.
 */
#include "frame/launch/TavrelKitApp.h"

#include <optional>

#include "platform/core/LaunchHooks.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Json.h"
#include "platform/data/JsonParse.h"
#include "platform/sdk/TavrelKit.h"
#include "platform/storage/Files.h"

namespace MainProject {

TOWNHOLD_LAUNCH_HOOK(TavrelKitApp::init);

std::string TavrelKitApp::ReadAppKey() {
    const std::optional<std::string> text =
        Engine::Files::ReadText(Engine::Content::Root() / APP_SETTINGS_FILE);
    const Engine::ParsedJson parsed = text ? Engine::ParseJson(*text) : Engine::ParsedJson{};
    // A discarded value is not an object, so the checks below cover unreadable text too.
    const Engine::Json settings = parsed ? *parsed : Engine::Json(Engine::Json::value_t::discarded);
    const auto key = settings.is_object() ? settings.find("appKey") : settings.end();
    // The type is tested before the text is taken, because get throws on a value that is not a
    // string.
    if (!settings.is_object() || key == settings.end() || !key->is_string() ||
        key->get<std::string>().empty()) {
        Engine::Log::Error(std::string("TavrelKitApp: ") + APP_SETTINGS_FILE + " gives no appKey");
        return "";
    }
    return key->get<std::string>();
}

void TavrelKitApp::init() {
    // Without a key the SDK still starts: the first scene waits for it without a limit.
    Engine::TavrelKitConfig config;
    config.appKey = ReadAppKey();
    Engine::TavrelKit::init(config);
}

}  // namespace MainProject
