// What code asks of a template beyond building it: its root rotation, and whether it includes itself
// (so that building it cannot recurse without end).

#include "platform/data/Template.h"

#include <map>
#include <vector>

#include "platform/data/AssetDatabase.h"

namespace Engine {
namespace {

/// The templates a description tree names, in file order. Walks with its own stack: a tree may be deep.
std::vector<const Template*> IncludedBy(const Template& source) {
    std::vector<const Template*> included;
    std::vector<const Json*> pending{&source.Root()};
    while (!pending.empty()) {
        const Json& description = *pending.back();
        pending.pop_back();
        if (!description.is_object()) {
            continue;
        }
        if (const auto path = description.find("template"); path != description.end() && path->is_string()) {
            bool missing = false;
            // A missing or broken one is reported when the instance is built.
            const Asset* asset = AssetDatabase::LoadIfPresent(path->get<std::string>(), missing);
            if (const auto* found = dynamic_cast<const Template*>(asset)) {
                included.push_back(found);
            }
        }
        if (const auto children = description.find("children");
            children != description.end() && children->is_array()) {
            for (auto child = children->rbegin(); child != children->rend(); ++child) {
                pending.push_back(&*child);
            }
        }
    }
    return included;
}

/// A path of includes from `source` back to itself, searched depth-first with an explicit stack.
std::string FindCycle(const Template& source) {
    std::map<const Template*, const Template*> reachedFrom;  // each template seen, and who included it
    std::vector<const Template*> pending{&source};
    reachedFrom[&source] = nullptr;
    while (!pending.empty()) {
        const Template* current = pending.back();
        pending.pop_back();
        for (const Template* included : IncludedBy(*current)) {
            if (included == &source) {
                std::vector<const Template*> chain{&source};
                for (const Template* at = current; at != nullptr; at = reachedFrom[at]) {
                    chain.push_back(at);
                }
                std::string text;
                for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                    text += (text.empty() ? "" : " -> ") + (*it)->Path();
                }
                return text;
            }
            if (reachedFrom.emplace(included, current).second) {
                pending.push_back(included);
            }
        }
    }
    return "";
}

}  // namespace

const Quaternion& Template::RootRotation() const {
    if (!rootRotation) {
        Quaternion rotation = Quaternion::Identity();
        if (const auto found = root.find("rotation"); found != root.end()) {
            ReadContext context(Path() + ".json");
            const auto name = root.find("name");
            context.SetObjectPath(name != root.end() && name->is_string() ? name->get<std::string>()
                                                                          : "Object");
            context.PushField("rotation");
            ReadValue(*found, rotation, context);
        }
        rootRotation = rotation;
    }
    return *rootRotation;
}

const std::string& Template::IncludeCycle() const {
    if (!includeCycle) {
        includeCycle = FindCycle(*this);
    }
    return *includeCycle;
}

}  // namespace Engine
