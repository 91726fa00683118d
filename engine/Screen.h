#pragma once

#include <functional>
#include <utility>

namespace engine {

// Size of the drawing surface in pixels and its refresh rate.
class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static int RefreshRate() {
        if (_refreshRateSource) _refreshRate = std::exchange(_refreshRateSource, nullptr)();
        return _refreshRate;
    }
    static void Set(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
    }
    static void SetRefreshRate(int hz) {
        _refreshRateSource = nullptr;
        _refreshRate = hz;
    }
    // A rate known only later (a display still being connected): the first read asks `source`,
    // and waits for it, instead of every launch waiting before it needs the rate.
    static void SetRefreshRateSource(std::function<int()> source) { _refreshRateSource = std::move(source); }

private:
    static inline int _width = 540;
    static inline int _height = 960;
    static inline int _refreshRate = 0;
    static inline std::function<int()> _refreshRateSource;
};

} // namespace engine
