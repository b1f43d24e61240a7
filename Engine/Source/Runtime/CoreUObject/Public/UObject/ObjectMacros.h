/*
 * Supplies the flag sets and macros that the reflection headers share. Flags are single bits in
 * 32-bit enums, or in a 64-bit integer for properties, and are combined into masks by the
 * operators beside them. The reflection markers vanish for the compiler, except the body macros,
 * which paste together the name of a macro that generated code has to define. The function macros
 * at the end give each native thunk one common signature.
 */
#pragma once

#include "CoreMinimal.h"

class UObject;
class UClass;
class UStruct;
class UFunction;
class FObjectInitializer;

enum EObjectFlags : uint32
{
	RF_NoFlags = 0,
	RF_Public = 1u << 0,
	RF_Standalone = 1u << 1,
	RF_MarkAsNative = 1u << 2,
	RF_Transactional = 1u << 3,
	RF_ClassDefaultObject = 1u << 4,
	RF_ArchetypeObject = 1u << 5,
	RF_Transient = 1u << 6,
	RF_BeginDestroyed = 1u << 7,
	RF_FinishDestroyed = 1u << 8,
};
// A plain | of two enumerators yields an integer, which C++ won't convert back to the enum
// implicitly, hence the casts. There is no operator& for this type, so a mask test gives an
// integer to compare with 0.
inline EObjectFlags operator|(EObjectFlags A, EObjectFlags B) { return static_cast<EObjectFlags>(static_cast<uint32>(A) | static_cast<uint32>(B)); }
inline EObjectFlags& operator|=(EObjectFlags& A, EObjectFlags B) { return A = A | B; }

// Has no operators of its own: combined values decay to uint32, the type in which UPackage takes
// and stores them.
enum EPackageFlags : uint32
{
	PKG_None = 0,
	PKG_CompiledIn = 1u << 0,
	PKG_ContainsScript = 1u << 1,
};

enum EClassFlags : uint32
{
	CLASS_None = 0,
	CLASS_Abstract = 1u << 0,
	CLASS_DefaultConfig = 1u << 1,
	CLASS_Config = 1u << 2,
	CLASS_Transient = 1u << 3,
	CLASS_Native = 1u << 4,
	CLASS_RequiredAPI = 1u << 5,
	CLASS_DefaultToInstanced = 1u << 6,
	CLASS_EditInlineNew = 1u << 7,
	CLASS_Intrinsic = 1u << 8,
	CLASS_Constructed = 1u << 9,
	CLASS_CompiledFromContent = 1u << 10,
	CLASS_MinimalAPI = 1u << 11,

	// Passed from a class to the classes derived from it.
	CLASS_Inherit = CLASS_Transient | CLASS_DefaultConfig | CLASS_Config | CLASS_DefaultToInstanced,
};
inline EClassFlags operator|(EClassFlags A, EClassFlags B) { return static_cast<EClassFlags>(static_cast<uint32>(A) | static_cast<uint32>(B)); }
inline EClassFlags operator&(EClassFlags A, EClassFlags B) { return static_cast<EClassFlags>(static_cast<uint32>(A) & static_cast<uint32>(B)); }
inline EClassFlags& operator|=(EClassFlags& A, EClassFlags B) { return A = A | B; }

enum EFunctionFlags : uint32
{
	FUNC_None = 0,
	FUNC_Final = 1u << 0,
	FUNC_BlueprintAuthorityOnly = 1u << 1,
	FUNC_Native = 1u << 2,
	FUNC_Event = 1u << 3,
	FUNC_Static = 1u << 4,
	FUNC_MulticastDelegate = 1u << 5,
	FUNC_Public = 1u << 6,
	FUNC_Private = 1u << 7,
	FUNC_Protected = 1u << 8,
	FUNC_Delegate = 1u << 9,
	FUNC_HasOutParms = 1u << 10,
	FUNC_BlueprintCallable = 1u << 11,
	FUNC_BlueprintEvent = 1u << 12,
	FUNC_BlueprintPure = 1u << 13,
	FUNC_Const = 1u << 14,

