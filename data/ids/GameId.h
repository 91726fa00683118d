#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace varnok {

// The class form of a string id, used by the store's product ids. Unlike the value ids it is
// handled through pointers, so "no id" exists, and its equality can look at the concrete type.
class GameId {
public:
    explicit GameId(std::optional<std::string> value) : _value(std::move(value)) {}
    explicit GameId(const char* value) : _value(value ? std::optional<std::string>(value) : std::nullopt) {}
    virtual ~GameId() = default;

    const std::optional<std::string>& Value() const { return _value; }
    // The text; the empty text for an id without one.
    std::string ToString() const { return _value.value_or(std::string()); }
    operator std::string() const { return ToString(); }
    // The text of a possibly absent id: none for no id.
    static std::optional<std::string> ToString(const GameId* id);

    // By text only, whatever the concrete types: false for no id, true for the same object.
    bool Equals(const GameId* other) const;
    // As Equals, but ids of different concrete types are never equal.
    bool EqualsObject(const GameId* other) const;
    std::size_t GetHashCode() const;

    // Two absent ids are equal, an absent and a present one are not; otherwise EqualsObject.
    static bool AreEqual(const GameId* a, const GameId* b);
    friend bool operator==(const GameId& a, const GameId& b) { return a.EqualsObject(&b); }

    struct ValueEqualityComparer {
        bool Equals(const GameId* x, const GameId* y) const;
        std::size_t GetHashCode(const GameId* x) const;
        bool operator()(const GameId* x, const GameId* y) const { return Equals(x, y); }
        std::size_t operator()(const GameId* x) const { return GetHashCode(x); }
    };
    static constexpr ValueEqualityComparer ValueComparer{};

    // The texts of the named values of this id's concrete type, in declaration order.
    std::vector<std::string> GetAllIds() const;

protected:
    // A concrete id type lists its named values here.
    virtual std::vector<const GameId*> NamedValues() const { return {}; }

private:
    std::optional<std::string> _value;
};

} // namespace varnok
