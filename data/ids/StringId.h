#pragma once

#include "data/json/JsonFormatError.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace varnok {

struct StringIdTag {};

// The shape shared by every value-type id: one text, which is the identity. Two ids are
// equal when their texts are equal (ordinal, case-sensitive); a default id has no text.
// Ids of different kinds never compare or convert into one another.
template <class Derived>
class StringId : public StringIdTag {
public:
    StringId() = default;
    explicit StringId(std::string value) : _value(std::move(value)) {}
    explicit StringId(const char* value) : _value(value ? std::optional<std::string>(value) : std::nullopt) {}
    explicit StringId(std::optional<std::string> value) : _value(std::move(value)) {}

    const std::optional<std::string>& Value() const { return _value; }
    bool IsNull() const { return !_value.has_value(); }

    // The text; an id without one gives the empty text, the way an absent text joins a message.
    std::string ToString() const { return _value.value_or(std::string()); }
    operator std::string() const { return ToString(); }

    bool Equals(const Derived& other) const { return _value == other.Value(); }
    std::size_t GetHashCode() const { return _value ? std::hash<std::string>{}(*_value) : 0; }

    friend bool operator==(const Derived& a, const Derived& b) { return a.Equals(b); }
    friend bool operator!=(const Derived& a, const Derived& b) { return !a.Equals(b); }

private:
    std::optional<std::string> _value;
};

template <class T>
concept IsStringId = std::derived_from<T, StringIdTag>;

// Key comparer for tables keyed by an id (usable as both hasher and equality of a hash map).
template <class Id>
struct StringIdComparer {
    bool Equals(const Id& x, const Id& y) const { return x.Equals(y); }
    std::size_t GetHashCode(const Id& x) const { return x.GetHashCode(); }
    bool operator()(const Id& x, const Id& y) const { return Equals(x, y); }
    std::size_t operator()(const Id& x) const { return GetHashCode(x); }
};

} // namespace varnok

template <varnok::IsStringId Id>
struct std::hash<Id> {
    std::size_t operator()(const Id& id) const { return id.GetHashCode(); }
};

// In the save an id is {"value": text}; a missing or null "value" reads as an id without text.
// A serializer rather than to_json/from_json: ids also convert to text, which would make those
// ambiguous with the library's own text conversion.
template <varnok::IsStringId Id>
struct nlohmann::adl_serializer<Id, void> {
    template <class BasicJson>
    static void to_json(BasicJson& j, const Id& id) {
        j = BasicJson::object();
        if (id.Value()) {
            j["value"] = *id.Value();
        } else {
            j["value"] = nullptr;
        }
    }

    template <class BasicJson>
    static void from_json(const BasicJson& j, Id& id) {
        if (j.is_null()) {
            id = Id();
            return;
        }
        if (!j.is_object()) throw varnok::JsonFormatError("an id must be an object with the member \"value\"");
        // The last "value" wins, as for any member named twice.
        const BasicJson* value = nullptr;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "value") value = &it.value();
        }
        if (!value || value->is_null()) {
            id = Id();
        } else if (value->is_string()) {
            id = Id(value->template get<std::string>());
        } else {
            throw varnok::JsonFormatError("the \"value\" of an id must be a text");
        }
    }
};
