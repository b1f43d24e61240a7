/*
 * Wraps one callable of a fixed signature in a std::function, so code can hold and invoke a method
 * or a lambda without knowing its class. The Create functions return a bound delegate by value,
 * and a copy carries its own copy of the callable. The macros merely name instantiations for
 * common signatures.
 */
#pragma once

#include <functional>
#include <utility>

#include "HAL/Platform.h"

// Native single-cast delegate.
template<typename RetType, typename... ParamTypes>
class TBaseDelegate
{
public:
	template<typename UserClass>
	using TMethodPtr = RetType (UserClass::*)(ParamTypes...);

	template<typename UserClass>
	static TBaseDelegate CreateRaw(UserClass* Object, TMethodPtr<UserClass> Method)
	{
		TBaseDelegate Result;
		Result.BindRaw(Object, Method);
		return Result;
	}
	template<typename FunctorType>
	static TBaseDelegate CreateLambda(FunctorType&& Functor)
	{
		TBaseDelegate Result;
		Result.Callable = std::forward<FunctorType>(Functor);
		return Result;
	}

	template<typename UserClass>
	void BindRaw(UserClass* Object, TMethodPtr<UserClass> Method)
	{
		// Captures the bare pointer, which does not keep Object alive: it must outlive the last
		// call through this delegate and its copies.
		Callable = [Object, Method](ParamTypes... Params) -> RetType { return (Object->*Method)(Params...); };
	}
	void Unbind() { Callable = nullptr; }
	bool IsBound() const { return static_cast<bool>(Callable); }

	// An unbound delegate makes std::function throw std::bad_function_call, so test IsBound first.
	RetType Execute(ParamTypes... Params) const { return Callable(Params...); }

private:
	std::function<RetType(ParamTypes...)> Callable;
};

#define DECLARE_DELEGATE(Name) typedef TBaseDelegate<void> Name;
#define DECLARE_DELEGATE_OneParam(Name, P1) typedef TBaseDelegate<void, P1> Name;
#define DECLARE_DELEGATE_TwoParams(Name, P1, P2) typedef TBaseDelegate<void, P1, P2> Name;
#define DECLARE_DELEGATE_RetVal(Ret, Name) typedef TBaseDelegate<Ret> Name;
#define DECLARE_DELEGATE_RetVal_OneParam(Ret, Name, P1) typedef TBaseDelegate<Ret, P1> Name;
