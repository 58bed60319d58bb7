/*
 * Turns a JSON array of input events into a time-ordered list and feeds it to `Input` as the clock
 * advances. `LoadFile` reads the bytes and hands them to `Parse`, which first checks each event
 * alone, then sorts by time and follows each finger through the list, linking its events by index.
 * `Apply` depends on both results: the order lets a single cursor walk the list, and the links say
 * where a held finger is heading. The cursor and the map of held fingers carry over from call to
 * call and events are not fed twice, so the clock must not run backwards.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/data/FieldReader.h"
#include "platform/data/JsonParse.h"

namespace Engine {
namespace {

constexpr EnumName<InputEventKind> KIND_NAMES[] = {
    {InputEventKind::Down, "down"},        {InputEventKind::Move, "move"},    {InputEventKind::Up, "up"},
    {InputEventKind::KeyDown, "key-down"}, {InputEventKind::KeyUp, "key-up"},
};

// In double, from fractions kept in double, so a recorded whole pixel comes back exactly and a recorded
// run replays its fingers to the bit.
Vector2 ToPixels(double x, double y) {
    // File positions count y down from the top while pixels here count it up from the bottom,
    // hence the flip: on a screen 1000 high, y 0.2 becomes 800. Narrowing to float comes last,
    // after the multiplication.
    return Vector2{static_cast<float>(x * Screen::Width()), static_cast<float>((1.0 - y) * Screen::Height())};
}

/// A key as input files name it ("space", "f3", "a").
struct KeyName {
    KeyCode key = KeyCode::None;

    static bool ReadFrom(const Json& json, KeyName& out, ReadContext& context) {
        if (!json.is_string()) {
            context.Error("expected a key name, found " + DataDetail::TypeNameOf(json));
            return false;
        }
        const std::optional<KeyCode> key = KeyFromName(json.get_ref<const std::string&>());
        if (!key) {
            context.Error("names the unknown key " + json.dump());
            return false;
        }
        out.key = *key;
        return true;
    }
};

/// One event as the file gives it; which fields it needs depends on its kind.
struct EventRecord {
    // Optional, so that a field left out can be told from a real zero: time 0, id 0 and x 0 are
    // all valid.
    std::optional<double> time;
    std::optional<InputEventKind> kind;
    std::optional<int> id;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<KeyName> key;

    template <class V>
    void VisitFields(V& visit) {
        visit("time", time);
        visit("kind", kind);
        visit("id", id);
        visit("x", x);
        visit("y", y);
        visit("key", key);
    }
};

/// Reads a file or pipe up to `limit` bytes; nothing when it cannot be read or holds more.
std::optional<std::string> ReadBounded(const std::filesystem::path& path, std::size_t limit, bool& tooLarge) {
    // Tells the two empty results apart for the caller: true means over the limit, false means the
    // file could not be opened.
    tooLarge = false;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    // The last, short read fails but still delivers bytes, so `gcount` has to be asked too. A file
    // of 70000 bytes gives 65536, then a failed read with 4464, then 0, which ends the loop. The
    // size is not needed in advance, which is what lets a pipe work.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
        // Checked after every chunk, so an endless pipe stops at most one buffer past the limit.
        // Exactly `limit` bytes still pass.
        if (text.size() > limit) {
            tooLarge = true;
            return std::nullopt;
        }
    }
    return text;
}

}  // namespace

// Only the argument's type matters, to pick this overload; its value is not looked at.
std::span<const EnumName<InputEventKind>> EnumNamesOf(InputEventKind) {
    return KIND_NAMES;
}

std::optional<InputScript> InputScript::LoadFile(const std::filesystem::path& path) {
    bool tooLarge = false;
    const std::optional<std::string> text = ReadBounded(path, MAX_FILE_BYTES, tooLarge);
    // Has to be tested before `text`, which is empty in this case as well and would be reported as
    // unreadable.
    if (tooLarge) {
        Log::Error(path.string() + ": the input file is larger than " + std::to_string(MAX_FILE_BYTES >> 20) +
                   " MB, it is not played");
        return std::nullopt;
    }
    if (!text) {
        Log::Error(path.string() + ": cannot read the input file");
        return std::nullopt;
    }
    return Parse(*text, path.string());
}

std::optional<InputScript> InputScript::Parse(std::string_view json, std::string_view sourceName) {
    const ParsedJson document = ParseJson(json);
    if (!document) {
        Log::Error(std::string(sourceName) + ": the input file is " +
                   (document.tooDeep ? document.error : "not valid JSON"));
        return std::nullopt;
    }
    if (!document->is_array()) {
        Log::Error(std::string(sourceName) + ": the input file is not a JSON array of events");
        return std::nullopt;
    }

    // The sort moves events away from their place in the file, so each keeps its index there for
    // the error lines of the second pass.
    struct Parsed {
        Event event;
        std::size_t fileIndex = 0;
    };
    std::vector<Parsed> parsed;
    parsed.reserve(document->size());
    ReadContext context{std::string(sourceName)};
    context.SetConsequence("; the event is skipped");
    for (std::size_t index = 0; index < document->size(); ++index) {
        const Json& item = (*document)[index];
        context.SetObjectPath("event " + std::to_string(index));
        if (!item.is_object()) {
            context.Error("expected an object, found " + DataDetail::TypeNameOf(item));
            continue;
        }
        // Keys the game does not know are left alone, as recorders may note more than it plays.
        EventRecord record;
        // Comparing the count before and after reading limits the damage of a bad field to its own
        // event; earlier errors do not drop later events.
        const int errorsBefore = context.ErrorCount();
        JsonFieldReader reader(item, context);
        record.VisitFields(reader);
        if (context.ErrorCount() != errorsBefore) {
            continue;
        }
        // The field is pushed only while its error is written, so the path is right again for the
        // next one. The callers join these checks with `||`, so an event reports just its first
        // missing field.
        auto require = [&](bool present, const char* field) {
            if (!present) {
                context.PushField(field);
                context.Error("missing");
                context.PopField();
            }
            return present;
        };
        if (!require(record.time.has_value(), "time") || !require(record.kind.has_value(), "kind")) {
            continue;
        }
        Event event;
        event.time = *record.time;
        event.kind = *record.kind;
        if (event.kind == Kind::KeyDown || event.kind == Kind::KeyUp) {
            if (!require(record.key.has_value(), "key")) {
                continue;
            }
            event.key = record.key->key;
        } else {
            if (!require(record.id.has_value(), "id")) {
                continue;
            }
            event.id = *record.id;
            // An up may leave out the position: the finger lifts where it is.
            if (event.kind != Kind::Up || record.x || record.y) {
                // An up with only one of x and y lands here too and is dropped as incomplete, not
                // lifted in place.
                if (!require(record.x.has_value(), "x") || !require(record.y.has_value(), "y")) {
                    continue;
                }
                event.hasPosition = true;
                event.x = *record.x;
                event.y = *record.y;
            }
        }
        parsed.push_back(Parsed{event, index});
    }

    // Stable, so events with equal times keep their file order. A tap whose down and up are both
    // at 2.0 could otherwise have its up first, which would be refused as a finger that is not
    // down.
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const Parsed& a, const Parsed& b) { return a.event.time < b.event.time; });

    // Check each finger's story in time order and link every event to the one it glides towards.
    InputScript script;
    script.events.reserve(parsed.size());
    // Holds only fingers that are down, each with the index of its latest accepted event, so its
    // size is also the number of fingers held.
    std::map<int, std::size_t> lastOfFinger;
    std::set<int> ignoredFingers;  // put down past the finger limit, with the rest of their story
    std::size_t ignoredDowns = 0;
    std::size_t firstIgnored = 0;
    for (const Parsed& entry : parsed) {
        const Event& event = entry.event;
        const bool fingerEvent =
            event.kind == Kind::Down || event.kind == Kind::Move || event.kind == Kind::Up;
        if (fingerEvent) {
            context.SetObjectPath("event " + std::to_string(entry.fileIndex));
            context.PushField("id");
            const auto last = lastOfFinger.find(event.id);
            const bool isDown = last != lastOfFinger.end();
            const bool ignored = ignoredFingers.contains(event.id);
            if (event.kind == Kind::Down && (isDown || ignored)) {
                context.Error("names finger " + std::to_string(event.id) + " that is already down");
            } else if (event.kind == Kind::Down && lastOfFinger.size() >= Input::MAX_FINGERS) {
                // Remembering the id lets the finger's later moves and its up be dropped quietly
                // instead of each being reported as not down.
                ignoredFingers.insert(event.id);
                firstIgnored = ignoredDowns++ == 0 ? entry.fileIndex : firstIgnored;
            } else if (event.kind != Kind::Down && ignored) {
                if (event.kind == Kind::Up) {
                    // From here on the id may be put down again and is judged afresh against the
                    // limit.
                    ignoredFingers.erase(event.id);
                }
            } else if (event.kind != Kind::Down && !isDown) {
                context.Error("names finger " + std::to_string(event.id) + " that is not down");
            } else {
                // The index this event gets from the `push_back` below, so it must be taken before
                // that call.
                const std::size_t here = script.events.size();
                // An up without a position is no glide target. For a down at index 0, a move at 3
                // and a bare up at 5, event 0 links to 3 and event 3 links to nothing, so the
                // finger rests until it lifts.
                if (isDown && event.hasPosition) {
                    script.events[last->second].next = here;
                }
                if (event.kind == Kind::Up) {
                    lastOfFinger.erase(last);
                } else {
                    lastOfFinger[event.id] = here;
                }
                script.events.push_back(event);
            }
            context.PopField();
            continue;
        }
        script.events.push_back(event);
    }
    if (ignoredDowns > 0) {
        Log::Error(std::string(sourceName) + ": " + std::to_string(ignoredDowns) +
                   " fingers put down while " + std::to_string(Input::MAX_FINGERS) +
                   " were held are ignored, the first at event " + std::to_string(firstIgnored));
    }
    return script;
}

void InputScript::Feed(const Event& event) {
    switch (event.kind) {
        case Kind::Down:
            Input::FingerDown(event.id, ToPixels(event.x, event.y));
            break;
        case Kind::Move:
            Input::FingerMove(event.id, ToPixels(event.x, event.y));
            break;
        case Kind::Up:
            if (event.hasPosition) {
                // The move must come before the lift, so that the finger goes up at the position
                // given.
                Input::FingerMove(event.id, ToPixels(event.x, event.y));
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
    // Feeds all events that are due, in order, so a down and an up that fall between two frames
    // both arrive in one call.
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
        // After its last event with a position, a finger stays where that event put it.
        if (!from.next) {
            continue;
        }
        // The target has not been fed, so it lies strictly later than `from` and the span is positive.
        const Event& to = events[*from.next];
        // Runs from 0 up to, but not including, 1. From x 0.2 at 1.0 s to x 0.8 at 3.0 s, a clock
        // of 1.5 gives t = 0.25 and x = 0.35.
        const double t = (gameTime - from.time) / (to.time - from.time);
        Input::FingerMove(id, ToPixels(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
}

bool InputScript::Finished() const {
    // No glide can be left at this point, as its target would be an event not yet fed. An empty
    // script is finished at once.
    return cursor == events.size();
}

}  // namespace Engine
