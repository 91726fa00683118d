#pragma once

#include "data/ids/StringId.h"
#include "data/json/JsonFormatError.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// Reads one JSON value of a save and knows where it sits in the document, so that every
// complaint names the member ("inventory._items[2].level: ..."). Reading is tolerant in the
// ways old or hand-edited saves need: unknown members are ignored, absent ones leave the
// field as it was, a member named twice is taken at its last occurrence and names match
// regardless of case. A value of the wrong kind throws JsonFormatError.
class JsonReader {
public:
    using Json = nlohmann::ordered_json;

    JsonReader(const Json& value, std::string path) : _value(&value), _path(std::move(path)) {}
    // A reader that may mend what a player would expect mended (a wallet beyond the 32-bit
    // limit) notes each mend in `mends` instead of refusing the value.
    JsonReader(const Json& value, std::string path, std::vector<std::string>* mends)
        : _value(&value), _path(std::move(path)), _mends(mends) {}

    const Json& Value() const { return *_value; }
    const std::string& Path() const { return _path; }
    bool IsNull() const { return _value->is_null(); }

    [[noreturn]] void Fail(const std::string& problem) const;
    // Whether this reader may mend, and the note of one mend ("path: what was done").
    bool CanMend() const { return _mends != nullptr; }
    void NoteMend(const std::string& what) const;
    // A reader of a value inside this one, with the same path rules and mend notes.
    JsonReader Inner(const Json& value, const std::string& name) const;

    void ExpectObject() const;
    // The member of that name, if the value is an object that has it.
    std::optional<JsonReader> Member(std::string_view name) const;
    // The elements of an array; null reads as no elements.
    std::vector<JsonReader> Elements() const;

    int Int32() const;
    int64_t Int64() const;
    uint64_t UInt64() const;
    float Float() const;
    bool Bool() const;
    // A text or null.
    std::optional<std::string> Text() const;

    template <IsStringId Id>
    Id AsId() const {
        try {
            return _value->template get<Id>();
        } catch (const JsonFormatError& e) {
            Fail(e.what());
        }
    }

    // Reads the member into the field when it is present; leaves the field alone otherwise.
    void Read(std::string_view name, int& field) const;
    void Read(std::string_view name, int64_t& field) const;
    void Read(std::string_view name, uint64_t& field) const;
    void Read(std::string_view name, float& field) const;
    void Read(std::string_view name, bool& field) const;
    void Read(std::string_view name, std::optional<std::string>& field) const;
    // A text member; null reads as the empty text.
    void Read(std::string_view name, std::string& field) const;

    template <IsStringId Id>
    void Read(std::string_view name, Id& field) const {
        if (auto m = Member(name)) field = m->template AsId<Id>();
    }

    // A list member: the field's list is refilled from the array (null empties it). Each
    // element is read by `read(reader, element)`, starting from `T{}` unless given a maker.
    template <class T, class ReadElement>
    void ReadList(std::string_view name, std::vector<T>& field, ReadElement read) const {
        auto m = Member(name);
        if (!m) return;
        if (!m->IsNull() && !m->Value().is_array()) m->Fail("expected a list");
        std::vector<T> list;
        for (const JsonReader& element : m->Elements()) {
            T item{};
            read(element, item);
            list.push_back(std::move(item));
        }
        field = std::move(list);
    }

private:
    const Json* _value;
    std::string _path;
    std::vector<std::string>* _mends = nullptr;
};

} // namespace varnok
