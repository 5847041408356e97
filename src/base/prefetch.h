#pragma once

namespace vuzeve {

// Starts loading the cache line at `address` (any address: a prefetch never faults). An asm
// statement rather than __builtin_prefetch: GCC deletes a builtin prefetch that stands under a
// condition, or in a function whose result goes unused, as a statement without effect, and
// the lookups ahead of the decoder are made of exactly those.
inline void PrefetchLine(const void* address) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address);
#endif
}

}  // namespace vuzeve
