#include "platform/input/InputScript.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

Vector2 ToPixels(Vector2 fraction) {
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    return Vector2{fraction.x * width, (1.0f - fraction.y) * height};
}

std::optional<int> FingerId(const Json& item) {
    const auto found = item.find("id");
    if (found == item.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }
    const auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

/// Reports one bad event in a fixed form: the source, the event's index in the file and the field.
void ReportEvent(std::string_view source, std::size_t index, std::string_view field,
                 std::string_view problem) {
    Log::Error(std::string(source) + ": event " + std::to_string(index) + ": field '" + std::string(field) +
               "' " + std::string(problem) + ", event skipped");
}

}  // namespace

std::optional<InputScript> InputScript::LoadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error(path.string() + ": cannot read the input file");
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path.string());
}

std::optional<InputScript> InputScript::Parse(std::string_view json, std::string_view sourceName) {
    const Json document = Json::parse(json.begin(), json.end(), nullptr, false);
    if (document.is_discarded()) {
        Log::Error(std::string(sourceName) + ": the input file is not valid JSON");
        return std::nullopt;
    }
    if (!document.is_array()) {
        Log::Error(std::string(sourceName) + ": the input file is not a JSON array of events");
        return std::nullopt;
    }

    struct Parsed {
        Event event;
        std::size_t fileIndex = 0;
    };
    std::vector<Parsed> parsed;
    for (std::size_t index = 0; index < document.size(); ++index) {
        const Json& item = document[index];
        if (!item.is_object()) {
            Log::Error(std::string(sourceName) + ": event " + std::to_string(index) +
                       " is not an object, event skipped");
            continue;
        }
        auto number = [&](const char* field) -> std::optional<double> {
            const auto found = item.find(field);
            if (found == item.end() || !found->is_number()) {
                ReportEvent(sourceName, index, field, "is missing or not a number");
                return std::nullopt;
            }
            return found->get<double>();
        };

        Event event;
        const std::optional<double> time = number("time");
        if (!time) {
            continue;
        }
        event.time = *time;

        const auto kindField = item.find("kind");
        if (kindField == item.end() || !kindField->is_string()) {
            ReportEvent(sourceName, index, "kind", "is missing or not a string");
            continue;
        }
        const std::string& kind = kindField->get_ref<const std::string&>();
        if (kind == "down") {
            event.kind = Kind::Down;
        } else if (kind == "move") {
            event.kind = Kind::Move;
        } else if (kind == "up") {
            event.kind = Kind::Up;
        } else if (kind == "key-down") {
            event.kind = Kind::KeyDown;
        } else if (kind == "key-up") {
            event.kind = Kind::KeyUp;
        } else {
            ReportEvent(sourceName, index, "kind", "has the unknown value \"" + kind + "\"");
            continue;
        }

        if (event.kind == Kind::KeyDown || event.kind == Kind::KeyUp) {
            const auto keyField = item.find("key");
            if (keyField == item.end() || !keyField->is_string()) {
                ReportEvent(sourceName, index, "key", "is missing or not a string");
                continue;
            }
            const std::string& name = keyField->get_ref<const std::string&>();
            const std::optional<KeyCode> key = KeyFromName(name);
            if (!key) {
                ReportEvent(sourceName, index, "key", "names the unknown key \"" + name + "\"");
                continue;
            }
            event.key = *key;
        } else {
            const std::optional<int> id = FingerId(item);
            if (!id) {
                ReportEvent(sourceName, index, "id", "is missing or not an int");
                continue;
            }
            event.id = *id;
            // An up may leave out the position: the finger lifts where it is.
            const bool wantsPosition = event.kind != Kind::Up || item.contains("x") || item.contains("y");
            if (wantsPosition) {
                const std::optional<double> x = number("x");
                if (!x) {
                    continue;
                }
                const std::optional<double> y = number("y");
                if (!y) {
                    continue;
                }
                event.hasPosition = true;
                event.fraction = Vector2{static_cast<float>(*x), static_cast<float>(*y)};
            }
        }
        parsed.push_back(Parsed{event, index});
    }

    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const Parsed& a, const Parsed& b) { return a.event.time < b.event.time; });

    // Check each finger's story in time order and link every event to the one it glides towards.
    InputScript script;
    std::map<int, std::size_t> lastOfFinger;
    for (const Parsed& entry : parsed) {
        const Event& event = entry.event;
        const bool fingerEvent =
            event.kind == Kind::Down || event.kind == Kind::Move || event.kind == Kind::Up;
        if (fingerEvent) {
            const auto last = lastOfFinger.find(event.id);
            const bool isDown = last != lastOfFinger.end();
            if (event.kind == Kind::Down && isDown) {
                ReportEvent(sourceName, entry.fileIndex, "id",
                            "names finger " + std::to_string(event.id) + " that is already down");
                continue;
            }
            if (event.kind != Kind::Down && !isDown) {
                ReportEvent(sourceName, entry.fileIndex, "id",
                            "names finger " + std::to_string(event.id) + " that is not down");
                continue;
            }
            const std::size_t here = script.events.size();
            if (isDown && event.hasPosition) {
                script.events[last->second].next = here;
            }
            if (event.kind == Kind::Up) {
                lastOfFinger.erase(last);
            } else {
                lastOfFinger[event.id] = here;
            }
        }
        script.events.push_back(event);
    }
    return script;
}

void InputScript::Feed(const Event& event) {
    switch (event.kind) {
        case Kind::Down:
            Input::FingerDown(event.id, ToPixels(event.fraction));
            break;
        case Kind::Move:
            Input::FingerMove(event.id, ToPixels(event.fraction));
            break;
        case Kind::Up:
            if (event.hasPosition) {
                Input::FingerMove(event.id, ToPixels(event.fraction));
            }
            Input::FingerUp(event.id);
            break;
        case Kind::KeyDown:
            Input::KeyDown(event.key);
            break;
        case Kind::KeyUp:
            Input::KeyUp(event.key);
            break;
    }
}

void InputScript::Apply(double gameTime) {
    for (; cursor < events.size() && events[cursor].time <= gameTime; ++cursor) {
        const Event& event = events[cursor];
        Feed(event);
        if (event.kind == Kind::Down || event.kind == Kind::Move) {
            fingersDown[event.id] = cursor;
        } else if (event.kind == Kind::Up) {
            fingersDown.erase(event.id);
        }
    }
    for (const auto& [id, lastIndex] : fingersDown) {
        const Event& from = events[lastIndex];
        if (!from.next) {
            continue;
        }
        // The target has not been fed, so it lies strictly later than `from` and the span is positive.
        const Event& to = events[*from.next];
        const auto t = static_cast<float>((gameTime - from.time) / (to.time - from.time));
        Input::FingerMove(id, ToPixels(Vector2::Lerp(from.fraction, to.fraction, t)));
    }
}

bool InputScript::Finished() const {
    return cursor == events.size();
}

}  // namespace Engine
