/*
 * Replaces the global new and delete operators so that a test can count the heap allocations of
 * its own thread. The new operators all go through one function, which raises a thread-local total
 * while at least one counter is open. A counter remembers the total at its construction and
 * reports the growth since then.
 */
#include "CountingAllocator.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{
	thread_local int64_t GAllocations = 0;
	thread_local int32_t GOpenCounters = 0;

	void* Allocate(std::size_t Size, std::size_t Alignment)
	{
		if (GOpenCounters > 0)
		{
			++GAllocations;
		}
		// malloc may return null for zero bytes, which would be taken for a failure below.
		if (Size == 0)
		{
			Size = 1;
		}
		// aligned_alloc is given a multiple of the alignment: 40 bytes at alignment 32 become (40
		// + 31) / 32 * 32 = 64.
		void* Memory = Alignment <= alignof(std::max_align_t)
			? std::malloc(Size)
			: std::aligned_alloc(Alignment, (Size + Alignment - 1) / Alignment * Alignment);
		if (!Memory)
		{
			throw std::bad_alloc();
		}
		return Memory;
	}
}

FAllocationCounter::FAllocationCounter()
	: Start(GAllocations)
{
	++GOpenCounters;
}

FAllocationCounter::~FAllocationCounter()
{
	--GOpenCounters;
}

int64_t FAllocationCounter::GetCount() const
{
	// The total is never reset, so nested counters work: an allocation inside the inner scope
	// counts for the outer one too.
	return GAllocations - Start;
}

void* operator new(std::size_t Size) { return Allocate(Size, alignof(std::max_align_t)); }
void* operator new[](std::size_t Size) { return Allocate(Size, alignof(std::max_align_t)); }
void* operator new(std::size_t Size, std::align_val_t Alignment) { return Allocate(Size, static_cast<std::size_t>(Alignment)); }
void* operator new[](std::size_t Size, std::align_val_t Alignment) { return Allocate(Size, static_cast<std::size_t>(Alignment)); }
// The exception must be caught here, because leaving a noexcept function with it would terminate
// the program.
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept { try { return Allocate(Size, alignof(std::max_align_t)); } catch (...) { return nullptr; } }
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept { try { return Allocate(Size, alignof(std::max_align_t)); } catch (...) { return nullptr; } }
// free accepts memory from both malloc and aligned_alloc, so the delete forms need not tell them
// apart.
void operator delete(void* Memory) noexcept { std::free(Memory); }
void operator delete[](void* Memory) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::size_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::size_t) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::align_val_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::align_val_t) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::size_t, std::align_val_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::size_t, std::align_val_t) noexcept { std::free(Memory); }
