/*
 * Hands out object slots and recycles freed ones, last freed first. A reused slot gets a new
 * serial number, which tells its new object from the old one.
 */
#include "UObject/UObjectArray.h"

#include "UObject/Object.h"

// The array is never destroyed, so objects destroyed during program exit can still free their
// slots.
FUObjectArray& GUObjectArray = *new FUObjectArray();

int32 FUObjectArray::AllocateIndex(UObjectBase* Object)
{
	int32 Index;
	if (FreeSlots.Num() > 0)
	{
		Index = FreeSlots.Last();
		FreeSlots.RemoveAt(FreeSlots.Num() - 1);
	}
	else
	{
		Index = Items.AddDefaulted();
	}
	FUObjectItem& Item = Items[Index];
	Item.Object = Object;
	Item.SerialNumber = NextSerialNumber++;
	Item.Flags = EInternalObjectFlags::None;
	return Index;
}

void FUObjectArray::FreeIndex(int32 Index)
{
	if (!Items.IsValidIndex(Index))
	{
		return;
	}
	Items[Index] = FUObjectItem();
	FreeSlots.Add(Index);
}

FUObjectItem* FUObjectArray::IndexToObject(int32 Index)
{
	return Items.IsValidIndex(Index) ? &Items[Index] : nullptr;
}

const FUObjectItem* FUObjectArray::IndexToObject(int32 Index) const
{
	return Items.IsValidIndex(Index) ? &Items[Index] : nullptr;
}

FUObjectItem* FUObjectArray::ObjectToItem(const UObjectBase* Object)
{
	if (!Object)
	{
		return nullptr;
	}
	FUObjectItem* Item = IndexToObject(Object->GetUniqueID());
	// The pointer must match as well, as the slot may belong to another object.
	return Item && Item->Object == Object ? Item : nullptr;
}
