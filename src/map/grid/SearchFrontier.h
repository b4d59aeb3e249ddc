#pragma once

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
// heap at all.
class SearchFrontier {
public:
    bool Empty() const { return size == 0 && !isHeld; }

    void Clear()
    {
        size = 0;
        order = 0;
        isHeld = false;
    }

    // Makes room for `extra` pushes, so that they never allocate.
    void Reserve(std::size_t extra)
    {
        if (heap.size() < size + extra) {
            heap.resize(2 * (size + extra));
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
        // Locals, so that stores into entries need not reload the members.
        Entry* const entries = heap.data();
        std::size_t hole = size++;
        while (hole > 0) {
            const std::size_t parent = (hole - 1) / 2;
            if (entries[parent].key < entry.key) {
                break;
            }
            entries[hole] = entries[parent];
            hole = parent;
        }
        entries[hole] = entry;
    }

    // The slot of least priority; the frontier must not be empty.
    std::uint32_t Pop()
    {
        if (isHeld && (size == 0 || held.key < heap[0].key)) {
            isHeld = false;
            return held.slot;
        }
        Entry* const entries = heap.data();
        const std::size_t count = --size;
        const std::uint32_t slot = entries[0].slot;
        const Entry last = entries[count];
        std::size_t hole = 0;
        for (;;) {
            std::size_t child = 2 * hole + 1;
            if (child >= count) {
                break;
            }
            if (child + 1 < count && entries[child + 1].key < entries[child].key) {
                ++child;
            }
            if (last.key < entries[child].key) {
                break;
            }
            entries[hole] = entries[child];
            hole = child;
        }
        entries[hole] = last;
        return slot;
    }

private:
    struct Entry {
        std::uint64_t key;
        std::uint32_t slot;
    };

    std::vector<Entry> heap;
    std::size_t size = 0;
    Entry held{};
    bool isHeld = false;
    std::uint32_t order = 0;
};

} // namespace drovenne