	// Covers bits 6 to 8, so the mask is 0x1C0. And-ing with it isolates a function's access
	// level; and-ing with its complement clears the level before another is set.
	FUNC_AccessSpecifiers = FUNC_Public | FUNC_Private | FUNC_Protected,
};
inline EFunctionFlags operator|(EFunctionFlags A, EFunctionFlags B) { return static_cast<EFunctionFlags>(static_cast<uint32>(A) | static_cast<uint32>(B)); }
inline EFunctionFlags operator&(EFunctionFlags A, EFunctionFlags B) { return static_cast<EFunctionFlags>(static_cast<uint32>(A) & static_cast<uint32>(B)); }
// Also sets bits that no enumerator names, so the result is useful as a mask for & rather than as
// a set of flags.
inline EFunctionFlags operator~(EFunctionFlags A) { return static_cast<EFunctionFlags>(~static_cast<uint32>(A)); }

// A plain integer rather than an enum, so the built-in bit operators work without casts. The ull
// suffix keeps the shifts and masks 64 bits wide.
typedef uint64 EPropertyFlags;
#define CPF_None                       (0ull)
#define CPF_Edit                       (1ull << 0)
#define CPF_ConstParm                  (1ull << 1)
#define CPF_BlueprintVisible           (1ull << 2)
#define CPF_ExportObject               (1ull << 3)
#define CPF_BlueprintReadOnly          (1ull << 4)
#define CPF_Parm                       (1ull << 5)
#define CPF_OutParm                    (1ull << 6)
#define CPF_ZeroConstructor            (1ull << 7)
#define CPF_ReturnParm                 (1ull << 8)
#define CPF_Transient                  (1ull << 9)
#define CPF_Config                     (1ull << 10)
#define CPF_DisableEditOnInstance      (1ull << 11)
#define CPF_EditConst                  (1ull << 12)
#define CPF_InstancedReference         (1ull << 13)
#define CPF_BlueprintAssignable        (1ull << 14)
#define CPF_IsPlainOldData             (1ull << 15)
#define CPF_NoDestructor               (1ull << 16)
#define CPF_Protected                  (1ull << 17)
#define CPF_HasGetValueTypeHash        (1ull << 18)
#define CPF_DisableEditOnTemplate      (1ull << 19)

enum EStructFlags : uint32
{
	STRUCT_NoFlags = 0,
	STRUCT_Native = 1u << 0,
	STRUCT_Atomic = 1u << 1,
	STRUCT_Immutable = 1u << 2,
};
inline EStructFlags operator|(EStructFlags A, EStructFlags B) { return static_cast<EStructFlags>(static_cast<uint32>(A) | static_cast<uint32>(B)); }

// Markers read by the header tool; to the compiler they are nothing.
#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UMETA(...)
#define UPARAM(...)
#define UINTERFACE(...)

// Two steps are needed because operands of ## are not macro-expanded. The outer macro expands
// CURRENT_FILE_ID and __LINE__ first, and the inner one then pastes the results.
#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
#define GENERATED_UCLASS_BODY(...) GENERATED_BODY()
#define GENERATED_USTRUCT_BODY(...) GENERATED_BODY()

// Native thunk of a reflected function: the object and its parameter block.
typedef void (*FNativeFuncPtr)(UObject* Context, void* Parms);
// Static, so that its address fits FNativeFuncPtr; the object arrives as Context instead of this.
#define DECLARE_FUNCTION(Name) static void Name(UObject* Context, void* Parms)
// Omits static, which is not allowed on a member defined outside its class. Either argument may go
// unused, for example when the function takes no parameters.
#define DEFINE_FUNCTION(Name) void Name([[maybe_unused]] UObject* Context, [[maybe_unused]] void* Parms)
