/*
 * Converts the dictionary through its base class; without the casts, each function would call
 * itself without end.
 */
#include "services/remoteconfig/RemoteValueDictionary.h"

namespace varnok {

void to_json(nlohmann::json& j, const RemoteValueDictionary& d) { to_json(j, static_cast<const RemoteValueDictionary::Base&>(d)); }

void from_json(const nlohmann::json& j, RemoteValueDictionary& d) { from_json(j, static_cast<RemoteValueDictionary::Base&>(d)); }

} // namespace varnok
