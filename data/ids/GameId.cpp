/*
 * Compares, hashes and lists ids that are handled through pointers, where both the pointer and the
 * text behind it may be absent. Equality looks at the pointers first, then, except in
 * GameId::Equals, at the concrete type, and last at the text. The hash uses the text alone, so it
 * agrees with both kinds of equality.
 */
#include "data/ids/GameId.h"

#include <functional>
#include <typeinfo>

namespace varnok {

std::optional<std::string> GameId::ToString(const GameId* id) {
    if (!id) return std::nullopt;
    return id->Value();
}

bool GameId::Equals(const GameId* other) const {
    if (!other) return false;
    if (other == this) return true;
    return _value == other->_value;
}

bool GameId::EqualsObject(const GameId* other) const {
    if (!other) return false;
    if (other == this) return true;
    if (typeid(*this) != typeid(*other)) return false;
    return _value == other->_value;
}

std::size_t GameId::GetHashCode() const { return _value ? std::hash<std::string>{}(*_value) : 0; }

bool GameId::AreEqual(const GameId* a, const GameId* b) {
    if (!a || !b) return a == b;
    return a->EqualsObject(b);
}

bool GameId::ValueEqualityComparer::Equals(const GameId* x, const GameId* y) const {
    if (x == y) return true;
    if (!x || !y) return false;
    if (typeid(*x) != typeid(*y)) return false;
    // Absent text differs from empty text here, although the member ToString gives an empty string
    // for both.
    return x->_value == y->_value;
}

std::size_t GameId::ValueEqualityComparer::GetHashCode(const GameId* x) const { return x ? x->GetHashCode() : 0; }

std::vector<std::string> GameId::GetAllIds() const {
    std::vector<std::string> texts;
    for (const GameId* id : NamedValues()) {
        if (id) texts.push_back(id->ToString());
    }
    return texts;
}

} // namespace varnok
