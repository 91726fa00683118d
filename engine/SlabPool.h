#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

// Memory for many things of one class, handed out in the order they are asked for: the
// objects of a scene and the components of one kind, made one after another, lie side by side,
// so the frame's loops over them walk memory in order instead of all over the heap.
// Memory comes in blocks aligned to their size, whose first line names the pool they belong
// to: a free finds its pool from the address alone. A slot given back is the next handed out;
// once everything of a pool has been given back (a world reset, a scene's end), it starts again
// at the front of its first block. Blocks are kept for reuse, never returned. Main thread only,
// as the world is.
class SlabPool {
public:
    static constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

    SlabPool(std::size_t size, std::size_t align);
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;

    void* Allocate();
    // Gives back memory handed out by any pool.
    static void Free(void* p) noexcept;

    std::size_t SlotSize() const { return _slot; }
    // Slots handed out and not given back.
    std::size_t Live() const { return _live; }

    // The pool of one class. Pools live as long as the program (things may be freed by static
    // destructors after any pool would have gone).
    template <class T> static SlabPool& For() {
        static SlabPool& pool = *new SlabPool(sizeof(T), alignof(T));
        return pool;
    }
    // The shared pool of things of this size and alignment, for those made without their class.
    static SlabPool& ForSize(std::size_t size, std::size_t align);

private:
    void Release(void* p) noexcept;
    char* NewBlock();

    std::size_t _slot;   // size rounded up to the alignment
    std::size_t _header; // the first slot's offset in a block
    std::size_t _blockBytes;
    std::size_t _perBlock;
    std::vector<char*> _blocks; // every block, in order
    std::size_t _blockAt = 0;   // the block being carved
    char* _next = nullptr; // the front of the untouched part of the current block
    char* _end = nullptr;  // past its last slot
    struct FreeSlot {
        FreeSlot* next;
    };
    FreeSlot* _free = nullptr;
    std::size_t _live = 0;
};

} // namespace engine
