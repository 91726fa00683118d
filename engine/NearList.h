#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A list that keeps up to N entries inside its owner, so that a loop over many owners reads
// them with the owner's own lines instead of following a pointer to memory of their own; a
// longer list moves to the heap, all of it. Clearing keeps what the heap part has grown to.
template <class T, std::size_t N>
class NearList {
public:
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    void clear() {
        _size = 0;
        _far.clear();
    }
    void reserve(std::size_t n) {
        if (n > N) _far.reserve(n);
    }
    void push_back(const T& value) {
        if (_size < N) {
            _near[_size] = value;
        } else {
            if (_size == N) _far.assign(_near.begin(), _near.end());
            _far.push_back(value);
        }
        ++_size;
    }
    T* data() { return _size <= N ? _near.data() : _far.data(); }
    const T* data() const { return _size <= N ? _near.data() : _far.data(); }
    T* begin() { return data(); }
    T* end() { return data() + _size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + _size; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    std::span<T> span() { return {data(), _size}; }

private:
    uint32_t _size = 0;
    std::array<T, N> _near{};
    std::vector<T> _far; // every entry, once there are more than N
};

} // namespace engine
