/*
 * Connects the typed preference methods to the engine's store and converts dates to and from text.
 * A date is shifted from the Unix epoch to ticks since year 1, packed into 64 bits and written as
 * a decimal string; reading undoes these steps. Text that cannot be a date falls back to the
 * minimum date, so callers need no error handling for it.
 */
#include "core/playerdata/TvkPlayerDataManager.h"

#include "core/logger/TvkLogger.h"
#include "engine/Clock.h"
#include "engine/Preferences.h"

#include <charconv>
#include <ctime>

namespace varnok {

namespace {
using namespace std::chrono;
// Ticks (100 ns) from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
// The low 62 bits. The two bits above them mark the kind of date and are not part of the time.
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr uint64_t kLocalFlag = 0x8000000000000000ULL;
constexpr int64_t kMaxTicks = 3155378975999999999LL; // 9999-12-31 23:59:59.9999999
} // namespace

void TvkPlayerDataManager::Unsupported() { TvkLogger::LogError("Unsupported type for player prefs detected!"); }

int TvkPlayerDataManager::ReadInt(const std::string& key, int def) { return engine::Preferences::Store().GetInt(key, def); }
float TvkPlayerDataManager::ReadFloat(const std::string& key, float def) {
    return engine::Preferences::Store().GetFloat(key, def);
}
std::string TvkPlayerDataManager::ReadString(const std::string& key, const std::string& def) {
    return engine::Preferences::Store().GetString(key, def);
}
void TvkPlayerDataManager::WriteInt(const std::string& key, int v) { engine::Preferences::Store().SetInt(key, v); }
void TvkPlayerDataManager::WriteFloat(const std::string& key, float v) { engine::Preferences::Store().SetFloat(key, v); }
void TvkPlayerDataManager::WriteString(const std::string& key, const std::string& v) {
    engine::Preferences::Store().SetString(key, v);
}

TvkPlayerDataManager::DateTime TvkPlayerDataManager::Now() {
    // Anything finer than a tick is cut off: 1,250 ns gives 12 ticks.
    return std::chrono::time_point_cast<Ticks>(engine::Clock::UtcNow());
}

TvkPlayerDataManager::DateTime TvkPlayerDataManager::MinimumDate() { return DateTime(Ticks(-kUnixEpochTicks)); }

// The start of 1970 becomes 621355968000000000 ticks; with the top bit set, the signed text is
// "-8602016068854775808". The minimum date is written as "-9223372036854775808", not "0", but both
// decode to the same moment.
std::string TvkPlayerDataManager::EncodeDate(DateTime moment) {
    int64_t ticks = moment.time_since_epoch().count() + kUnixEpochTicks;
    // Clamping keeps the value within years 1 to 9999, so it cannot spill into the two kind bits.
    if (ticks < 0) ticks = 0;
    if (ticks > kMaxTicks) ticks = kMaxTicks;
    uint64_t packed = (static_cast<uint64_t>(ticks) & kTicksMask) | kLocalFlag;
    return std::to_string(static_cast<int64_t>(packed));
}

TvkPlayerDataManager::DateTime TvkPlayerDataManager::DecodeDate(const std::string& text) {
    int64_t packed = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, packed);
    // The whole text has to be one number in range: "12x", " 5" and an empty text all give the
    // minimum date.
    if (text.empty() || ec != std::errc() || ptr != last) return MinimumDate();
    int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(packed) & kTicksMask);
    // Masking has removed the sign, so only the upper limit needs a check; 62 bits can hold more
    // than the year 9999.
    if (ticks > kMaxTicks) return MinimumDate();
    // Local and UTC kinds both hold UTC ticks; an unspecified kind is taken as UTC as well.
    return DateTime(Ticks(ticks - kUnixEpochTicks));
}

TvkPlayerDataManager::DateTime TvkPlayerDataManager::GetDatePlayerPref(const std::string& key) {
    return DecodeDate(GetStringPlayerPref(key, MinimumDateText));
}

void TvkPlayerDataManager::SetDatePlayerPref(const std::string& key, DateTime moment) {
    SetStringPlayerPref(key, EncodeDate(moment));
}

std::string TvkPlayerDataManager::FormatLocal(DateTime moment) {
    // floor also rounds down before 1970: half a second before the epoch gives -1, where a plain
    // cast would give 0.
    int64_t seconds = std::chrono::floor<std::chrono::seconds>(moment).time_since_epoch().count();
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // The reentrant form fills the caller's struct instead of a buffer shared between threads.
    localtime_r(&t, &local);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

} // namespace varnok
