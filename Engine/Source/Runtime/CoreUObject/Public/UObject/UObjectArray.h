#pragma once

#include "UObject/ObjectMacros.h"

class UObjectBase;

namespace EInternalObjectFlags
{
	enum Type : uint32
	{
		None = 0,
		PendingKill = 1u << 0,
		Native = 1u << 1,
	};
}

struct FUObjectItem
{
	UObjectBase* Object = nullptr;
	int32 SerialNumber = 0;
	uint32 Flags = EInternalObjectFlags::None;

	bool IsPendingKill() const { return (Flags & EInternalObjectFlags::PendingKill) != 0; }
};

// Every live object has one slot; a slot's serial number changes whenever it is reused,
// so weak references to a freed object read as unset.
class COREUOBJECT_API FUObjectArray
{
public:
	int32 AllocateIndex(UObjectBase* Object);
	void FreeIndex(int32 Index);

	FUObjectItem* IndexToObject(int32 Index);
	const FUObjectItem* IndexToObject(int32 Index) const;
	FUObjectItem* ObjectToItem(const UObjectBase* Object);
	int32 GetObjectArrayNum() const { return Items.Num(); }

private:
	TArray<FUObjectItem> Items;
	TArray<int32> FreeSlots;
	int32 NextSerialNumber = 1;
};

// Never destroyed: objects stay reachable through it until the process ends.
extern COREUOBJECT_API FUObjectArray& GUObjectArray;
