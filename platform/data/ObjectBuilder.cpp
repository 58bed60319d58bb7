/*
 * Turns JSON descriptions into scene objects by walking each tree from parent to children,
 * reporting bad parts through the read context and carrying on. A description with a template is
 * built by a second builder with its own context and id map, then changed by the instance's own
 * keys; both builders draw on one object budget. Ids are collected as objects are finished, and
 * references wait until Finish runs, so a field may name an object that comes later in the file.
 * The context points at the builder's id map, so Finish must be called while the builder is alive.
 */
#include "platform/data/ObjectBuilder.h"

#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldReader.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {
namespace {

// The full set of keys an object description may hold. Another key is reported but doesn't stop
// the build, so a newly supported key has to be added here or each use of it logs an error.
bool IsObjectKey(const std::string& key) {
    static const char* const KEYS[] = {"name",  "id",         "active",   "layer",    "position", "rotation",
                                       "scale", "components", "children", "template", "overrides"};
    for (const char* known : KEYS) {
        if (key == known) {
            return true;
        }
    }
    return false;
}

// Gives a name for paths and placeholders without logging: a missing name or one that isn't a
// string yields the fallback.
std::string NameIn(const Json& description, const std::string& fallback) {
    const auto name = description.find("name");
    return name != description.end() && name->is_string() ? name->get<std::string>() : fallback;
}

/// Reads one optional key of an object description straight into a value.
template <class T>
void ReadKey(const Json& description, const char* key, T& value, ReadContext& context) {
    const auto found = description.find(key);
    // An absent key leaves the value untouched, so callers load it with the default or the current
    // setting first.
    if (found == description.end()) {
        return;
    }
    context.PushField(key);
    ReadValue(*found, value, context);
    context.PopField();
}

}  // namespace

// The outermost builder counts against its own budget. Its id map replaces any map the context
// held before.
ObjectBuilder::ObjectBuilder(Scene& scene, ReadContext& context)
    : scene(scene), context(context), budget(ownBudget) {
    context.SetObjectIds(&ids);
}

// Used for a template inside a build: the ids are separate but the budget is the caller's, so
// nesting templates can't multiply the number of objects allowed.
ObjectBuilder::ObjectBuilder(Scene& scene, ReadContext& context, Budget& budget)
    : scene(scene), context(context), budget(budget) {
    context.SetObjectIds(&ids);
}

bool ObjectBuilder::Admit() {
    if (budget.left > 0) {
        --budget.left;
        return true;
    }
    // The flag sits in the shared budget, so the error appears once even when several nested
    // builders run out.
    if (!budget.reported) {
        budget.reported = true;
        context.Error("more than " + std::to_string(MAX_OBJECTS_PER_BUILD) +
                      " objects in one build; the rest are not built");
    }
    return false;
}

void ObjectBuilder::BuildChildren(const Json& children, SceneObject& object) {
    for (const Json& child : children) {
        // The first refusal ends this list, since the remaining siblings would be refused too.
        if (!Admit()) {
            return;
        }
        Build(child, &object.GetTransform());
    }
}

// Doesn't charge the budget itself: BuildChildren calls Admit before each child, and whoever
// builds roots does the same. Recursion runs through BuildChildren and, for templates, through the
// nested builder.
SceneObject& ObjectBuilder::Build(const Json& description, Transform* parent) {
    // The path holds the direct parent's name and this object's own, not the whole chain: a Hand
    // under Body under Guard is reported as "Body/Hand".
    const std::string parentPath = parent != nullptr ? parent->GetObject().Name() + "/" : "";
    if (!description.is_object()) {
        context.SetObjectPath(parentPath);
        context.Error("expected an object description, found " + DataDetail::TypeNameOf(description));
        return parent != nullptr ? SceneObject::Create("(broken)", parent)
                                 : SceneObject::CreateInScene(scene, "(broken)");
    }
    const std::string path = parentPath + NameIn(description, "Object");
    context.SetObjectPath(path);
    for (auto it = description.begin(); it != description.end(); ++it) {
        if (!IsObjectKey(it.key())) {
            context.Error("unknown key '" + it.key() + "'");
        }
    }
    SceneObject& object = description.contains("template") ? BuildInstance(description, parent, path)
                                                           : BuildPlain(description, parent, path);
    // Registration comes after the children are built, which is early enough because references
    // are looked up only in Finish.
    Register(description, object);
    return object;
}

