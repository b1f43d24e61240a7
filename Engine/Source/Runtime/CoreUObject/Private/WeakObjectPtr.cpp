/*
 * Implements weak object references as an index into the global object array plus a serial number,
 * which Get compares with the slot's current one.
 */
#include "UObject/WeakObjectPtr.h"

#include "UObject/Object.h"

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	const FUObjectItem* Item = Object ? GUObjectArray.ObjectToItem(Object) : nullptr;
	if (!Item)
	{
		Reset();
		return *this;
	}
	ObjectIndex = Object->GetUniqueID();
	ObjectSerialNumber = Item->SerialNumber;
	return *this;
}

UObject* FWeakObjectPtr::Get(bool bEvenIfPendingKill) const
{
	const FUObjectItem* Item = GUObjectArray.IndexToObject(ObjectIndex);
	// A differing serial number means the slot no longer holds the referenced object.
	if (!Item || !Item->Object || Item->SerialNumber != ObjectSerialNumber)
	{
		return nullptr;
	}
	UObject* Object = static_cast<UObject*>(Item->Object);
	if (!bEvenIfPendingKill && Object->IsPendingKillOrBeingDestroyed())
	{
		return nullptr;
	}
	return Object;
}

bool FWeakObjectPtr::IsStale() const
{
	// Objects pending kill still resolve here, so they are not stale.
	return ObjectSerialNumber != 0 && Get(true) == nullptr;
}
