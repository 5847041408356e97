#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vuzeve {

class Station;

// The records sharing one key, in list order.
struct StationChain {
    Station* head = nullptr;
    Station* tail = nullptr;
};

// An open-addressing hash table from a key to the chain of records with that key. A slot holds
// only the key's hash and the chain; the key itself is read from the chain's first record
// (Traits::Matches), so nothing points into a record that may go. One probe of a flat array
// finds a call among 100k: this lookup runs for every frame heard.
//
// Traits: static uint64_t Hash(const Key&); static bool Matches(const Station&, const Key&).
template <typename Key, typename Traits>
class StationIndex {
public:
    StationChain* Find(const Key& key, uint64_t hash) {
        if (m_slots.empty()) {
            return nullptr;
        }
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (!slot.chain.head) {
                return nullptr;
            }
            if (slot.hash == hash && Traits::Matches(*slot.chain.head, key)) {
                return &slot.chain;
            }
        }
    }

    const StationChain* Find(const Key& key, uint64_t hash) const {
        return const_cast<StationIndex*>(this)->Find(key, hash);
    }

    // Starts loading the slot a lookup of `hash` begins with, so the memory access overlaps
    // with other work of the caller.
    void Prefetch(uint64_t hash) const {
        if (!m_slots.empty()) {
            __builtin_prefetch(&m_slots[hash & m_mask]);
        }
    }

    // The chain of `key`; a new, empty one when there is none (fill its head at once).
    StationChain& FindOrAdd(const Key& key, uint64_t hash) {
        if (StationChain* chain = Find(key, hash)) {
            return *chain;
        }
        if ((m_used + 1) * 2 > m_slots.size()) {
            Grow();
        }
        size_t i = hash & m_mask;
        while (m_slots[i].chain.head) {
            i = (i + 1) & m_mask;
        }
        ++m_used;
        m_slots[i].hash = hash;
        return m_slots[i].chain;
    }

    // Drops the slot of a chain that became empty (backward-shift deletion keeps every other
    // key reachable without tombstones).
    void Erase(StationChain* chain) {
        auto i = static_cast<size_t>(reinterpret_cast<Slot*>(chain) - m_slots.data());
        m_slots[i] = Slot{};
        --m_used;
        for (size_t j = (i + 1) & m_mask; m_slots[j].chain.head; j = (j + 1) & m_mask) {
            const size_t home = m_slots[j].hash & m_mask;
            // Move slot j back into the hole when its home is not between the hole and j.
            if (((j - home) & m_mask) >= ((j - i) & m_mask)) {
                m_slots[i] = m_slots[j];
                m_slots[j] = Slot{};
                i = j;
            }
        }
    }

    void Clear() {
        m_slots.clear();
        m_mask = 0;
        m_used = 0;
    }

private:
    // `chain` first: Erase finds the slot from the chain's address.
    struct Slot {
        StationChain chain;
        uint64_t hash = 0;
    };

    void Grow() {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.resize(old.empty() ? 16 : old.size() * 2);
        m_mask = m_slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.chain.head) {
                size_t i = slot.hash & m_mask;
                while (m_slots[i].chain.head) {
                    i = (i + 1) & m_mask;
                }
                m_slots[i] = slot;
            }
        }
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    size_t m_used = 0;
};

}  // namespace vuzeve
