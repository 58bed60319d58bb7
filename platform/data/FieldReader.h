/*
 * Converts a parsed JSON value into a C++ field, with the conversion chosen at compile time from
 * the field's type. ReadFields hands a JsonFieldReader to the object's VisitFields; for each key
 * present, the reader calls ReadValue, which recurses into lists, maps and nested objects and
 * comes back to ReadFields for types with fields of their own. A second visit with
 * FieldNameCollector then finds keys that no field declares. The ReadContext is shared all the way
 * down: its field stack tells where an error lies, so each PushField is matched by a PopField.
 */
#pragma once

// Reading authored JSON values into declared fields. Every type that data can fill declares its fields
// once, in `template <class V> void VisitFields(V& visit) { visit("Speed", speed); ... }`; the reader
// below walks that list. A bad value writes one error line and leaves the field at its default.
// A number field may also declare the range it accepts, `visit("Speed", speed, FieldRange::AtLeast(0))`,
// and an enumeration may list its names (see EnumNames.h); both are checked as the file loads.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/math/Vector4.h"
#include "platform/data/EnumNames.h"
#include "platform/data/FieldRange.h"
#include "platform/data/Json.h"
#include "platform/data/ReadContext.h"
#include "platform/data/Reflected.h"

namespace Engine {

class SceneObject;
class Component;
class Asset;
struct TypeInfo;

namespace DataDetail {

/// Collects the declared field names of a type (to find unknown keys).
struct FieldNameCollector {
    // Holds the pointers passed to the visitor, not copies of the text, so the names have to
    // outlive the collector, as string literals do.
    std::vector<const char*> names;
    template <class V>
    void operator()(const char* name, V&) {
        names.push_back(name);
    }
    // VisitFields may declare a field with or without a range, so a visitor needs both call forms.
    // The range has no bearing on the name.
    template <class V>
    void operator()(const char* name, V&, const FieldRange&) {
        names.push_back(name);
    }
};

// Tests VisitFields with the collector, which stands for visitors in general. T is taken as
// non-const because a visitor receives the fields by mutable reference.
template <class T>
concept HasFields = requires(T& value) {
    value.VisitFields(std::declval<struct FieldNameCollector&>());
};

// The traits from here on let ReadValue recognise a template whatever its arguments are: the
// primary is false and the partial specialisation is true.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Matches maps keyed by std::string only, since JSON object keys are strings.
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
struct IsSet : std::false_type {};
template <class T, class C, class A>
struct IsSet<std::set<T, C, A>> : std::true_type {};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Matches only a pointer to const whose target derives from Asset. A plain `T*` does not match and
// ends at the static_assert in ReadValue.
template <class T>
struct IsAssetPointer : std::false_type {};
template <class T>
struct IsAssetPointer<const T*> : std::bool_constant<std::is_base_of_v<Asset, T>> {};

// Untyped halves, implemented in FieldReader.cpp.
const Asset* LoadAssetReference(const std::string& path, ReadContext& context);
std::unique_ptr<Reflected> CreatePolymorphic(const Json& json, ReadContext& context, const TypeInfo*& info);
void ReadPolymorphicFields(const TypeInfo& info, Reflected& instance, const Json& json, ReadContext& context);
bool CheckPolymorphicBase(const TypeInfo& info, bool matches, const std::string& baseName,
                          ReadContext& context);
void ResolveObjectReference(const Json& json, ReadContext& context, std::function<bool(SceneObject*)> assign,
                            const std::string& expectedName);

std::string TypeNameOf(const Json& json);

/// The registered or readable name of a C++ type, for error lines.
std::string NameOfType(std::type_index type);

// typeid ignores a top-level const, so `const T` and `T` give the same name.
template <class T>
std::string ShortName() {
    return NameOfType(typeid(T));
}

}  // namespace DataDetail

// False means the value was rejected and, in the branches written out below, that `out` was left
// as it was. True does not mean that no error was written: a list with a bad element or an object
// with a bad field still returns true, and an object reference returns true before it is looked
// up.
template <class T>
bool ReadValue(const Json& json, T& out, ReadContext& context);

/// Reads every declared field of `object` from a JSON object; unknown keys are errors.
template <class T>
void ReadFields(T& object, const Json& json, ReadContext& context);

namespace DataDetail {

inline bool ReadNumber(const Json& json, double& out, ReadContext& context) {
    if (!json.is_number()) {
        context.Error("expected a number, found " + TypeNameOf(json));
        return false;
    }
    out = json.get<double>();
    return true;
}

// The array reference fixes N at compile time, so the expected length comes from the caller's
// buffer: `float v[3]` accepts exactly three numbers. `what` only words the error.
template <class T, size_t N>
bool ReadFloats(const Json& json, T (&out)[N], ReadContext& context, const char* what) {
    if (!json.is_array() || json.size() != N) {
        context.Error(std::string("expected ") + what + " as an array of " + std::to_string(N) + " numbers");
        return false;
    }
    // Gathered in a temporary so that a bad entry late in the array, as in [1, 2, "x"], leaves
    // `out` untouched.
    T values[N];
    for (size_t i = 0; i < N; ++i) {
        if (!json[i].is_number()) {
            context.Error(std::string("expected ") + what + " as an array of " + std::to_string(N) +
                          " numbers");
            return false;
        }
        values[i] = json[i].get<T>();
    }
    for (size_t i = 0; i < N; ++i) {
        out[i] = values[i];
    }
    return true;
}

// Takes a listed name or a listed number. A number written as 1.0 is a float in JSON and is
// refused, even if 1 is listed.
template <NamedEnum T>
bool ReadNamedEnum(const Json& json, T& out, ReadContext& context) {
    std::optional<T> value;
    if (json.is_string()) {
        value = EnumFromName<T>(json.get_ref<const std::string&>());
    } else if (json.is_number_integer()) {
        using Underlying = std::underlying_type_t<T>;
        // The range is checked before narrowing. With an 8-bit unsigned underlying type, 257 would
        // otherwise wrap to 1 and could pass as a listed value. Signed and unsigned numbers are
        // fetched separately because a large unsigned value would turn negative as an int64.
        const bool fits = json.is_number_unsigned() ? std::in_range<Underlying>(json.get<std::uint64_t>())
                                                    : std::in_range<Underlying>(json.get<std::int64_t>());
        const auto number = fits ? json.get<Underlying>() : Underlying{};
        if (fits && IsListedEnum(static_cast<T>(number))) {
            value = static_cast<T>(number);
        }
    } else {
        context.Error("expected a name or number of " + ShortName<T>() + ", found " + TypeNameOf(json));
        return false;
    }
    // Reached for an unlisted name, an unlisted number and a number too large for the type alike.
    // The dump shows the value as authored, with quotes around a name.
    if (!value) {
        context.Error("unknown value " + json.dump() + ", expected one of " + EnumNamesText<T>());
        return false;
    }
    out = *value;
    return true;
}

/// Whether a value read for a field with a declared range lies in it; numbers and lists of numbers.
template <class T>
bool IsInRange(const T& value, const FieldRange& range, const Json& json, ReadContext& context) {
    // value[i] and json[i] describe the same element because the list reader keeps one slot for
    // each JSON entry, even for entries it could not read.
    if constexpr (IsVector<T>::value) {
        bool inside = true;
        for (size_t i = 0; i < value.size(); ++i) {
            context.PushField("[" + std::to_string(i) + "]");
            // The recursive call stands before `&& inside` so that it still runs after a failure.
            // Written the other way round, only the first element out of range would be reported.
            inside = IsInRange(value[i], range, json[i], context) && inside;
            context.PopField();
        }
        return inside;
    } else if constexpr (IsOptional<T>::value) {
        // An optional without a value, authored as null, satisfies any range.
        return !value || IsInRange(*value, range, json, context);
    } else {
        // Enumerations are not arithmetic types and are refused here too, so a range declared on
        // one does not compile.
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a range applies to numbers");
        if (range.Contains(static_cast<double>(value))) {
            return true;
        }
        context.Error(json.dump() + " is out of range, expected " + range.Describe() +
                      "; the default is kept");
        return false;
    }
}

}  // namespace DataDetail

// The order of the branches matters where a type fits several. A type's own ReadFrom comes first,
// bool precedes the integral branch because bool is an integral type, and a named enumeration
// precedes the plain one, which would not check the list.
template <class T>
bool ReadValue(const Json& json, T& out, ReadContext& context) {
    using namespace DataDetail;
    if constexpr (requires { T::ReadFrom(json, out, context); }) {
        // Types that read themselves from something other than an object (a template path, a curve).
        return T::ReadFrom(json, out, context);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            context.Error("expected true or false, found " + TypeNameOf(json));
            return false;
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (NamedEnum<T>) {
        return ReadNamedEnum(json, out, context);
    } else if constexpr (std::is_enum_v<T>) {
        // Enumerations are authored by their numbers, gaps included.
        using Underlying = std::underlying_type_t<T>;
        // Read through the integer branch, so the number has to fit the underlying type, but it is
        // not compared with the declared enumerators.
        Underlying value{};
        if (!ReadValue(json, value, context)) {
            return false;
        }
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        double value = 0;
        if (!ReadNumber(json, value, context)) {
            return false;
        }
        // For a uint8_t, 255 and 3.0 pass while 2.5, -1 and 256 are refused. The bounds are tested
        // before the cast because converting a double that the integer type cannot hold is
        // undefined behaviour.
        if (std::floor(value) != value || value < static_cast<double>(std::numeric_limits<T>::lowest()) ||
            value > static_cast<double>(std::numeric_limits<T>::max())) {
            context.Error("expected a whole number in range, found " + json.dump());
            return false;
        }
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double value = 0;
        if (!ReadNumber(json, value, context)) {
            return false;
        }
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            context.Error("expected a string, found " + TypeNameOf(json));
            return false;
        }
        out = json.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        // Keeps the JSON as it is, whatever its kind, for a field that is interpreted later.
        out = json;
        return true;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        float v[2];
        if (!ReadFloats(json, v, context, "a 2D vector"))
            return false;
        out = Vector2(v[0], v[1]);
        return true;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        float v[3];
        if (!ReadFloats(json, v, context, "a 3D vector"))
            return false;
        out = Vector3(v[0], v[1], v[2]);
        return true;
    } else if constexpr (std::is_same_v<T, Vector4>) {
        float v[4];
        if (!ReadFloats(json, v, context, "a 4D vector"))
            return false;
        out = Vector4(v[0], v[1], v[2], v[3]);
        return true;
    } else if constexpr (std::is_same_v<T, Color>) {
        // Three numbers make an opaque colour, so [1, 0, 0] becomes (1, 0, 0, 1). Any other length
        // falls through to the four-number reader, whose error describes the full form.
        if (json.is_array() && json.size() == 3) {
            float v[3];
            if (!ReadFloats(json, v, context, "a colour"))
                return false;
            out = Color(v[0], v[1], v[2], 1);
            return true;
        }
        float v[4];
        if (!ReadFloats(json, v, context, "a colour [r, g, b, a]"))
            return false;
        out = Color(v[0], v[1], v[2], v[3]);
        return true;
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // Rotations are authored as Euler degrees [x, y, z], or raw [x, y, z, w].
        if (json.is_array() && json.size() == 4) {
            float v[4];
            if (!ReadFloats(json, v, context, "a rotation"))
                return false;
            out = Quaternion(v[0], v[1], v[2], v[3]).Normalized();
            return true;
        }
        // Anything but a four-element array lands here, so a wrong length is reported in terms of
        // the Euler form.
        float v[3];
        if (!ReadFloats(json, v, context, "a rotation in Euler degrees [x, y, z]"))
            return false;
        out = Quaternion::Euler(v[0], v[1], v[2]);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        // An authored null clears the field, even when its default holds a value. Leaving the key
        // out keeps the default.
        if (json.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!ReadValue(json, value, context)) {
            return false;
        }
        out = std::move(value);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            context.Error("expected an array, found " + TypeNameOf(json));
            return false;
        }
        // Sized up front, so elements stay where they are while later ones are read, and the move
        // below hands over the same storage.
        T values(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            context.PushField("[" + std::to_string(i) + "]");
            // The result is ignored on purpose: a bad element keeps its default-constructed value
            // and its place. [1, "x", 3] read as ints gives {1, 0, 3} and one error.
            ReadValue(json[i], values[i], context);
            context.PopField();
        }
        out = std::move(values);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!json.is_object()) {
            context.Error("expected an object, found " + TypeNameOf(json));
            return false;
        }
        T values;
        for (auto it = json.begin(); it != json.end(); ++it) {
            context.PushField(it.key());
            typename T::mapped_type value{};
            // Unlike in a list, an entry that fails is left out, so the map has no key for it.
            if (ReadValue(*it, value, context)) {
                values.emplace(it.key(), std::move(value));
            }
            context.PopField();
        }
        out = std::move(values);
        return true;
    } else if constexpr (IsSet<T>::value) {
        if (!json.is_array()) {
            context.Error("expected an array, found " + TypeNameOf(json));
            return false;
        }
        T values;
        for (size_t i = 0; i < json.size(); ++i) {
            context.PushField("[" + std::to_string(i) + "]");
            typename T::value_type value{};
            // A failed element is dropped rather than stored as a default. Duplicates collapse
            // into one without an error, so the set can be smaller than the array.
            if (ReadValue(json[i], value, context)) {
                values.insert(std::move(value));
            }
            context.PopField();
        }
        out = std::move(values);
        return true;
    } else if constexpr (IsAssetPointer<T>::value) {
        using AssetType = std::remove_const_t<std::remove_pointer_t<T>>;
        if (json.is_null()) {
            out = nullptr;
            return true;
        }
        if (!json.is_string()) {
            context.Error("expected an asset path, found " + TypeNameOf(json));
            return false;
        }
        const Asset* asset = LoadAssetReference(json.get<std::string>(), context);
        // dynamic_cast of a null pointer gives null, so the two checks below tell an asset of the
        // wrong type, reported here, from one that did not load, where LoadAssetReference has
        // already had its chance to report.
        const AssetType* typed = dynamic_cast<const AssetType*>(asset);
        if (asset != nullptr && typed == nullptr) {
            context.Error("'" + json.get<std::string>() + "' is not a " + ShortName<AssetType>());
            return false;
        }
        if (typed == nullptr) {
            return false;
        }
        out = typed;
        return true;
    } else if constexpr (IsUniquePtr<T>::value) {
        using Base = typename T::element_type;
        static_assert(std::is_base_of_v<Reflected, Base>, "owned polymorphic fields derive from Reflected");
        if (json.is_null()) {
            out.reset();
            return true;
        }
        // Filled by CreatePolymorphic. It is only dereferenced after `created` has proved
        // non-null.
        const TypeInfo* info = nullptr;
        std::unique_ptr<Reflected> created = CreatePolymorphic(json, context, info);
        if (!created) {
            return false;
        }
        Base* typed = dynamic_cast<Base*>(created.get());
        // The base is checked before any field is read, so a wrong type gives one error and not a
        // series about its fields. `created` still owns the object and destroys it on return.
        if (!CheckPolymorphicBase(*info, typed != nullptr, ShortName<Base>(), context)) {
            return false;
        }
        ReadPolymorphicFields(*info, *created, json, context);
        // `typed` points into the object that `created` owns, so ownership is given up here and
        // taken by `out` on the next line. Without the release, both would delete it.
        created.release();
        out.reset(typed);
        return true;
    } else if constexpr (IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(std::declval<T>().Get())>;
        if (json.is_null()) {
            out = T();
            return true;
        }
        // The lookup runs after this function has returned, so the lambda keeps the address of the
        // field, not its value. The field has to be alive at that address when the deferred work
        // runs.
        T* slot = &out;
        ResolveObjectReference(
            json, context,
            [slot](SceneObject* object) {
                // A reference to a SceneObject takes the object itself. For another target the
                // component is fetched from it, and a missing one stores an empty reference and
                // returns false, which becomes the "has no" error.
                if constexpr (std::is_same_v<Target, SceneObject>) {
                    *slot = T(object);
                    return true;
                } else {
                    Target* found = object->template GetComponent<Target>();
                    *slot = T(found);
                    return found != nullptr;
                }
            },
            ShortName<Target>());
        // Only the form of the reference has been dealt with so far. An unknown id is reported
        // later, with the location saved at this point.
        return true;
    } else if constexpr (HasFields<T>) {
        if (!json.is_object()) {
            context.Error("expected an object, found " + TypeNameOf(json));
            return false;
        }
        // Fields are read into the existing object, so those that the JSON leaves out keep their
        // values.
        ReadFields(out, json, context);
        return true;
    } else {
        // The condition depends on T, so it fails only when a field type matching none of the
        // branches is really used.
        static_assert(sizeof(T) == 0, "this field type cannot be read from data");
        return false;
    }
}

