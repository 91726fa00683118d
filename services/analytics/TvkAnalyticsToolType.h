#pragma once

namespace varnok {

// ProgressionService: the design/progression-event service; EventService: the named-event service.
enum class TvkAnalyticsToolType { ProgressionService = 0, EventService = 1 };

} // namespace varnok
