#include "services/startup/ServiceSettings.h"

#include "engine/Resources.h"

namespace varnok {

namespace {
using json = nlohmann::json;

const json& Member(const json& parent, const char* key, const std::string& where) {
    if (!parent.is_object() || !parent.contains(key)) throw engine::ResourceError(where + ": missing \"" + key + "\"");
    return parent.at(key);
}

template <class T>
T Read(const json& parent, const char* key, const std::string& where) {
    const json& v = Member(parent, key, where);
    try {
        return v.get<T>();
    } catch (const json::exception&) {
        throw engine::ResourceError(where + ": \"" + key + "\" has the wrong type");
    }
}
} // namespace

ServiceSettings ServiceSettings::Load(const std::string& resourceName) {
    const json doc = engine::Resources::LoadJson(resourceName);
    const std::string file = resourceName + ".json";
    ServiceSettings s;
    s.pushServiceProductId = Read<std::string>(Member(doc, "notification", file), "pushServiceProductId", file + " notification");
    s.levelsNumbersForSendingLevelReachedEvent =
        Read<std::vector<int>>(Member(doc, "analytics", file), "levelsNumbersForSendingLevelReachedEvent", file + " analytics");
    s.maxTimesToAutoShow = Read<int>(Member(doc, "inAppReview", file), "maxTimesToAutoShow", file + " inAppReview");
    const json& attribution = Member(doc, "attribution", file);
    s.attributionAppToken = Read<std::string>(attribution, "appToken", file + " attribution");
    const json& tokens = Member(attribution, "eventTokens", file + " attribution");
    if (!tokens.is_object()) throw engine::ResourceError(file + " attribution: \"eventTokens\" must be an object");
    for (const auto& [name, token] : tokens.items()) {
        auto e = ParseCustomAttributionEvent(name);
        if (!e) throw engine::ResourceError(file + " attribution.eventTokens: unknown event \"" + name + "\"");
        if (!token.is_string()) throw engine::ResourceError(file + " attribution.eventTokens: \"" + name + "\" must be a text");
        s.attributionEventTokens.Set(*e, token.get<std::string>());
    }
    return s;
}

} // namespace varnok
