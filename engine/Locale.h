#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace engine {

// Languages a device can be set to.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
    Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown,
};

// The device's language, from the locale settings of the environment (LC_ALL, LC_MESSAGES, LANG).
class Locale {
public:
    static SystemLanguage DeviceLanguage();
    // Tests pretend to be a device set to a language; none goes back to the environment.
    static void SetDeviceLanguageOverride(std::optional<SystemLanguage> language);
    // "de_DE.UTF-8", "pt_BR" or "zh_TW" to a language; Unknown when it names none.
    static SystemLanguage FromLocaleName(const std::string& locale);
    static const char* Name(SystemLanguage language);
    static bool TryParse(const std::string& name, SystemLanguage& out);
};

// Languages are written by name in data files ("English").
void to_json(nlohmann::json& j, SystemLanguage language);
void from_json(const nlohmann::json& j, SystemLanguage& language);

} // namespace engine
