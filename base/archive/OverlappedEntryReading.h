#pragma once

#include "base/archive/ZipEntryReading.h"

#include <cstdint>

// A large entry read on two threads: this one reads the compressed bytes and
// inflates them, a second takes the CRC of what came out and hands it to the
// sink, so that only inflating stands on the path of every byte. Holds
// kOverlapSlots buffers of kOverlapSlotSize however large the entry.
constexpr unsigned kOverlapSlots = 3;
constexpr std::size_t kOverlapSlotSize = 256 * 1024;

// Whether the entry is one overlapped reading takes: deflated or stored, not
// encrypted, larger than a few buffers.
bool readsOverlapped(std::uint16_t method, std::uint16_t flags, std::uint64_t size);

// Reads the current entry (its information given), opened raw here, as
// readCurrentEntry would. None when the second thread or the buffers cannot
// be had: nothing was read then, and the caller reads the entry the plain way.
bool readCurrentEntryOverlapped(void* reader, std::uint16_t method, std::uint32_t crc, EntrySink& sink,
                                EntryReading& reading);
