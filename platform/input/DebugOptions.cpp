#include "platform/input/DebugOptions.h"

#include <functional>
#include <map>
#include <string>

namespace Engine {
namespace {

std::map<std::string, int, std::less<>>& Options() {
    static std::map<std::string, int, std::less<>> options;
    return options;
}

}  // namespace

int DebugOptions::GetOption(std::string_view name, int defaultValue) {
    const auto& options = Options();
    const auto found = options.find(name);
    return found == options.end() ? defaultValue : found->second;
}

void DebugOptions::SetOption(std::string_view name, int value) {
    auto& options = Options();
    const auto found = options.find(name);
    if (found == options.end()) {
        options.emplace(std::string(name), value);
    } else {
        found->second = value;
    }
}

void DebugOptions::Clear() {
    Options().clear();
}

}  // namespace Engine
