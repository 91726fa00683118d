/*
 * Builds a dictionary set from JSON, throwing std::invalid_argument when the outer object or its
 * "dictionaries" key is absent and leaving the tables to the JSON library's conversion.
 */
#include "core/localization/KeywordDictionarySet.h"

#include <stdexcept>

namespace varnok {

KeywordDictionarySet KeywordDictionarySet::FromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("dictionaries")) {
        throw std::invalid_argument("A keyword dictionary set needs \"dictionaries\".");
    }
    KeywordDictionarySet set;
    set.dictionaries = j.at("dictionaries").get<GenericDictionary<engine::SystemLanguage, Table>>();
    return set;
}

} // namespace varnok
