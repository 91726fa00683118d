/*
 * Maps between languages, their names and POSIX locale strings, and picks the device's language.
 * DeviceLanguage takes the override if one is set, else the first usable environment variable,
 * which FromLocaleName turns into a language. The JSON hooks go through Name and TryParse, so data
 * files accept exactly the spellings of the name table. The override is the only mutable state,
 * shared by the whole program and without a lock.
 */
#include "engine/Locale.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace engine {

namespace {

// Indexed by the enumerator's value, so it must keep the order and length of SystemLanguage:
// English is 10 there and the entry at index 10 here. A language inserted in only one of the two
// shifts every later name.
constexpr const char* kNames[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
    "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
    "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Hindi", "Unknown",
};

// A function-local static is built on first use, so it is ready even when called while other
// globals are being initialised.
std::optional<SystemLanguage>& Override() {
    static std::optional<SystemLanguage> o;
    return o;
}

} // namespace

const char* Locale::Name(SystemLanguage l) {
    // A negative value turns into a huge index, so one comparison covers both ends of the range.
    auto i = static_cast<size_t>(l);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

// The match is exact, case included: "english" is not found. On failure out keeps its old value.
bool Locale::TryParse(const std::string& name, SystemLanguage& out) {
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (name == kNames[i]) {
            out = static_cast<SystemLanguage>(i);
            return true;
        }
    }
    return false;
}

SystemLanguage Locale::FromLocaleName(const std::string& locale) {
    // The leading letters in lower case: "de_DE.UTF-8" gives "de". A string that starts with
    // another character gives an empty code, which ends as Unknown.
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The letters after the first underscore in upper case, up to the first other character:
    // "zh_TW.UTF-8" gives "TW". Without an underscore it stays empty.
    std::string region;
    if (auto u = locale.find('_'); u != std::string::npos) {
        for (size_t i = u + 1; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i) {
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i])));
        }
    }
    // Chinese is the one language whose region matters. Plain "zh" and regions other than these
    // three read as simplified, so the general Chinese value is never returned from here.
    if (code == "zh") {
        return (region == "TW" || region == "HK" || region == "MO") ? SystemLanguage::ChineseTraditional
                                                                     : SystemLanguage::ChineseSimplified;
    }
    // Several codes may share a language: nb, nn and no are all Norwegian. Both letters of "pt"
    // decide alone, so "pt_BR" and "pt_PT" give the same result.
    static const std::map<std::string, SystemLanguage> codes = {
        {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
        {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
        {"no", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
    };
    auto it = codes.find(code);
    return it == codes.end() ? SystemLanguage::Unknown : it->second;
}

void Locale::SetDeviceLanguageOverride(std::optional<SystemLanguage> language) { Override() = language; }

SystemLanguage Locale::DeviceLanguage() {
    if (Override()) return *Override();
    // In order of precedence, as POSIX ranks them. The first variable that is set and not empty
    // decides alone: if it names no known language the result is Unknown, and later variables are
    // not tried.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        // The neutral locales name no language, so they are caught before parsing; "C.UTF-8" would
        // otherwise yield the code "c" and Unknown.
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return SystemLanguage::English;
        return FromLocaleName(s);
    }
    return SystemLanguage::English;
}

void to_json(nlohmann::json& j, SystemLanguage language) { j = Locale::Name(language); }

void from_json(const nlohmann::json& j, SystemLanguage& language) {
    // The kind is tested first because get would throw the library's own exception for a number or
    // an object.
    if (!j.is_string() || !Locale::TryParse(j.get<std::string>(), language)) {
        throw std::invalid_argument("Not a language: " + j.dump() + " (languages are names such as \"English\").");
    }
}

} // namespace engine
