#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/prefetch.h"

namespace vuzeve {

class Station;

// An open-addressing hash table of records, flat and small: a slot is a 32-bit check value
// (0: empty) and a record pointer, in two arrays, so 100k stations take some 3 MB and a lookup
// reads the record only to confirm its key. The key itself lives in the record: nothing points
// into a record that may go.
//
// The check value is taken from the high half of a 64-bit hash and also chooses the home slot,
// so growing the table and closing the gap an erased slot leaves read the check values only,
// never the records (a cache miss each, some hundred thousand of them when the table doubles
// under the internet feed).
class StationIndex {
public:
    static uint32_t CheckOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32) | 1U; }

    // The first record from `hash`'s home slot on whose check value matches and for which
    // `matches(record)` holds, or null.
    template <typename Match>
    Station* Find(uint64_t hash, Match&& matches) const {
        if (m_capacity == 0) {
            return nullptr;
        }
        const uint32_t check = CheckOf(hash);
        for (size_t i = HomeOf(check); m_checks[i] != 0; i = (i + 1) & m_mask) {
            if (m_checks[i] == check && matches(*m_records[i])) {
                return m_records[i];
            }
        }
        return nullptr;
    }

    // The first record whose check value matches, without looking at it: a likely hit that
    // the caller confirms once the record has been loaded (see Prefetch).
    Station* Candidate(uint64_t hash) const {
        if (m_capacity == 0) {
            return nullptr;
        }
        const uint32_t check = CheckOf(hash);
        for (size_t i = HomeOf(check); m_checks[i] != 0; i = (i + 1) & m_mask) {
            if (m_checks[i] == check) {
                return m_records[i];
            }
        }
        return nullptr;
    }

    // Starts loading the slots a lookup of `hash` begins with.
    void Prefetch(uint64_t hash) const {
        if (m_capacity != 0) {
            const size_t home = HomeOf(CheckOf(hash));
            PrefetchLine(&m_checks[home]);
            PrefetchLine(&m_records[home]);
        }
    }

    // Adds a record under `hash` (a key not yet in the table).
    void Insert(uint64_t hash, Station* record) {
        if ((m_used + 1) * 2 > m_capacity) {
            Grow();
        }
        Place(CheckOf(hash), record);
        ++m_used;
    }

    // The slot holding `record` (put in under `hash`) now holds `replacement`, of the same key.
    void Replace(uint64_t hash, const Station* record, Station* replacement) {
        m_records[SlotOf(hash, record)] = replacement;
    }

    // Removes `record`, put in under `hash`. Backward-shift deletion keeps every other key
    // reachable without tombstones.
    void Erase(uint64_t hash, const Station* record) {
        size_t hole = SlotOf(hash, record);
        m_checks[hole] = 0;
        m_records[hole] = nullptr;
        --m_used;
        for (size_t j = (hole + 1) & m_mask; m_checks[j] != 0; j = (j + 1) & m_mask) {
            const size_t home = HomeOf(m_checks[j]);
            // Move slot j back into the hole when its home is not between the hole and j.
            if (((j - home) & m_mask) >= ((j - hole) & m_mask)) {
                m_checks[hole] = m_checks[j];
                m_records[hole] = m_records[j];
                m_checks[j] = 0;
                m_records[j] = nullptr;
                hole = j;
            }
        }
    }

    void Clear() {
        m_checks.reset();
        m_records.reset();
        m_capacity = 0;
        m_mask = 0;
        m_used = 0;
    }

private:
    // The slot of a record that is in the table.
    // The home slot of a check value (its lowest bit is always set, so it is left out).
    size_t HomeOf(uint32_t check) const { return (check >> 1) & m_mask; }

    size_t SlotOf(uint64_t hash, const Station* record) const {
        size_t i = HomeOf(CheckOf(hash));
        while (m_records[i] != record) {
            i = (i + 1) & m_mask;
        }
        return i;
    }

    void Place(uint32_t check, Station* record) {
        size_t i = HomeOf(check);
        while (m_checks[i] != 0) {
            i = (i + 1) & m_mask;
        }
        m_checks[i] = check;
        m_records[i] = record;
    }

    void Grow() {
        const size_t oldCapacity = m_capacity;
        auto oldChecks = std::move(m_checks);
        auto oldRecords = std::move(m_records);
        m_capacity = oldCapacity == 0 ? 16 : oldCapacity * 2;
        m_mask = m_capacity - 1;
        m_checks = std::make_unique<uint32_t[]>(m_capacity);
        m_records = std::make_unique<Station*[]>(m_capacity);
        for (size_t i = 0; i < oldCapacity; ++i) {
            if (oldChecks[i] != 0) {
                Place(oldChecks[i], oldRecords[i]);
            }
        }
    }

    std::unique_ptr<uint32_t[]> m_checks;
    std::unique_ptr<Station*[]> m_records;
    size_t m_capacity = 0;
    size_t m_mask = 0;
    size_t m_used = 0;
};

}  // namespace vuzeve
