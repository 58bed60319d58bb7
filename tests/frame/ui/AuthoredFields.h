#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <type_traits>

namespace Testing {

template <class Value>
struct AuthoredFieldWriter {
    std::string_view name;
    const Value& value;
    bool found = false;

    template <class Field>
    void operator()(std::string_view key, Field& field) {
        if constexpr (std::is_same_v<Field, Value>) {
            if (key == name) {
                field = value;
                found = true;
            }
        }
    }
};

/// Sets a field the way scene data would, through the component's declared field list, so tests can
/// author private fields without the component opening them up.
template <class T, class Value>
void SetAuthored(T& component, std::string_view name, const Value& value) {
    AuthoredFieldWriter<Value> writer{name, value};
    component.VisitFields(writer);
    ASSERT_TRUE(writer.found) << "no field " << name << " of that type";
}

}  // namespace Testing
