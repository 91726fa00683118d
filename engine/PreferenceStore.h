#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Key-value store of integers, floats and texts. A key holds one kind; reading it as another
// kind, or reading an absent key, gives the caller's default.
class PreferenceStore {
public:
    enum class Kind { Int = 1, Float = 2, String = 3 };

    virtual ~PreferenceStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::optional<Kind> KindOf(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    // Each write is complete when it returns.
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Runs `writes` as one step: what it writes to this store (through the calls above) is kept
    // all together when it returns, or none of it. A write that fails, or an exception thrown by
    // `writes`, undoes the whole step and is passed on; what was kept before stays as it was.
    // Reads inside the step see its writes. A step begun inside another is kept or undone with
    // it, and undone alone when only the inner one fails.
    virtual void WriteTogether(const std::function<void()>& writes) = 0;

    // The first read or write that failed (with the file and the cause), if any: from then on
    // what the game keeps here may be lost, and the game must not go on as if it were kept.
    const std::optional<std::string>& Failure() const { return _failure; }

protected:
    void ReportFailure(const std::string& what) const {
        if (!_failure) _failure = what;
    }

private:
    mutable std::optional<std::string> _failure;
};

} // namespace engine
