#pragma once

#include "UObject/ObjectMacros.h"

// Slot and serial number of an object: reads as unset once the object is freed, and also
// while it is being destroyed unless asked for such objects.
struct COREUOBJECT_API FWeakObjectPtr
{
	FWeakObjectPtr() = default;
	FWeakObjectPtr(const UObject* Object) { *this = Object; }
	FWeakObjectPtr& operator=(const UObject* Object);

	UObject* Get(bool bEvenIfPendingKill = false) const;
	bool IsValid(bool bEvenIfPendingKill = false) const { return Get(bEvenIfPendingKill) != nullptr; }
	// Referred to an object once, which is gone now.
	bool IsStale() const;
	void Reset() { ObjectIndex = INDEX_NONE; ObjectSerialNumber = 0; }

	bool operator==(const FWeakObjectPtr& Other) const
	{
		return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber;
	}
	bool operator!=(const FWeakObjectPtr& Other) const { return !(*this == Other); }

private:
	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};

template<typename T>
struct TWeakObjectPtr
{
	TWeakObjectPtr() = default;
	TWeakObjectPtr(const T* Object) : Ptr(Object) {}
	TWeakObjectPtr& operator=(const T* Object) { Ptr = Object; return *this; }

	T* Get(bool bEvenIfPendingKill = false) const { return static_cast<T*>(Ptr.Get(bEvenIfPendingKill)); }
	T* operator->() const { return Get(); }
	bool IsValid(bool bEvenIfPendingKill = false) const { return Ptr.IsValid(bEvenIfPendingKill); }
	bool IsStale() const { return Ptr.IsStale(); }
	void Reset() { Ptr.Reset(); }
	explicit operator bool() const { return IsValid(); }
	bool operator==(const TWeakObjectPtr& Other) const { return Ptr == Other.Ptr; }
	bool operator!=(const TWeakObjectPtr& Other) const { return Ptr != Other.Ptr; }

private:
	FWeakObjectPtr Ptr;
};
