/*
 * Reads and writes preferences of type bool, int, float and std::string, with optional callbacks
 * around the access. The named methods forward to two templates, which choose a private Read or
 * Write helper by the exact type. Dates take the string route: SetDatePlayerPref encodes to text,
 * and GetDatePlayerPref reads the text and decodes it. The class holds no state of its own, so
 * values live in the store alone.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace varnok {

// Typed access to the preference store. Booleans are stored as the integers 1 and 0.
class TvkPlayerDataManager {
public:
    using Callback = std::function<void()>;

    // Runs the first callback, reads, runs the second and returns what was read. A write to the
    // key in the first callback comes before the read; one in the second is too late to change the
    // result. T must be exactly one of the four supported types: a default of 1.5 deduces double
    // and throws std::out_of_range at run time, while 1.5f works.
    template <class T>
    static T GetPlayerPref(const std::string& key, const T& defaultValue, const Callback& doBeforeGetting = nullptr,
                           const Callback& doAfterGetting = nullptr);
    // The value comes before the key here, the reverse of the named setters. If the first callback
    // throws, nothing is written; if the second throws, the value has already been handed to the
    // store. A literal such as "abc" deduces a char array, not std::string, and throws.
    template <class T>
    static void SetPlayerPref(const T& value, const std::string& key, const Callback& doBeforeSetting = nullptr,
                              const Callback& doAfterSetting = nullptr);

    // Names the type explicitly, as the other wrappers do, so an argument is converted to the
    // supported type instead of deducing another one.
    static bool GetBooleanPlayerPref(const std::string& key, bool defaultValue, const Callback& before = nullptr,
                                     const Callback& after = nullptr) {
        return GetPlayerPref<bool>(key, defaultValue, before, after);
    }
    // Takes the key first and swaps the two arguments for the template. With a std::string value a
    // swapped pair would still compile, so keep the order in mind when calling the template
    // directly.
    static void SetBooleanPlayerPref(const std::string& key, bool value, const Callback& before = nullptr,
                                     const Callback& after = nullptr) {
        SetPlayerPref<bool>(value, key, before, after);
    }
    static int GetIntPlayerPref(const std::string& key, int defaultValue, const Callback& before = nullptr,
                                const Callback& after = nullptr) {
        return GetPlayerPref<int>(key, defaultValue, before, after);
    }
    static void SetIntPlayerPref(const std::string& key, int value, const Callback& before = nullptr,
                                 const Callback& after = nullptr) {
        SetPlayerPref<int>(value, key, before, after);
    }
    static float GetFloatPlayerPref(const std::string& key, float defaultValue, const Callback& before = nullptr,
                                    const Callback& after = nullptr) {
        return GetPlayerPref<float>(key, defaultValue, before, after);
    }
    static void SetFloatPlayerPref(const std::string& key, float value, const Callback& before = nullptr,
                                   const Callback& after = nullptr) {
        SetPlayerPref<float>(value, key, before, after);
    }
    static std::string GetStringPlayerPref(const std::string& key, const std::string& defaultValue,
                                           const Callback& before = nullptr, const Callback& after = nullptr) {
        return GetPlayerPref<std::string>(key, defaultValue, before, after);
    }
    static void SetStringPlayerPref(const std::string& key, const std::string& value, const Callback& before = nullptr,
                                    const Callback& after = nullptr) {
        SetPlayerPref<std::string>(value, key, before, after);
    }

    // Dates are stored as the decimal text of a packed 64-bit value: 100 ns ticks since
    // 0001-01-01 UTC in the low 62 bits and the top bit set for a local time. "0" is the
    // minimum date and the default of every date key.
    static constexpr const char* MinimumDateText = "0";
    // 100 ns ticks reach back to year 1, which nanosecond clock points cannot.
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    using DateTime = std::chrono::sys_time<Ticks>;
    // The current UTC time in whole ticks, comparable with decoded dates without conversion.
    static DateTime Now();
    // Moments outside years 1 to 9999 are clamped to the nearer end; those within come back from
    // DecodeDate exact to the tick.
    static std::string EncodeDate(DateTime moment);
    // Reads a stored date text; a text that is not a valid packed date gives the minimum
    // date instead of an error.
    static DateTime DecodeDate(const std::string& text);
    // A key that was never written reads as "0" and so gives the minimum date. Comparing with
    // MinimumDate() therefore shows that no usable date is stored.
    static DateTime GetDatePlayerPref(const std::string& key);
    static void SetDatePlayerPref(const std::string& key, DateTime moment);
    // The minimum date, 0001-01-01 00:00:00.
    static DateTime MinimumDate();
    // Local time of a moment in the device's current time zone, as "YYYY-MM-DD HH:MM:SS".
    static std::string FormatLocal(DateTime moment);

private:
    // The private helpers are defined in the source file, so this header, whose templates use
    // them, needs neither the logger nor the engine's store.
    static void Unsupported();
    static int ReadInt(const std::string& key, int def);
    static float ReadFloat(const std::string& key, float def);
    static std::string ReadString(const std::string& key, const std::string& def);
    static void WriteInt(const std::string& key, int v);
    static void WriteFloat(const std::string& key, float v);
    static void WriteString(const std::string& key, const std::string& v);
};

template <class T>
T TvkPlayerDataManager::GetPlayerPref(const std::string& key, const T& defaultValue, const Callback& before,
                                      const Callback& after) {
    // The type test is made at compile time and the other branches are discarded. An ordinary if
    // would not compile, since a std::string cannot be passed as ReadInt's default.
    if constexpr (std::is_same_v<T, bool>) {
        if (before) before();
        // The default goes through the same 1 or 0 form as a stored value, and any non-zero
        // integer reads as true, so a stored 2 is true as well.
        bool v = ReadInt(key, defaultValue ? 1 : 0) != 0;
        if (after) after();
        return v;
    } else if constexpr (std::is_same_v<T, int>) {
        if (before) before();
        int v = ReadInt(key, defaultValue);
        if (after) after();
        return v;
    } else if constexpr (std::is_same_v<T, float>) {
        if (before) before();
        float v = ReadFloat(key, defaultValue);
        if (after) after();
        return v;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (before) before();
        std::string v = ReadString(key, defaultValue);
        if (after) after();
        return v;
    } else {
        // The message is logged before the throw, so it appears even when a caller catches the
        // exception. Neither callback has run.
        Unsupported();
        throw std::out_of_range("T");
    }
}

template <class T>
void TvkPlayerDataManager::SetPlayerPref(const T& value, const std::string& key, const Callback& before,
                                         const Callback& after) {
    if constexpr (std::is_same_v<T, bool>) {
        if (before) before();
        // Written as an integer, so GetIntPlayerPref on the same key sees 1 or 0.
        WriteInt(key, value ? 1 : 0);
        if (after) after();
    } else if constexpr (std::is_same_v<T, int>) {
        if (before) before();
        WriteInt(key, value);
        if (after) after();
    } else if constexpr (std::is_same_v<T, float>) {
        if (before) before();
        WriteFloat(key, value);
        if (after) after();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (before) before();
        WriteString(key, value);
        if (after) after();
    } else {
        // Reached without running a callback or touching the store.
        throw std::out_of_range("T");
    }
}

} // namespace varnok
