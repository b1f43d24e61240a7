/*
 * Package object that gathers EPackageFlags bits: setting flags only adds to the mask, and a query
 * needs one matching bit.
 */
#pragma once

#include "UObject/Object.h"

class COREUOBJECT_API UPackage : public UObject
{
	DECLARE_INTRINSIC_CLASS(UPackage, UObject, "/Script/CoreUObject")

public:
	void SetPackageFlags(uint32 NewFlags) { PackageFlags |= NewFlags; }
	bool HasAnyPackageFlags(uint32 Flags) const { return (PackageFlags & Flags) != 0; }

private:
	uint32 PackageFlags = PKG_None;
};
