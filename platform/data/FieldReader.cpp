/*
 * Holds the parts of field reading that need no knowledge of the field's C++ type, so the
 * templates in the header can call them. Polymorphic values go through in steps: create the
 * instance from its "type", check its base, then read its fields. Object references are only
 * parsed here, and the search for the object is deferred on the ReadContext.
 */
#include "platform/data/FieldReader.h"

#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

// ReadFields skips these keys in its unknown-key check. Without "type" here, the key that
// CreatePolymorphic needs would itself be reported as an unknown field.
bool IsReservedKey(const std::string& key) {
    return key == "type" || key == "enabled";
}

namespace DataDetail {

std::string TypeNameOf(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "an unreadable value";
    }
}

// Reports an error only when the asset is missing. A null result with `missing` still false adds
// no line here.
const Asset* LoadAssetReference(const std::string& path, ReadContext& context) {
    bool missing = false;
    const Asset* asset = AssetDatabase::LoadIfPresent(path, missing);
    if (missing) {
        context.Error("missing asset '" + path + "'");
    }
    return asset;
}

// Sets `info` once the type name has been looked up, so a non-null result comes with a non-null
// `info`. A registered type that has no createReflected is reported as unknown, like an
// unregistered name.
std::unique_ptr<Reflected> CreatePolymorphic(const Json& json, ReadContext& context, const TypeInfo*& info) {
    if (!json.is_object()) {
        context.Error("expected an object with a \"type\", found " + TypeNameOf(json));
        return nullptr;
    }
    const auto typeField = json.find("type");
    if (typeField == json.end() || !typeField->is_string()) {
        context.Error("missing \"type\"");
        return nullptr;
    }
    info = TypeRegistry::Find(typeField->get<std::string>());
    if (info == nullptr || !info->createReflected) {
        context.Error("unknown type '" + typeField->get<std::string>() + "'");
        return nullptr;
    }
    return info->createReflected();
}

void ReadPolymorphicFields(const TypeInfo& info, Reflected& instance, const Json& json,
                           ReadContext& context) {
    info.readFields(&instance, json, context);
}

bool CheckPolymorphicBase(const TypeInfo& info, bool matches, const std::string& baseName,
                          ReadContext& context) {
    if (!matches) {
        context.Error("'" + info.name + "' is not a " + baseName);
    }
    return matches;
}

// Accepts a bare id such as 7, or {"id": 7, "path": "a/b"} for a descendant of object 7. A
// malformed reference is reported at once, a target that can't be found only when the deferred
// step runs.
void ResolveObjectReference(const Json& json, ReadContext& context, std::function<bool(SceneObject*)> assign,
                            const std::string& expectedName) {
    if (!context.AllowsObjectReferences()) {
        context.Error("object references are only allowed in scenes and templates");
        return;
    }
    int id = 0;
    std::string path;
    if (json.is_number_integer()) {
        id = json.get<int>();
    } else if (json.is_object() && json.contains("id") && json["id"].is_number_integer() &&
               (!json.contains("path") || json["path"].is_string())) {
        id = json["id"].get<int>();
        path = json.value("path", "");
    } else {
        context.Error("expected an object id or {\"id\": N, \"path\": \"a/b\"}");
        return;
    }
    // Saved now because the context will have moved on to other fields when the lambda runs. The
    // lambda also keeps a pointer to the context, which therefore has to outlive its deferred
    // work.
    const std::string where = context.Where();
    ReadContext* owner = &context;
    context.Defer([owner, where, id, path, assign = std::move(assign), expectedName] {
        SceneObject* object = owner->ObjectById(id);
        if (object != nullptr && !path.empty()) {
            Transform* found = object->GetTransform().Find(path);
            object = found != nullptr ? &found->GetObject() : nullptr;
        }
        if (object == nullptr) {
            owner->ErrorAt(where, "no object with id " + std::to_string(id) +
                                      (path.empty() ? "" : " and path '" + path + "'"));
            return;
        }
        // The object exists, but `assign` found nothing on it of the wanted kind.
        if (!assign(object)) {
            owner->ErrorAt(where, "object '" + object->Name() + "' has no " + expectedName);
        }
    });
}

}  // namespace DataDetail
}  // namespace Engine
