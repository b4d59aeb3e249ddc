/*
 * Caches one value per text, family and pixel size and drops it after a number of unused frames.
 * Find and Insert stamp a slot with the current frame number; EndFrame, called once a frame,
 * advances that number and sweeps out stale slots. Whatever leaves the cache, by age, replacement
 * or Clear, is first passed to the release callback when one is set.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace platform {

struct TextKey {
    std::string text;
    std::string family;
    int pixelSize = 0;

    friend bool operator==(const TextKey&, const TextKey&) = default;
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const noexcept
    {
        const std::size_t h = std::hash<std::string>()(k.text) * 31 + std::hash<std::string>()(k.family);
        return h * 31 + std::hash<int>()(k.pixelSize);
    }
};

// Rendered strings kept between frames, so unchanged text is not rasterised
// again. Entries not used for `framesToKeep` frames are released.
template <typename Entry> class StringCache {
public:
    using Release = std::function<void(Entry&)>;

    explicit StringCache(int framesToKeep, Release release = {})
        : framesToKeep_(framesToKeep), release_(std::move(release))
    {
    }
    ~StringCache() { Clear(); }
    StringCache(const StringCache&) = delete;
    StringCache& operator=(const StringCache&) = delete;

    // Marks the entry as used this frame.
    Entry* Find(const TextKey& key)
    {
        const auto it = slots_.find(key);
        if (it == slots_.end()) {
            return nullptr;
        }
        it->second.lastUsed = frame_;
        return &it->second.entry;
    }

    Entry& Insert(TextKey key, Entry entry)
    {
        // try_emplace on a known key keeps the old slot, so its entry is released before it is
        // overwritten. The reference returned stays valid until the entry is erased, as the map
        // does not move its nodes.
        auto [it, inserted] = slots_.try_emplace(std::move(key));
        if (!inserted && release_) {
            release_(it->second.entry);
        }
        it->second = Slot{std::move(entry), frame_};
        return it->second.entry;
    }

    // Ends a frame: entries left unused long enough are released.
    void EndFrame()
    {
        ++frame_;
        for (auto it = slots_.begin(); it != slots_.end();) {
            // With framesToKeep_ at 2, an entry last used in frame 10 survives the calls that
            // reach 11 and 12 and goes at 13, where 13 - 10 > 2.
            if (frame_ - it->second.lastUsed > framesToKeep_) {
                if (release_) {
                    release_(it->second.entry);
                }
                it = slots_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Clear()
    {
        if (release_) {
            for (auto& [key, slot] : slots_) {
                release_(slot.entry);
            }
        }
        slots_.clear();
    }

    std::size_t Size() const { return slots_.size(); }

private:
    struct Slot {
        Entry entry;
        long lastUsed = 0;
    };

    int framesToKeep_;
    Release release_;
    std::unordered_map<TextKey, Slot, TextKeyHash> slots_;
    long frame_ = 0;
};

} // namespace platform
