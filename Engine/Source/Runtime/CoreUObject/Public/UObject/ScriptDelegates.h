#pragma once

#include "UObject/WeakObjectPtr.h"

// One binding of a dynamic delegate: an object and the name of one of its functions.
class COREUOBJECT_API FScriptDelegate
{
public:
	void BindUFunction(UObject* InObject, FName InFunctionName)
	{
		Object = InObject;
		FunctionName = InFunctionName;
	}
	void Unbind() { Object.Reset(); FunctionName = NAME_None; }
	bool IsBound() const;
	UObject* GetUObject() const { return Object.Get(); }
	UObject* GetUObjectEvenIfUnreachable() const { return Object.Get(true); }
	FName GetFunctionName() const { return FunctionName; }

	bool operator==(const FScriptDelegate& Other) const { return Object == Other.Object && FunctionName == Other.FunctionName; }

private:
	FWeakObjectPtr Object;
	FName FunctionName;
};

// Ordered list of bindings. A broadcast walks a copy of the list: bindings whose object is
// gone or whose function name is empty are dropped, bindings of objects being destroyed are
// skipped and kept, and bindings added by a handler first run at the next broadcast.
class COREUOBJECT_API FMulticastScriptDelegate
{
public:
	bool IsBound() const { return InvocationList.Num() > 0; }
	bool Contains(const FScriptDelegate& InDelegate) const { return InvocationList.Contains(InDelegate); }
	void AddUnique(const FScriptDelegate& InDelegate) { InvocationList.AddUnique(InDelegate); }
	void Add(const FScriptDelegate& InDelegate) { InvocationList.Add(InDelegate); }
	void Remove(const FScriptDelegate& InDelegate) { InvocationList.RemoveSingle(InDelegate); }
	void Remove(const UObject* InObject, FName InFunctionName);
	void RemoveAll(const UObject* InObject);
	void Clear() { InvocationList.Empty(); }
	int32 Num() const { return InvocationList.Num(); }
	const TArray<FScriptDelegate>& GetInvocationList() const { return InvocationList; }

	void ProcessMulticastDelegate(void* Parameters) const;

private:
	mutable TArray<FScriptDelegate> InvocationList;
};

// Declares the native type of a dynamic multicast delegate signature; the header tool
// generates the reflected signature and the body of Broadcast.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(TName) \
	class TName : public FMulticastScriptDelegate \
	{ \
	public: \
		void Broadcast() const; \
	};

#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(TName, T1, N1) \
	class TName : public FMulticastScriptDelegate \
	{ \
	public: \
		void Broadcast(T1 N1) const; \
	};

#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(TName, T1, N1, T2, N2) \
	class TName : public FMulticastScriptDelegate \
	{ \
	public: \
		void Broadcast(T1 N1, T2 N2) const; \
	};

#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(TName, T1, N1, T2, N2, T3, N3) \
	class TName : public FMulticastScriptDelegate \
	{ \
	public: \
		void Broadcast(T1 N1, T2 N2, T3 N3) const; \
	};
