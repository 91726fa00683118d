/*
 * Imitates a remote configuration service with three layers of text values: defaults, fetched and
 * active. FetchAsync settles an outcome and, on success, parks the server's values in _fetched;
 * they stay invisible to GetValue until ActivateAsync moves them to _active and saves them to a
 * file. The constructor reloads that file, so an earlier run's values are active before any fetch.
 * State changes happen inside the calls themselves, and the configured frame counts are only
 * handed to the returned results. Values stay text throughout and are parsed when a ConfigValue is
 * read.
 */
#include "platform/RemoteConfigService.h"

#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/DataNode.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "platform/DataFolder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

namespace {
using Slot = ServiceSlot<RemoteConfigService, StandInRemoteConfigService>;

// Gives the shortest text that reads back as the same double, so 0.1 becomes "0.1", and does so
// whatever the locale.
std::string NumberText(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Defaults are stored as text like remote values, so GetValue can return either in the same form.
std::string DefaultText(const RemoteConfigService::DefaultValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&value)) return NumberText(*d);
    return std::get<std::string>(value);
}
} // namespace

RemoteConfigService& RemoteConfigService::Current() { return Slot::Get(); }
std::shared_ptr<RemoteConfigService> RemoteConfigService::Shared() { return Slot::Shared(); }
void RemoteConfigService::SetCurrent(std::shared_ptr<RemoteConfigService> service) { Slot::Set(std::move(service)); }

bool ConfigValue::BooleanValue() const {
    std::string t = _text;
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t == "true" || t == "1" || t == "yes" || t == "on";
}

int64_t ConfigValue::LongValue() const {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(_text.data(), _text.data() + _text.size(), v);
    // from_chars stops at the first character it cannot use and still reports success, hence the
    // test that it reached the end: "12" gives 12, "12abc" gives 0. Leading spaces and values too
    // large for 64 bits also give 0.
    return (ec == std::errc() && end == _text.data() + _text.size() && !_text.empty()) ? v : 0;
}

double ConfigValue::DoubleValue() const {
    double v = 0.0;
    auto [end, ec] = std::from_chars(_text.data(), _text.data() + _text.size(), v);
    // Same whole-text rule as LongValue, but fractions and exponents count: "2.5" gives 2.5 and
    // "1e3" gives 1000.
    return (ec == std::errc() && end == _text.data() + _text.size() && !_text.empty()) ? v : 0.0;
}

std::map<std::string, std::string> StandInRemoteConfigService::ReadValuesFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::ordered_json doc = engine::Resources::ParseDataText(text.str(), path.string());
    const engine::DataNode root(doc, path.string());
    if (!root.IsObject()) root.Fail("must be one object of keys and values");
    std::map<std::string, std::string> values;
    // One null, list or nested object fails the whole file; callers get no partial map.
    for (const auto& [key, node] : root.Members()) {
        const auto& v = node.Json();
        if (v.is_string()) values[key] = v.get<std::string>();
        else if (v.is_boolean()) values[key] = v.get<bool>() ? "true" : "false";
        else if (v.is_number_integer() && !v.is_number_unsigned()) values[key] = std::to_string(v.get<int64_t>());
        else if (v.is_number()) values[key] = NumberText(v.get<double>());
        else node.Fail("must be a text, a number or true or false");
    }
    return values;
}

StandInRemoteConfigService::StandInRemoteConfigService() {
    const auto path = DataFolder::File(ActiveFileName);
    if (path.empty() || !std::filesystem::exists(path)) return;
    try {
        // Assigned only after the whole file has been read, so a failure leaves _active empty.
        _active = ReadValuesFile(path);
    } catch (const std::exception& e) {
        // Values of an earlier run are a cache: a broken one is dropped, the defaults serve.
        engine::Debug::LogWarning(std::string("Remote configuration cache ignored: ") + e.what());
    }
}

AsyncResult<Done> StandInRemoteConfigService::SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) {
    // Merges into the existing defaults: a repeated key is overwritten, and keys from earlier
    // calls stay.
    for (const auto& [key, value] : defaults) _defaults[key] = DefaultText(value);
    return AsyncResult<Done>::After(defaultsFrames, Done{});
}

