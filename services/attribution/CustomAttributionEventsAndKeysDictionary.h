#pragma once

#include "services/attribution/CustomAttributionEvents.h"

#include <map>
#include <string>

namespace varnok {

// The attribution service's event token of each custom event; data of the game.
class CustomAttributionEventsAndKeysDictionary {
public:
    void Set(CustomAttributionEvents e, std::string token) { _tokens[e] = std::move(token); }
    bool TryGetValue(CustomAttributionEvents e, std::string& token) const {
        auto it = _tokens.find(e);
        if (it == _tokens.end()) return false;
        token = it->second;
        return true;
    }
    std::size_t Count() const { return _tokens.size(); }

private:
    std::map<CustomAttributionEvents, std::string> _tokens;
};

} // namespace varnok
