#pragma once

#include "core/localization/KeywordDictionarySet.h"
#include "core/utils/SingletonComponent.h"
#include "engine/Event.h"
#include "engine/Locale.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnok {

// Translates keywords through the table of the device's language, or of English when the
// device's language has none.
class TvkLocalizationController : public SingletonComponent<TvkLocalizationController> {
public:
    std::shared_ptr<KeywordDictionarySet> keywordDictionarySet;
    std::vector<engine::SystemLanguage> supportedLanguages;
    engine::Event<> DictionaryChanged;

    engine::SystemLanguage SelectedLanguage() const { return _selectedLanguage; }
    // Null until a table is chosen.
    const KeywordDictionarySet::Table* SelectedDictionary() const { return _selectedDictionary ? &*_selectedDictionary : nullptr; }

    // Chooses the table. With no languages at all it reports the fault and chooses none; with the
    // device's language unsupported and no English table either, std::out_of_range.
    void Initialize();
    // A keyword missing from the table is reported and comes back as it is. Without a table
    // (Initialize found no languages) std::logic_error.
    std::string Translate(const std::string& keyword) const;
    void SetDictionary(engine::SystemLanguage language);

private:
    engine::SystemLanguage _selectedLanguage = engine::SystemLanguage::English;
    std::optional<KeywordDictionarySet::Table> _selectedDictionary;
};

} // namespace varnok
