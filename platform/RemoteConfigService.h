#pragma once

#include "platform/AsyncResult.h"
#include "platform/ServiceSlot.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

// One value of the remote configuration: the activated remote value when there is one,
// else the default, else nothing (empty text, false, 0).
class ConfigValue {
public:
    enum class Source { Static, Default, Remote };
    ConfigValue() = default;
    ConfigValue(std::string text, Source source) : _text(std::move(text)), _source(source) {}

    Source ValueSource() const { return _source; }
    const std::string& StringValue() const { return _text; }
    // "true"/"1"/"yes"/"on" (any case) is true; anything else false.
    bool BooleanValue() const;
    // Text that is not a whole number (invariant format) reads as 0.
    int64_t LongValue() const;
    // Text that is not a number (invariant format) reads as 0.
    double DoubleValue() const;

private:
    std::string _text;
    Source _source = Source::Static;
};

// The remote-configuration service: defaults, fetch, activate and typed values.
class RemoteConfigService {
public:
    enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
    enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };
    using TimePoint = std::chrono::system_clock::time_point;
    struct Info {
        LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
        FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
        TimePoint throttledEndTime{};
        TimePoint fetchTime{};
    };
    using DefaultValue = std::variant<bool, int64_t, double, std::string>;

    virtual ~RemoteConfigService() = default;
    virtual AsyncResult<Done> SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) = 0;
    // A cache expiration of zero always asks the server.
    virtual AsyncResult<Done> FetchAsync(std::chrono::seconds cacheExpiration) = 0;
    virtual const Info& LastFetchInfo() const = 0;
    // Makes the last fetched values the active ones; answers whether anything changed.
    virtual AsyncResult<bool> ActivateAsync() = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;

    static RemoteConfigService& Current();
    static std::shared_ptr<RemoteConfigService> Shared();
    static void SetCurrent(std::shared_ptr<RemoteConfigService> service);
};

// Stand-in. The server's values are those of "remote-config.json" in the data folder (one
// JSON object of key and value) when that file exists, else none; tests can set them
// directly. Activated values are kept in "remote-config-active.json", so they are still
// there in the next run, as on a device. Each fetch follows the next scripted outcome, then
// the default outcome.
class StandInRemoteConfigService : public RemoteConfigService {
public:
    static constexpr const char* ServerFileName = "remote-config.json";
    static constexpr const char* ActiveFileName = "remote-config-active.json";

    enum class Outcome { Success, Error, Throttled, Pending, Invalid };
    struct FetchScript {
        Outcome outcome = Outcome::Success;
        int frames = 2;
    };
    std::deque<FetchScript> scriptedFetches;
    FetchScript defaultFetch;
    int defaultsFrames = 0;
    int activateFrames = 1;
    std::chrono::seconds throttleFor{3600};

    StandInRemoteConfigService();

    AsyncResult<Done> SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) override;
    AsyncResult<Done> FetchAsync(std::chrono::seconds cacheExpiration) override;
    const Info& LastFetchInfo() const override { return _info; }
    AsyncResult<bool> ActivateAsync() override;
    ConfigValue GetValue(const std::string& key) const override;

    // Replaces the server's values (tests); nullopt goes back to the file.
    void SetServerValues(std::optional<std::map<std::string, std::string>> values) { _serverOverride = std::move(values); }
    int FetchCount() const { return _fetchCount; }
    const std::map<std::string, std::string>& ActiveValues() const { return _active; }

    // Reads a values file: every member of the object as text (numbers in the invariant
    // format). Throws std::runtime_error naming the file when it is not such an object.
    static std::map<std::string, std::string> ReadValuesFile(const std::filesystem::path& path);

private:
    void Settle(Outcome outcome);
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _active;
    std::optional<std::map<std::string, std::string>> _fetched;
    std::optional<std::map<std::string, std::string>> _serverOverride;
    Info _info;
    int _fetchCount = 0;
};

} // namespace platform