SceneObject& ObjectBuilder::BuildPlain(const Json& description, Transform* parent, const std::string& path) {
    std::string name = "Object";
    ReadKey(description, "name", name, context);
    SceneObject& object =
        parent != nullptr ? SceneObject::Create(name, parent) : SceneObject::CreateInScene(scene, name);
    // Pose and components come before the children, so a child is always created under a parent
    // that already has both.
    ApplyPose(description, object);
    if (const auto components = description.find("components"); components != description.end()) {
        AddComponents(*components, object, path);
    }
    if (const auto children = description.find("children"); children != description.end()) {
        if (!children->is_array()) {
            context.SetObjectPath(path);
            context.Error("\"children\" must be an array");
        } else {
            BuildChildren(*children, object);
        }
    }
    return object;
}

SceneObject& ObjectBuilder::BuildInstance(const Json& description, Transform* parent,
                                          const std::string& path) {
    const Template* source = nullptr;
    ReadKey(description, "template", source, context);
    // This check must come before the nested build, which would otherwise recurse without end. The
    // placeholder returns early, so none of the instance's pose, components, overrides or children
    // are applied to it.
    if (source != nullptr && !source->IncludeCycle().empty()) {
        context.SetObjectPath(path);
        context.Error("the template includes itself (" + source->IncludeCycle() +
                      "); nothing is built for it");
        return parent != nullptr ? SceneObject::Create(NameIn(description, "Object"), parent)
                                 : SceneObject::CreateInScene(scene, NameIn(description, "Object"));
    }
    SceneObject* built = nullptr;
    if (source != nullptr) {
        // The template's own ids and references stay inside the template.
        ReadContext inner(source->Path() + ".json");
        // The template's root takes the place of the instance, for which the budget was already
        // charged, so no further Admit is needed here; only the template's children are charged on
        // top.
        ObjectBuilder builder(scene, inner, budget);
        built = &builder.Build(source->Root(), parent);
        // References must be resolved now, because the inner context and the builder's id map are
        // gone at the end of this block. The root may be registered twice: under the template's
        // own id in the inner map, and later under the instance's id in the outer one.
        builder.Finish();
    } else {
        // Without a usable template a bare object stands in, and the rest of the description still
        // applies to it.
        built = parent != nullptr ? &SceneObject::Create(NameIn(description, "Object"), parent)
                                  : &SceneObject::CreateInScene(scene, NameIn(description, "Object"));
    }
    SceneObject& object = *built;
    context.SetObjectPath(path);
    if (description.contains("name")) {
        std::string name = object.Name();
        ReadKey(description, "name", name, context);
        object.SetName(name);
    }
    ApplyPose(description, object);
    if (const auto components = description.find("components"); components != description.end()) {
        AddComponents(*components, object, path);
    }
    // Overrides run after the instance's added components, so they can change those too, but
    // before its added children, so a path finds only children that came from the template.
    if (const auto overrides = description.find("overrides"); overrides != description.end()) {
        ApplyOverrides(*overrides, object, path);
    }
    if (const auto children = description.find("children");
        children != description.end() && children->is_array()) {
        BuildChildren(*children, object);
    }
    return object;
}

void ObjectBuilder::ApplyPose(const Json& description, SceneObject& object) {
    context.SetComponent("");
    // Each setting starts from the object's present value. If a template sets layer 3 and the
    // instance gives only a position, the layer is read as 3 and set to 3 again, while the
    // position changes.
    bool active = object.IsActiveSelf();
    ReadKey(description, "active", active, context);
    object.SetActive(active);
    int layer = object.Layer();
    ReadKey(description, "layer", layer, context);
    object.SetLayer(layer);
    Transform& transform = object.GetTransform();
    Vector3 position = transform.LocalPosition();
    ReadKey(description, "position", position, context);
    transform.SetLocalPosition(position);
    Quaternion rotation = transform.LocalRotation();
    ReadKey(description, "rotation", rotation, context);
    transform.SetLocalRotation(rotation);
    Vector3 scale = transform.LocalScale();
    ReadKey(description, "scale", scale, context);
    transform.SetLocalScale(scale);
}

