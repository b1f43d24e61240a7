#pragma once

#include <map>

#include "UObject/Object.h"

// Every live object by outer and name, and by name alone, so that finding one does not scan
// every object. Objects join once they have a slot and leave before they give it up.
namespace UObjectHash
{
	// Objects by the serial number of their slot: the oldest first, and cheap to leave.
	typedef std::map<int32, UObjectBase*> FBucket;

	void HashObject(UObjectBase* Object);
	void UnhashObject(UObjectBase* Object);

	// The objects of that name lying directly in Outer; null when there are none.
	const FBucket* FindByOuterAndName(const UObjectBase* Outer, FName Name);
	// The objects of that name in any outer; null when there are none.
	const FBucket* FindByName(FName Name);
}
