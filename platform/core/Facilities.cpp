#include "platform/core/Facilities.h"

#include <algorithm>

namespace Engine {

void FacilityList::Add(FacilityOrder order, std::string name, Hooks hooks) {
    Entry entry{order, std::move(name), std::move(hooks)};
    const auto place =
        std::upper_bound(entries.begin(), entries.end(), entry, [](const Entry& a, const Entry& b) {
            return a.order != b.order ? a.order < b.order : a.name < b.name;
        });
    entries.insert(place, std::move(entry));
}

void FacilityList::InstallAll() {
    // By index: an install hook may register a facility (and so move the entries).
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].installed || !entries[i].hooks.install) {
            continue;
        }
        entries[i].installed = true;
        const std::function<void()> install = entries[i].hooks.install;
        install();
    }
}

void FacilityList::ResetAll() {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].hooks.reset) {
            const std::function<void()> reset = entries[i].hooks.reset;
            reset();
        }
    }
}

std::vector<std::string> FacilityList::Names() const {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const Entry& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

FacilityList& Facilities::List() {
    // Made on first use: registrations run from static initialisers in other files.
    static FacilityList list;
    return list;
}

}  // namespace Engine
