/*
 * Chooses one keyword table from the dictionary set and translates through it. Initialize makes
 * the first choice from the device language, and SetDictionary can replace it later. Both keep the
 * chosen table and its language together, and Translate uses the language only to word its error.
 */
#include "core/localization/TvkLocalizationController.h"

#include "core/logger/ComponentExtensions.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace varnok {

void TvkLocalizationController::Initialize() {
    // A null set is treated like an empty one, so both reach the error below.
    supportedLanguages = keywordDictionarySet ? keywordDictionarySet->SupportedLanguages() : std::vector<engine::SystemLanguage>{};
    if (supportedLanguages.empty()) {
        ComponentExtensions::TvkLogError(*this, "No language support found for TvkLocalization to initialize. You should "
                                                "add at least one language to the dictionary set.");
        return;
    }
    engine::SystemLanguage device = engine::Locale::DeviceLanguage();
    bool supported = std::find(supportedLanguages.begin(), supportedLanguages.end(), device) != supportedLanguages.end();
    engine::SystemLanguage language = supported ? device : engine::SystemLanguage::English;
    // Looked up before either field changes, so a missing English table throws and leaves the
    // earlier choice as it was.
    const KeywordDictionarySet::Table& table = keywordDictionarySet->dictionaries.At(language);
    _selectedLanguage = language;
    _selectedDictionary = table;
}

std::string TvkLocalizationController::Translate(const std::string& keyword) const {
    if (!_selectedDictionary) throw std::logic_error("The localization has no dictionary to translate with.");
    std::string text;
    // An entry whose text is empty still counts as found and is returned as it is.
    if (_selectedDictionary->TryGetValue(keyword, text)) return text;
    ComponentExtensions::TvkLogError(*this, fmt::format("Translated value of {0} could not be found in the {1} dictionary.",
                                                        keyword, engine::Locale::Name(_selectedLanguage)));
    return keyword;
}

void TvkLocalizationController::SetDictionary(engine::SystemLanguage language) {
    if (keywordDictionarySet && keywordDictionarySet->dictionaries.ContainsKey(language)) {
        _selectedDictionary = keywordDictionarySet->dictionaries.At(language);
        _selectedLanguage = language;
        // Raised after both fields are set, so a listener that translates at once gets the new
        // language. Initialize raises nothing.
        DictionaryChanged.Raise();
        return;
    }
    ComponentExtensions::TvkLogError(*this, fmt::format("A dictionary for {0} could not be found.", engine::Locale::Name(language)));
}

} // namespace varnok
