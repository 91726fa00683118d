#include "engine/SlabPool.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

namespace {
// The first line of every block: the pool it belongs to.
struct BlockHeader {
    SlabPool* owner;
};
constexpr std::size_t kLine = 64;

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
} // namespace

SlabPool::SlabPool(std::size_t size, std::size_t align) {
    align = std::max(align, alignof(FreeSlot));
    _slot = RoundUp(std::max(size, sizeof(FreeSlot)), align);
    _header = RoundUp(sizeof(BlockHeader), std::max(align, kLine));
    // A slot must start in its block's first kBlockSize bytes, where the address finds the
    // header: a thing too large for a shared block gets one of its own.
    _blockBytes = _header + _slot <= kBlockSize ? kBlockSize : RoundUp(_header + _slot, kBlockSize);
    _perBlock = _blockBytes > kBlockSize ? 1 : (kBlockSize - _header) / _slot;
}

namespace {
// Blocks are cut from regions of one large page where the system has them: a battle's objects
// and components then take a few entries of the address cache instead of thousands, which a
// frame over tens of thousands of them would otherwise miss all the time.
constexpr std::size_t kRegionSize = std::size_t{2} * 1024 * 1024;

char* NewSharedBlock() {
    static char* region = nullptr;
    static std::size_t used = kRegionSize;
    if (used == kRegionSize) {
        region = static_cast<char*>(::operator new(kRegionSize, std::align_val_t{kRegionSize}));
#if defined(__linux__)
        madvise(region, kRegionSize, MADV_HUGEPAGE); // a hint: without it, small pages serve
#endif
        used = 0;
    }
    char* block = region + used;
    used += SlabPool::kBlockSize;
    return block;
}
} // namespace

char* SlabPool::NewBlock() {
    auto* block = _blockBytes == kBlockSize ? NewSharedBlock()
                                            : static_cast<char*>(::operator new(_blockBytes, std::align_val_t{kBlockSize}));
    new (block) BlockHeader{this};
    _blocks.push_back(block);
    return block;
}

void* SlabPool::Allocate() {
    if (_free) {
        FreeSlot* slot = _free;
        _free = slot->next;
        ++_live;
        return slot;
    }
    if (_next == _end) {
        const std::size_t at = _next == nullptr ? 0 : _blockAt + 1;
        char* block = at < _blocks.size() ? _blocks[at] : NewBlock();
        _blockAt = at;
        _next = block + _header;
        _end = _next + _perBlock * _slot;
    }
    void* p = _next;
    _next += _slot;
    ++_live;
    return p;
}

void SlabPool::Release(void* p) noexcept {
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = _free;
    _free = slot;
    if (--_live > 0) return;
    // Everything has come back: hand out memory from the front again, in order.
    _free = nullptr;
    _next = nullptr;
    _end = nullptr;
    _blockAt = 0;
}

void SlabPool::Free(void* p) noexcept {
    if (!p) return;
    const auto block = reinterpret_cast<std::uintptr_t>(p) & ~(std::uintptr_t{kBlockSize} - 1);
    reinterpret_cast<BlockHeader*>(block)->owner->Release(p);
}

SlabPool& SlabPool::ForSize(std::size_t size, std::size_t align) {
    static auto& pools = *new std::map<std::pair<std::size_t, std::size_t>, SlabPool*>();
    SlabPool*& pool = pools[{size, align}];
    if (!pool) pool = new SlabPool(size, align);
    return *pool;
}

} // namespace engine