// Records the outcome of one fetch in _info. Only a success replaces _fetched, so values fetched
// earlier and not yet activated survive a later failure. A success does not reset the failure
// reason, so read that only when the status is Failure.
void StandInRemoteConfigService::Settle(Outcome outcome) {
    _info.fetchTime = engine::Clock::UtcNow();
    switch (outcome) {
    case Outcome::Success: {
        std::map<std::string, std::string> values;
        // Directly set values win over the file. With neither, the fetch succeeds with an empty
        // map, and activating it removes every remote value so that the defaults show again.
        if (_serverOverride) {
            values = *_serverOverride;
        } else if (auto path = DataFolder::File(ServerFileName); !path.empty() && std::filesystem::exists(path)) {
            try {
                // Read into a local map first; if this throws, the return below leaves _fetched as
                // it was.
                values = ReadValuesFile(path);
            } catch (const std::exception& e) {
                engine::Debug::LogWarning(std::string("Remote configuration fetch failed: ") + e.what());
                _info.lastFetchStatus = LastFetchStatus::Failure;
                _info.lastFetchFailureReason = FetchFailureReason::Error;
                return;
            }
        }
        _fetched = std::move(values);
        _info.lastFetchStatus = LastFetchStatus::Success;
        return;
    }
    case Outcome::Error:
        _info.lastFetchStatus = LastFetchStatus::Failure;
        _info.lastFetchFailureReason = FetchFailureReason::Error;
        return;
    case Outcome::Throttled:
        _info.lastFetchStatus = LastFetchStatus::Failure;
        _info.lastFetchFailureReason = FetchFailureReason::Throttled;
        // Only reported to the caller: FetchAsync does not consult this time and will run a fetch
        // before it has passed.
        _info.throttledEndTime = engine::Clock::UtcNow() + throttleFor;
        return;
    case Outcome::Invalid:
        _info.lastFetchStatus = LastFetchStatus::Failure;
        _info.lastFetchFailureReason = FetchFailureReason::Invalid;
        return;
    case Outcome::Pending:
        _info.lastFetchStatus = LastFetchStatus::Pending;
        return;
    }
}

// The cache expiration is ignored, so each call counts as a fetch and settles a new outcome.
AsyncResult<Done> StandInRemoteConfigService::FetchAsync(std::chrono::seconds) {
    ++_fetchCount;
    FetchScript script = defaultFetch;
    // Scripts are used up from the front. With one queued Error, the first call fails and the next
    // follows defaultFetch.
    if (!scriptedFetches.empty()) {
        script = scriptedFetches.front();
        scriptedFetches.pop_front();
    }
    // The outcome is settled when asked; the caller reads it only once the task answers.
    Settle(script.outcome);
    return AsyncResult<Done>::After(script.frames, Done{});
}

AsyncResult<bool> StandInRemoteConfigService::ActivateAsync() {
    bool changed = false;
    // Without newly fetched values nothing changes, and the answer is false.
    if (_fetched) {
        // Must come before the move, which leaves the fetched map in an unspecified state.
        changed = *_fetched != _active;
        _active = std::move(*_fetched);
        // A moved-from optional still holds a value. Without the reset, a second activation would
        // take the leftover map as new values and could wipe the active ones.
        _fetched.reset();
        if (auto path = DataFolder::File(ActiveFileName); !path.empty()) {
            nlohmann::json doc = nlohmann::json::object();
            for (const auto& [k, v] : _active) doc[k] = v;
            // Kept whole: a kill or a full disk must not leave next launch a torn file.
            std::string error;
            // A failed write costs only the next launch: the values are already active in this
            // run, and `changed` is still reported.
            if (!engine::AtomicFile::Write(path, doc.dump(2) + '\n', error)) {
                engine::Debug::LogWarning("The activated remote values are not kept for the next launch: " + error);
            }
        }
    }
    return AsyncResult<bool>::After(activateFrames, changed);
}

ConfigValue StandInRemoteConfigService::GetValue(const std::string& key) const {
    // With active {a: 1} and defaults {a: 0, b: 2}, a gives "1" from Remote, b gives "2" from
    // Default, and c gives an empty Static value. Presence decides, so an empty remote text still
    // hides a default.
    if (auto it = _active.find(key); it != _active.end()) return ConfigValue(it->second, ConfigValue::Source::Remote);
    if (auto it = _defaults.find(key); it != _defaults.end()) return ConfigValue(it->second, ConfigValue::Source::Default);
    return ConfigValue();
}

} // namespace platform
