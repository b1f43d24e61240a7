#include "UObjectHash.h"

#include <cstddef>
#include <functional>
#include <unordered_map>

namespace
{
	struct FOuterAndName
	{
		const UObjectBase* Outer;
		int32 Name;

		bool operator==(const FOuterAndName& Other) const { return Outer == Other.Outer && Name == Other.Name; }
	};

	struct FOuterAndNameHash
	{
		std::size_t operator()(const FOuterAndName& Key) const
		{
			return std::hash<const void*>()(Key.Outer) * 31u + std::hash<int32>()(Key.Name);
		}
	};

	struct FHashTables
	{
		std::unordered_map<FOuterAndName, UObjectHash::FBucket, FOuterAndNameHash> ByOuterAndName;
		std::unordered_map<int32, UObjectHash::FBucket> ByName;
	};

	// Never destroyed, as the object array is not: objects outlive static destruction.
	FHashTables& Tables()
	{
		static FHashTables& Instance = *new FHashTables();
		return Instance;
	}

	int32 SerialNumberOf(const UObjectBase* Object)
	{
		const FUObjectItem* Item = GUObjectArray.IndexToObject(Object->GetUniqueID());
		return Item ? Item->SerialNumber : 0;
	}

	template<typename TMapType, typename TKey>
	void RemoveFromBucket(TMapType& Map, const TKey& Key, int32 SerialNumber)
	{
		auto Found = Map.find(Key);
		if (Found == Map.end())
		{
			return;
		}
		Found->second.erase(SerialNumber);
		if (Found->second.empty())
		{
			Map.erase(Found);
		}
	}
}

namespace UObjectHash
{
	void HashObject(UObjectBase* Object)
	{
		const int32 Name = Object->GetFName().GetComparisonIndex();
		const int32 SerialNumber = SerialNumberOf(Object);
		Tables().ByOuterAndName[FOuterAndName{Object->GetOuter(), Name}][SerialNumber] = Object;
		Tables().ByName[Name][SerialNumber] = Object;
	}

	void UnhashObject(UObjectBase* Object)
	{
		const int32 Name = Object->GetFName().GetComparisonIndex();
		const int32 SerialNumber = SerialNumberOf(Object);
		RemoveFromBucket(Tables().ByOuterAndName, FOuterAndName{Object->GetOuter(), Name}, SerialNumber);
		RemoveFromBucket(Tables().ByName, Name, SerialNumber);
	}

	const FBucket* FindByOuterAndName(const UObjectBase* Outer, FName Name)
	{
		const auto Found = Tables().ByOuterAndName.find(FOuterAndName{Outer, Name.GetComparisonIndex()});
		return Found != Tables().ByOuterAndName.end() ? &Found->second : nullptr;
	}

	const FBucket* FindByName(FName Name)
	{
		const auto Found = Tables().ByName.find(Name.GetComparisonIndex());
		return Found != Tables().ByName.end() ? &Found->second : nullptr;
	}
}
