#include "platform/core/Facilities.h"

#include <vector>

namespace Engine {
namespace {

struct Entry {
    std::string name;
    Facilities::Hooks hooks;
    bool installed = false;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void Facilities::Add(std::string name, Hooks hooks) { Entries().push_back(Entry{std::move(name), std::move(hooks)}); }

void Facilities::InstallAll() {
    for (Entry& entry : Entries()) {
        if (!entry.installed && entry.hooks.install) {
            entry.installed = true;
            entry.hooks.install();
        }
    }
}

void Facilities::ResetAll() {
    for (Entry& entry : Entries()) {
        if (entry.hooks.reset) {
            entry.hooks.reset();
        }
    }
}

}  // namespace Engine
