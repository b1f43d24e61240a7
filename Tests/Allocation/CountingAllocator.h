#pragma once

#include <cstdint>

// Counts heap allocations made by this thread while a scope is open.
class FAllocationCounter
{
public:
	FAllocationCounter();
	~FAllocationCounter();

	int64_t GetCount() const;

private:
	int64_t Start;
};
