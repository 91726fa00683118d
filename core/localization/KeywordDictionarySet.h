#pragma once

#include "core/utils/GenericDictionary.h"
#include "engine/Locale.h"

#include <string>
#include <vector>

namespace varnok {

// One keyword table per language: keyword to translated text.
class KeywordDictionarySet {
public:
    using Table = GenericDictionary<std::string, std::string>;

    GenericDictionary<engine::SystemLanguage, Table> dictionaries;

    const GenericDictionary<engine::SystemLanguage, Table>& Dictionaries() const { return dictionaries; }
    // In the table's order, as a new list.
    std::vector<engine::SystemLanguage> SupportedLanguages() const { return dictionaries.Keys(); }

    // {"dictionaries": {"list": [{"Key": "English", "Value": {"list": [{"Key": "play", "Value": "Play"}]}}]}}
    static KeywordDictionarySet FromJson(const nlohmann::json& j);
};

} // namespace varnok
