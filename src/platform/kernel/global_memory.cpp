// Global memory blocks. A handle is the block's slot number plus one, with a generation in the
// high bits so that a freed handle is refused rather than reused by mistake.
#include "platform/kernel/winbase.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// A slot is free exactly when data is null. The generation outlives the block it was issued for,
// so a later block in the same slot gets a different handle.
struct Block {
    void* data = nullptr;
    DWORD size = 0;
    unsigned locks = 0;
    std::uint32_t generation = 0;
};

// The low 20 bits hold slot + 1 and the upper 12 the generation: the first block, slot 0 at
// generation 1, gets handle 0x100001.
constexpr std::uint32_t kSlotBits = 20;
constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;

std::mutex g_mutex;
std::vector<Block> g_blocks;

// The caller must hold g_mutex for as long as it uses the result, since growing g_blocks can move
// the entries.
Block* find(HGLOBAL mem) {
    if (!mem) return nullptr;
    // A slot field of 0 wraps round to the largest unsigned value, which the range check then
    // rejects.
    const std::uint32_t slot = (mem.value & kSlotMask) - 1;
    if (slot >= g_blocks.size()) return nullptr;
    Block& b = g_blocks[slot];
    if (!b.data || b.generation != (mem.value >> kSlotBits)) return nullptr;
    return &b;
}

HGLOBAL handle_of(std::size_t slot) {
    return HGLOBAL((g_blocks[slot].generation << kSlotBits) | static_cast<std::uint32_t>(slot + 1));
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    if (bytes == 0) return nullptr;
    void* data = (flags & GMEM_ZEROINIT) ? std::calloc(bytes, 1) : std::malloc(bytes);
    if (!data) return nullptr;
    std::lock_guard lock(g_mutex);
    std::size_t slot = 0;
    while (slot < g_blocks.size() && g_blocks[slot].data)
        ++slot;
    if (slot == g_blocks.size()) {
        // slot + 1 must fit in 20 bits, so 1048574 is the last usable slot.
        if (slot >= kSlotMask) {
            std::free(data);
            return nullptr;
        }
        g_blocks.emplace_back();
    }
    Block& b = g_blocks[slot];
    b.data = data;
    b.size = bytes;
    b.locks = 0;
    // Goes from 4095 back to 1, skipping 0, so freeing 0x100001 and reusing its slot gives
    // 0x200001.
    b.generation = (b.generation + 1) & ((1u << (32 - kSlotBits)) - 1);
    if (b.generation == 0) b.generation = 1;
    return handle_of(slot);
}

void* GlobalLock(HGLOBAL mem) {
    std::lock_guard lock(g_mutex);
    Block* b = find(mem);
    if (!b) return nullptr;
    ++b->locks;
    return b->data;
}

BOOL GlobalUnlock(HGLOBAL mem) {
    std::lock_guard lock(g_mutex);
    Block* b = find(mem);
    if (!b || b->locks == 0) return FALSE;
    --b->locks;
    return b->locks != 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    std::lock_guard lock(g_mutex);
    Block* b = find(mem);
    if (!b) return mem;
    std::free(b->data);
    b->data = nullptr;
    b->size = 0;
    b->locks = 0;
    return nullptr;
}

// Matches only a block's start address, not one inside it; free slots hold null and cannot match.
HGLOBAL GlobalHandle(const void* address) {
    if (!address) return nullptr;
    std::lock_guard lock(g_mutex);
    for (std::size_t slot = 0; slot < g_blocks.size(); ++slot)
        if (g_blocks[slot].data == address) return handle_of(slot);
    return nullptr;
}

DWORD GlobalSize(HGLOBAL mem) {
    std::lock_guard lock(g_mutex);
    const Block* b = find(mem);
    return b ? b->size : 0;
}
