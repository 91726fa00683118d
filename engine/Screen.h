#pragma once

namespace engine {

// Size of the drawing surface in pixels and its refresh rate.
class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static int RefreshRate() { return _refreshRate; }
    static void Set(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
    }
    static void SetRefreshRate(int hz) { _refreshRate = hz; }

private:
    static inline int _width = 540;
    static inline int _height = 960;
    static inline int _refreshRate = 0;
};

} // namespace engine