void ObjectBuilder::AddComponents(const Json& components, SceneObject& object, const std::string& path) {
    context.SetObjectPath(path);
    if (!components.is_array()) {
        context.Error("\"components\" must be an array");
        return;
    }
    int taken = 0;
    for (const Json& description : components) {
        context.SetComponent("");
        // Every entry counts, including skipped ones: with the limit of 256, entry 257 logs the
        // error and ends the loop.
        if (taken == MAX_COMPONENTS_PER_OBJECT) {
            context.Error("more than " + std::to_string(MAX_COMPONENTS_PER_OBJECT) +
                          " components on one object; the rest are skipped");
            break;
        }
        ++taken;
        // On an entry that isn't an object, find gives end(), so it's reported below as a
        // component without a type.
        const auto typeField = description.find("type");
        if (typeField != description.end() && !typeField->is_string()) {
            context.Error("a component's \"type\" must be a string, found " +
                          DataDetail::TypeNameOf(*typeField) + "; the component is skipped");
            continue;
        }
        const std::string typeName = typeField != description.end() ? typeField->get<std::string>() : "";
        const TypeInfo* info = TypeRegistry::Find(typeName);
        if (info == nullptr || !info->createComponent) {
            context.Error(typeName.empty() ? "a component without a \"type\""
                                           : "unknown component type '" + typeName + "'");
            continue;
        }
        context.SetComponent(typeName);
        std::unique_ptr<Component> component = info->createComponent();
        bool enabled = true;
        ReadKey(description, "enabled", enabled, context);
        ComponentAccess::SetAuthoredEnabled(*component, enabled);
        // Fields are filled in before the component joins the object, so it is never attached half
        // read.
        info->readFields(component.get(), description, context);
        object.AddComponent(std::move(component));
    }
    // Cleared so that errors about later objects don't carry this component's name.
    context.SetComponent("");
}

void ObjectBuilder::ApplyOverrides(const Json& overrides, SceneObject& object, const std::string& path) {
    if (!overrides.is_array()) {
        context.Error("\"overrides\" must be an array");
        return;
    }
    for (const Json& change : overrides) {
        // An earlier entry may have left a child's path and a component name in the context, so
        // each entry starts again from the instance itself.
        context.SetObjectPath(path);
        context.SetComponent("");
        if (!change.is_object()) {
            context.Error("an override must be an object");
            continue;
        }
        SceneObject* target = &object;
        std::string targetPath = path;
        if (const auto at = change.find("path");
            at != change.end() && at->is_string() && !at->get<std::string>().empty()) {
            // The path is relative to the instance root. For "Town/Baker" and the path "Body", the
            // change goes to that child and errors name "Town/Baker/Body". A missing or empty path
            // means the root.
            Transform* found = object.GetTransform().Find(at->get<std::string>());
            if (found == nullptr) {
                context.Error("override: no child at '" + at->get<std::string>() + "'");
                continue;
            }
            target = &found->GetObject();
            targetPath = path + "/" + at->get<std::string>();
        }
        context.SetObjectPath(targetPath);
        if (const auto active = change.find("active"); active != change.end()) {
            bool value = target->IsActiveSelf();
            ReadKey(change, "active", value, context);
            target->SetActive(value);
        }
        const auto componentName = change.find("component");
        // One entry may set the object's active flag, change a component, or both; without a
        // component key it ends here.
        if (componentName == change.end()) {
            continue;
        }
        const std::string typeName = componentName->is_string() ? componentName->get<std::string>() : "";
        const TypeInfo* info = TypeRegistry::Find(typeName);
        Component* component = nullptr;
        for (const auto& candidate : target->Components()) {
            // Compares the exact type, so a component of a derived type doesn't match its base's
            // name. With several of one type, the first is changed. An unknown type name leaves
            // this null and ends in the same error as an absent component.
            if (info != nullptr && std::type_index(typeid(*candidate)) == info->type) {
                component = candidate.get();
                break;
            }
        }
        if (component == nullptr) {
            context.Error("override: no component '" + typeName + "' on the object");
            continue;
        }
        context.SetComponent(typeName);
        if (const auto fields = change.find("fields"); fields != change.end()) {
            info->readFields(component, *fields, context);
        }
        if (const auto enabled = change.find("enabled"); enabled != change.end()) {
            bool value = component->IsEnabled();
            ReadKey(change, "enabled", value, context);
            ComponentAccess::SetAuthoredEnabled(*component, value);
        }
    }
    context.SetComponent("");
}

void ObjectBuilder::Register(const Json& description, SceneObject& object) {
    if (!description.is_object()) {
        return;
    }
    const auto id = description.find("id");
    if (id == description.end()) {
        return;
    }
    if (!id->is_number_integer()) {
        context.Error("\"id\" must be a whole number");
        return;
    }
    // emplace keeps the existing entry, so when two objects both use id 4, references to 4 reach
    // the one registered first. The second object stays in the scene.
    if (!ids.emplace(id->get<int>(), &object).second) {
        context.Error("the id " + std::to_string(id->get<int>()) + " is used twice");
    }
}

}  // namespace Engine
