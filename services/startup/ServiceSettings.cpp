/*
 * Fills the settings from a resource, one section per service. They are returned only when the
 * whole file has been read, so an error in one field leaves the caller with none of its values.
 */
#include "services/startup/ServiceSettings.h"

#include "engine/DataNode.h"

namespace varnok {

ServiceSettings ServiceSettings::Load(const std::string& resourceName) {
    const engine::DataFile file = engine::DataFile::Load(resourceName);
    const engine::DataNode doc = file.Root().ExpectObject();
    ServiceSettings s;
    s.pushServiceProductId = doc["notification"].StringOf("pushServiceProductId");
    s.levelsNumbersForSendingLevelReachedEvent = doc["analytics"]["levelsNumbersForSendingLevelReachedEvent"].Ints();
    s.maxTimesToAutoShow = doc["inAppReview"].IntOf("maxTimesToAutoShow");
    const engine::DataNode attribution = doc["attribution"];
    s.attributionAppToken = attribution.StringOf("appToken");
    const engine::DataNode tokens = attribution["eventTokens"].ExpectObject();
    for (const auto& [name, token] : tokens.Members()) {
        auto e = ParseCustomAttributionEvent(name);
        // Fail has to leave by an exception, since the next step reads *e.
        if (!e) token.Fail("is not an attribution event");
        s.attributionEventTokens.Set(*e, token.String());
    }
    return s;
}

} // namespace varnok