/// Visits declared fields and reads the matching JSON keys.
class JsonFieldReader {
public:
    // Stores references only, so both arguments have to outlive the reader. ReadFields uses it for
    // a single visit.
    JsonFieldReader(const Json& json, ReadContext& context) : json(json), context(context) {}

    template <class V>
    void operator()(const char* name, V& value) {
        const auto found = json.find(name);
        // An absent key is not an error; the field keeps the value it already has.
        if (found == json.end()) {
            return;
        }
        context.PushField(name);
        // Read in place: every reader assigns only once a value is good, and object references
        // resolve later into the field itself.
        ReadValue(*found, value, context);
        context.PopField();
    }

    template <class V>
    void operator()(const char* name, V& value, const FieldRange& range) {
        const auto found = json.find(name);
        if (found == json.end()) {
            return;
        }
        context.PushField(name);
        // ReadValue assigns before the range is known, so it works on a copy. With a default of 1
        // and Above(0), an authored -2 reaches only the candidate, and the field stays 1.
        V candidate = value;
        // The range is tested only after a successful read, which spares a rejected value a second
        // error. For a list, one element out of range refuses the whole list.
        if (ReadValue(*found, candidate, context) &&
            DataDetail::IsInRange(candidate, range, *found, context)) {
            value = std::move(candidate);
        }
        context.PopField();
    }

private:
    const Json& json;
    ReadContext& context;
};

/// Keys that every object may carry besides its fields.
bool IsReservedKey(const std::string& key);

template <class T>
void ReadFields(T& object, const Json& json, ReadContext& context) {
    if (!json.is_object()) {
        context.Error("expected an object, found " + DataDetail::TypeNameOf(json));
        return;
    }
    JsonFieldReader reader(json, context);
    object.VisitFields(reader);

    // The second visit reads nothing; it lists the declared names so that misspelt keys can be
    // told from real ones. Without it, a typo such as "Sped" would silently leave Speed at its
    // default.
    DataDetail::FieldNameCollector names;
    object.VisitFields(names);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (IsReservedKey(it.key())) {
            continue;
        }
        bool known = false;
        // Comparing a std::string with a `const char*` compares the text, so the match is exact in
        // letter case.
        for (const char* name : names.names) {
            known = known || it.key() == name;
        }
        if (!known) {
            context.Error("unknown field '" + it.key() + "'");
        }
    }
}

}  // namespace Engine
