#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace drovenne {

// The open list of the path search: a binary min-heap of node slots keyed by
// a non-negative float, equal priorities first-in first-out. The key packs
// the priority's bits above an insertion counter, so one integer comparison
// orders two entries. Its storage is kept between searches.
//
// The least entry pushed since the last pop is held beside the heap: a search
// heading for its goal usually takes it next, and then it never enters the
// heap at all. The others wait unsorted after the heap, with their least key
// known, and are sifted in only when a pop may need one of them: a search
// that keeps taking the held entry never orders them.
class SearchFrontier {
public:
    bool Empty() const { return count == 0 && !isHeld; }

    void Clear()
    {
        heapSize = 0;
        count = 0;
        order = 0;
        isHeld = false;
        leastWaiting = noKey;
    }

    // Makes room for `extra` pushes, so that they never allocate.
    void Reserve(std::size_t extra)
    {
        if (entries.size() < count + extra) {
            entries.resize(2 * (count + extra));
        }
    }

    // Room must have been reserved.
    void Push(std::uint32_t slot, float priority)
    {
        // Non-negative floats order like their bits.
        std::uint32_t bits;
        std::memcpy(&bits, &priority, sizeof bits);
        Entry entry{(std::uint64_t(bits) << 32) | order++, slot};
        if (!isHeld) {
            held = entry;
            isHeld = true;
            return;
        }
        if (entry.key < held.key) {
            std::swap(entry, held);
        }
        entries[count++] = entry;
        leastWaiting = std::min(leastWaiting, entry.key);
    }

    // The slot of least priority; the frontier must not be empty.
    std::uint32_t Pop()
    {
        if (isHeld && held.key < leastWaiting && (heapSize == 0 || held.key < entries[0].key)) {
            isHeld = false;
            return held.slot;
        }
        SiftInWaiting();
        if (isHeld && (heapSize == 0 || held.key < entries[0].key)) {
            isHeld = false;
            return held.slot;
        }
        return PopHeap();
    }

private:
    struct Entry {
        std::uint64_t key;
        std::uint32_t slot;
    };
    static constexpr std::uint64_t noKey = ~std::uint64_t(0);

    void SiftInWaiting()
    {
        // Locals, so that stores into entries need not reload the members.
        Entry* const heap = entries.data();
        for (; heapSize < count; ++heapSize) {
            const Entry entry = heap[heapSize];
            std::size_t hole = heapSize;
            while (hole > 0) {
                const std::size_t parent = (hole - 1) / 2;
                if (heap[parent].key < entry.key) {
                    break;
                }
                heap[hole] = heap[parent];
                hole = parent;
            }
            heap[hole] = entry;
        }
        leastWaiting = noKey;
    }

    // Every entry must be in the heap.
    std::uint32_t PopHeap()
    {
        Entry* const heap = entries.data();
        const std::size_t last = --heapSize;
        count = heapSize;
        const std::uint32_t slot = heap[0].slot;
        const Entry moved = heap[last];
        std::size_t hole = 0;
        for (;;) {
            std::size_t child = 2 * hole + 1;
            if (child >= last) {
                break;
            }
            if (child + 1 < last && heap[child + 1].key < heap[child].key) {
                ++child;
            }
            if (moved.key < heap[child].key) {
                break;
            }
            heap[hole] = heap[child];
            hole = child;
        }
        heap[hole] = moved;
        return slot;
    }

    // The heap in [0, heapSize), then the waiting entries up to count.
    std::vector<Entry> entries;
    std::size_t heapSize = 0;
    std::size_t count = 0;
    std::uint64_t leastWaiting = noKey;
    Entry held{};
    bool isHeld = false;
    std::uint32_t order = 0;
};

} // namespace drovenne
