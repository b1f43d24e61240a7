/*
 * Creates the UPackage class object on first use, with UObject as its superclass, and returns the
 * same one on later calls.
 */
#include "UObject/Package.h"

#include "UObject/Class.h"

UClass* UPackage::StaticClass()
{
	static UClass* PrivateStaticClass = nullptr;
	if (!PrivateStaticClass)
	{
		GetPrivateStaticClassBody(StaticPackage(), TEXT("Package"), PrivateStaticClass, sizeof(UPackage), alignof(UPackage),
			CLASS_Native | CLASS_Intrinsic, TEXT("Engine"),
			[](const FObjectInitializer& X) { new (X.GetObj()) UPackage(); },
			&UObject::StaticClass, &UObject::StaticClass);
	}
	return PrivateStaticClass;
}
