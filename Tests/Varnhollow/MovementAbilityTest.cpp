/*
 * Tests movement abilities from their reflected layout to their effect on a character's movement
 * mode. Most behaviour tests build a character in a fresh world, put it in a custom mode, attach a
 * form and give that form to an ability whose content class records the start and end events. Each
 * record holds the mode at the moment of the event, so one log shows both the order of events and
 * whether walking was restored before the end event. The log is shared by the tests: SetUp clears
 * it, and loops must clear it between rows. Force directions are compared exactly with a local
 * copy of the normalising arithmetic.
 */
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include "ConstMovementForce.h"
#include "Engine/World.h"
#include "FormBase.h"
#include "FormCharacter.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "MovementAbility.h"
#include "MovementTesting.h"
#include "ReflectionExpectations.h"
#include "TestMovementAbility.h"
#include "TestPrinters.h"
#include "UObject/ContentScript.h"

using namespace MovementTesting;
using namespace ReflectionExpectations;

namespace
{
	TArray<FString>& Log()
	{
		// A function-local static, because the event handler is a plain function and has no
		// fixture to write to. Entries therefore outlive a test until Reset is called.
		static TArray<FString> Entries;
		return Entries;
	}

	// The movement mode of the character that owns the ability's form, as the handler sees it.
	FString ModeSeenBy(UTestMovementAbility* Ability)
	{
		// The form is read through reflection on each event, so the result reflects what the
		// ability holds at that moment. No form, or an owner that is not a character, gives
		// "none".
		FContentValue Form;
		FContent::Get(Ability, Ability, FName(TEXT("form_")), Form);
		const UFormBase* FormBase = Cast<UFormBase>(Form.GetObject());
		const ACharacter* Character = FormBase ? Cast<ACharacter>(FormBase->GetOwner()) : nullptr;
		if (!Character)
		{
			return TEXT("none");
		}
		const UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		// Main mode and custom submode, joined by a slash. The same format is used by Mode and by
		// the expected strings below, so a change here has to be made there too.
		return FString::Printf(TEXT("%d/%d"), int32(Movement->MovementMode.GetIntValue()), int32(Movement->CustomMovementMode));
	}

	// Serves both events. The name of the running function tells them apart, so an end event
	// without a character is logged as "OnAbilityEnd(none)".
	void RecordEvent(FContentFrame& Frame)
	{
		UTestMovementAbility* Ability = Frame.GetSelf<UTestMovementAbility>();
		Log().Add(Frame.GetFunction()->GetName() + TEXT("(") + ModeSeenBy(Ability) + TEXT(")"));
	}

	UClass* AbilityClass()
	{
		// Built on the first call and reused afterwards. Both events get the recording handler, so
		// a missing or extra event shows up as a difference in the log.
		static UClass* Class = FContentClassBuilder(TEXT("BP_Dash"), UTestMovementAbility::StaticClass())
			.Implement(TEXT("OnAbilityStart"), &RecordEvent)
			.Implement(TEXT("OnAbilityEnd"), &RecordEvent)
			.Build();
		return Class;
	}

	UClass* FormClass()
	{
		static UClass* Class = FContentClassBuilder(TEXT("BP_DashForm"), UFormBase::StaticClass()).Build();
		return Class;
	}

	FConstMovementForce MakeForce(const FVector& Direction, float Magnitude, float SpeedScale)
	{
		FConstMovementForce Force;
		Force.force = Direction;
		Force.magnitude = Magnitude;
		Force.speedScale = SpeedScale;
		return Force;
	}

	// The direction that InitAbility makes, in single precision: the squares summed X, Y, Z, and
	// the processor's reciprocal-square-root estimate refined twice, as the engine's fast one does.
	// The estimate differs between processors, so the exact result is worked out here.
	FVector UnitOrZero(const FVector& Direction)
	{
		const float SquareSum = Direction.X * Direction.X + Direction.Y * Direction.Y + Direction.Z * Direction.Z;
		// Written as a negated pair so that a sum of exactly 1 and a NaN sum both return the input
		// unchanged: NaN compares false both ways. A plain test for equality with 1 would let NaN
		// through to the scaling.
		if (!(SquareSum < 1.f || SquareSum > 1.f))
		{
			return Direction;
		}
		// Sums below the bound are treated as having no direction. For (0.05, 0.05, 0.05) the sum
		// is about 0.0075, so the result is zero; for (0.1, 0, 0) the float sum lands just above
		// 0.01f and is scaled.
		if (SquareSum < 0.01f)
		{
			return FVector::ZeroVector;
		}
		// The instruction gives a rough estimate of one over the square root, good to about 12
		// bits, which is why it is refined below.
		float R = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(SquareSum)));
		for (int32 Step = 0; Step < 2; ++Step)
		{
			// One Newton step. With a sum of 25 and R at 0.19, the bracket is 0.5 - 12.5 * 0.0361
			// = 0.04875, so R becomes about 0.1993, close to the true 0.2. Regrouping the factors
			// can change the last bit, and the comparison is exact.
			R = R + R * (0.5f - 0.5f * SquareSum * (R * R));
		}
		return FVector(Direction.X * R, Direction.Y * R, Direction.Z * R);
	}

	::testing::AssertionResult SameVector(const FVector& Actual, const FVector& Expected)
	{
		// Plain equality without tolerance, so a difference in the last bit fails. A NaN component
		// also fails, as it equals nothing.
		if (Actual.X == Expected.X && Actual.Y == Expected.Y && Actual.Z == Expected.Z)
		{
			return ::testing::AssertionSuccess();
		}
		char Text[160];
		// Hexadecimal floats print the exact bits; rounded decimals could show two different
		// values as the same text.
		std::snprintf(Text, sizeof(Text), "(%a, %a, %a) is not (%a, %a, %a)", Actual.X, Actual.Y, Actual.Z, Expected.X, Expected.Y, Expected.Z);
		return ::testing::AssertionFailure() << Text;
	}

	// The submode after the slash is 0, matching the second argument that
	// MakeAbilityOfGlidingCharacter passes to SetMovementMode.
	const FString CustomGlide = FString::Printf(TEXT("%d/0"), int32(MOVE_Custom));
	const FString Walking = FString::Printf(TEXT("%d/0"), int32(MOVE_Walking));
}

// Owns the world of one test and offers helpers to build an ability with or without a character.
// Character holds the most recent one built by MakeAbilityOfGlidingCharacter, and Mode reports on
// that one, so Mode must not be called before it.
class MovementAbilityTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		World = NewObject<UWorld>();
		// Play begins before any actor is spawned, so characters enter a world that is already
		// running.
		World->BeginPlay();
		Log().Reset();
	}

	virtual void TearDown() override
	{
		World->DestroyWorld();
		// Collection follows the destruction of the world, so that objects released by it do not
		// linger into the next test.
		CollectGarbage();
	}

	// A character with a form, gliding, and a movement ability of that form.
	UTestMovementAbility* MakeAbilityOfGlidingCharacter(UClass* CharacterClass = AFormCharacter::StaticClass())
	{
		Character = World->SpawnActor<ACharacter>(CharacterClass);
		check(Character);
		// Set through the reflected function, as content would do it, so the mode and submode are
		// passed as bytes.
		Call(Character->GetCharacterMovement(), TEXT("SetMovementMode"), {uint8(MOVE_Custom), uint8(0)});
		return MakeAbility(Character);
	}

	UTestMovementAbility* MakeAbility(AActor* FormOwner)
	{
		// The recording class is used even for abilities without a form, so their events are
		// logged as well.
		UTestMovementAbility* Ability = NewObject<UTestMovementAbility>(nullptr, AbilityClass());
		// With a null owner the ability is left without a form. Otherwise the form becomes a
		// component of the owner, which is how the ability can reach a character.
		if (FormOwner)
		{
			UFormBase* Form = Cast<UFormBase>(FormOwner->AddComponentByClass(FormClass()));
			check(Form);
			Ability->SetForm(Form);
		}
		return Ability;
	}

	static void Call(UObject* Target, const TCHAR* Function, const TArray<FContentValue>& Args = {})
	{
		// A failed assertion leaves just this helper, not the calling test; the test goes on and
		// reports the error text of the failed call.
		ASSERT_TRUE(FContent::Call(nullptr, Target, FName(Function), Args)) << FContent::GetLastError().ToUtf8();
	}

	static void Activate(UTestMovementAbility* Ability)
	{
		// Enabling comes first, because an ability has to be ready before it can be activated.
		Call(Ability, TEXT("Enable"));
		Call(Ability, TEXT("Activate"));
	}

	FString Mode() const
	{
		const UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		return FString::Printf(TEXT("%d/%d"), int32(Movement->MovementMode.GetIntValue()), int32(Movement->CustomMovementMode));
	}

	UWorld* World = nullptr;
	ACharacter* Character = nullptr;
};

TEST(MovementAbilityReflectionTest, InterfaceMatchesTheClassTables)
{
	UClass* Class = FindPackageClass(TEXT("MovementAbility"));
	ASSERT_EQ(Class, UMovementAbility::StaticClass());
	EXPECT_EQ(Class->GetSuperClass(), FindPackageClass(TEXT("Ability")));
	// The two flags are tested as one mask, so the check fails if either of them is set.
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Transient | CLASS_Abstract));
	EXPECT_EQ(Class->ClassWithin, UObject::StaticClass());
	ExpectProperties(Class, {
		{TEXT("holdToMove_"), UBoolProperty::StaticClass(), EAccess::Protected, EEditing::DefaultsOnly, EContentAccess::ReadOnly},
		{TEXT("constForces_"), UArrayProperty::StaticClass(), EAccess::Protected, EEditing::DefaultsOnly, EContentAccess::ReadOnly},
		{TEXT("gravityScale_"), UFloatProperty::StaticClass(), EAccess::Protected, EEditing::DefaultsOnly, EContentAccess::ReadOnly},
		{TEXT("speed_"), UFloatProperty::StaticClass(), EAccess::Protected, EEditing::None, EContentAccess::ReadWrite},
	});
	// An empty table: the class is expected to add no reflected functions of its own to those of
	// its parent.
	ExpectFunctions(Class, {});

	UScriptStruct* Struct = FConstMovementForce::StaticStruct();
	ASSERT_NE(Struct, nullptr);
	EXPECT_EQ(Struct->GetName(), FString(TEXT("ConstMovementForce")));
	EXPECT_EQ(Struct->GetOuter(), Class->GetOuter());
	EXPECT_EQ(Struct->GetSuperStruct(), nullptr);
	EXPECT_TRUE(Struct->StructFlags & STRUCT_Native);
	const UArrayProperty* Forces = CastChecked<UArrayProperty>(FindField(Class, FName(TEXT("constForces_"))));
	ASSERT_NE(Forces->Inner, nullptr);
	// The array's row in the table does not name its element type. The inner property must point
	// to this very struct object, not merely to one of the same name.
	EXPECT_EQ(CastChecked<UStructProperty>(Forces->Inner)->Struct, Struct);

	ExpectProperties(Struct, {
		{TEXT("force"), UStructProperty::StaticClass(), EAccess::Public, EEditing::Anywhere, EContentAccess::ReadWrite},
		{TEXT("magnitude"), UFloatProperty::StaticClass(), EAccess::Public, EEditing::Anywhere, EContentAccess::ReadWrite},
		{TEXT("speedScale"), UFloatProperty::StaticClass(), EAccess::Public, EEditing::Anywhere, EContentAccess::ReadWrite},
	});
	// The count is asserted before index 0 is read. That index also fixes the order: the vector
	// has to be the first member of the struct.
	ASSERT_EQ(Struct->GetOwnProperties().Num(), 3);
	EXPECT_EQ(CastChecked<UStructProperty>(Struct->GetOwnProperties()[0])->Struct->GetName(), FString(TEXT("Vector")));
}

TEST_F(MovementAbilityTest, NewAbilitiesCarryTheDefaultsAndContentSeesThemAsTheTableSays)
{
	UTestMovementAbility* Ability = MakeAbility(nullptr);
	FContentValue Value;
	ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("holdToMove_")), Value));
	EXPECT_FALSE(Value.GetBool());
	ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("gravityScale_")), Value));
	EXPECT_EQ(Value.GetFloat(), 0.f);
	ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("speed_")), Value));
	EXPECT_EQ(Value.GetFloat(), 0.f);
	ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("type_")), Value));
	// A new ability starts with the enum's end marker as its type, which is not one of the real
	// types.
	EXPECT_EQ(Value.GetByte(), uint8(AbilityType::NUM_TYPES));
	EXPECT_EQ(Ability->GetForces().Num(), 0);
	EXPECT_FALSE(Ability->GetActive());

	// Content may change the speed while the game runs, and nothing else.
	ASSERT_TRUE(FContent::Set(Ability, Ability, FName(TEXT("speed_")), 4.5f)) << FContent::GetLastError().ToUtf8();
	ASSERT_TRUE(FContent::Get(Ability, Ability, FName(TEXT("speed_")), Value));
	EXPECT_EQ(Value.GetFloat(), 4.5f);
	// Both properties are read-only for content, so an existing instance must refuse the change
	// even when it is passed as the caller itself.
	EXPECT_FALSE(FContent::Set(Ability, Ability, FName(TEXT("gravityScale_")), 2.f));
	EXPECT_FALSE(FContent::Set(Ability, Ability, FName(TEXT("holdToMove_")), true));
	// The same property that was writable above is refused when no calling object is given, since
	// it is protected.
	EXPECT_FALSE(FContent::Set(nullptr, Ability, FName(TEXT("speed_")), 1.f));

	// Class defaults: the editable ones take content's values, the speed does not.
	UClass* Tuned = FContentClassBuilder(TEXT("BP_TunedDash"), UMovementAbility::StaticClass())
		.Default(TEXT("holdToMove_"), true)
		.Default(TEXT("gravityScale_"), 0.25f)
		.Build();
	ASSERT_NE(Tuned, nullptr) << FContent::GetLastError().ToUtf8();
	UMovementAbility* Instance = NewObject<UMovementAbility>(nullptr, Tuned);
	ASSERT_TRUE(FContent::Get(Instance, Instance, FName(TEXT("holdToMove_")), Value));
	EXPECT_TRUE(Value.GetBool());
	ASSERT_TRUE(FContent::Get(Instance, Instance, FName(TEXT("gravityScale_")), Value));
	EXPECT_EQ(Value.GetFloat(), 0.25f);
	// A default for a property that is not editable makes the whole build fail with null. The
	// error must name the property, so that the author of the content can find it.
	EXPECT_EQ(FContentClassBuilder(TEXT("BP_FastDash"), UMovementAbility::StaticClass()).Default(TEXT("speed_"), 3.f).Build(), nullptr);
	EXPECT_NE(FContent::GetLastError().Find(TEXT("speed_")), INDEX_NONE);
}

TEST_F(MovementAbilityTest, NewForceElementsCarryTheStructDefaults)
{
	UTestMovementAbility* Ability = MakeAbility(nullptr);
	const UArrayProperty* Forces = CastChecked<UArrayProperty>(FindField(UMovementAbility::StaticClass(), FName(TEXT("constForces_"))));
	// The address of the array inside the ability, without its element type, since the array is
	// grown through the property's own operations and not through typed C++ code.
	void* Array = Forces->ContainerPtrToValuePtr<void>(Ability);
	// As content's "add element" grows the array.
	Forces->ArrayOps->SetNum(Array, 2);
	ASSERT_EQ(Ability->GetForces().Num(), 2);
	for (const FConstMovementForce& Force : Ability->GetForces())
	{
		EXPECT_TRUE(VectorNear(Force.force, FVector::ZeroVector, 0.f));
		// The default of 1 tells a constructed element from one that was merely zeroed; the other
		// fields would look alike in both cases.
		EXPECT_EQ(Force.magnitude, 1.f);
		EXPECT_EQ(Force.speedScale, 0.f);
	}

	// A value built by the reflected struct is a default value too, not zeroed bytes.
	UScriptStruct* Struct = FConstMovementForce::StaticStruct();
	// The storage is aligned for the struct and starts as zero bytes, so the 1 read below can come
	// from nowhere but InitializeStruct. No C++ object owns the value, hence the explicit
	// DestroyStruct.
	alignas(FConstMovementForce) uint8 Storage[sizeof(FConstMovementForce)] = {};
	Struct->InitializeStruct(Storage);
	EXPECT_EQ(*Struct->FindPropertyByName(FName(TEXT("magnitude")))->ContainerPtrToValuePtr<float>(Storage), 1.f);
	Struct->DestroyStruct(Storage);
}

TEST_F(MovementAbilityTest, InitAbilityMakesEveryDirectionAUnitOrTheZeroVector)
{
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	struct FRow
	{
		FVector Direction;
		FVector Expected;
		bool bScaled;
	};
	// Scaled rows must come out exactly as the refined estimate makes them; the expected vector
	// beside them is the true unit vector, which that result lies close to.
	const FRow Rows[] = {
		{FVector(0.f, 0.f, 1.f), FVector(0.f, 0.f, 1.f), false},
		// The squares sum to exactly 1 in float: untouched.
		{FVector(0.6f, 0.f, 0.8f), FVector(0.6f, 0.f, 0.8f), false},
		{FVector(3.f, 0.f, 4.f), FVector(0.6f, 0.f, 0.8f), true},
		{FVector(0.f, 2.f, 0.f), FVector(0.f, 1.f, 0.f), true},
		{FVector(-1.f, 1.f, 0.f), FVector(-0.70710678f, 0.70710678f, 0.f), true},
		// Summed in another order, these squares round to another float.
		{FVector(3.f, 5.f, 0.7f), FVector(0.51082796f, 0.85137993f, 0.11919319f), true},
		{FVector(0.3f, 0.4f, 0.2f), FVector(0.55708601f, 0.74278135f, 0.37139068f), true},
		{FVector(0.1f, 0.1f, 0.5f), FVector(0.19245009f, 0.19245009f, 0.96225045f), true},
		{FVector(0.05f, 0.05f, 0.05f), FVector::ZeroVector, false},
		// Just above the bound in float: normalised, not zeroed.
		{FVector(0.1f, 0.f, 0.f), FVector(1.f, 0.f, 0.f), true},
		{FVector(0.f, 0.f, 0.f), FVector::ZeroVector, false},
	};
	UTestMovementAbility* Ability = MakeAbility(nullptr);
	int32 Index = 0;
	for (const FRow& Row : Rows)
	{
		// Magnitude and speed scale differ from row to row, such as 12 and -2 for index 2, so
		// elements that were reordered or had these fields altered would be noticed.
		Ability->GetForces().Add(MakeForce(Row.Direction, 10.f + Index, -float(Index)));
		++Index;
	}
	// Added after the table rows, so that row indexes and force indexes stay equal. NaN cannot be
	// compared with an expected vector and is checked on its own below.
	Ability->GetForces().Add(MakeForce(FVector(NaN, 0.f, 1.f), 3.f, 3.f));

	Ability->InitAbility();

	ASSERT_EQ(Ability->GetForces().Num(), int32(std::size(Rows)) + 1);
	for (Index = 0; Index < int32(std::size(Rows)); ++Index)
	{
		const FConstMovementForce& Force = Ability->GetForces()[Index];
		const FRow& Row = Rows[Index];
		// Two checks: the bits must match the refined estimate, and the result must also lie near
		// the true unit vector. The second keeps a mistake shared by UnitOrZero and the ability
		// from passing.
		EXPECT_TRUE(SameVector(Force.force, Row.bScaled ? UnitOrZero(Row.Direction) : Row.Expected)) << "row " << Index;
		EXPECT_TRUE(VectorNear(Force.force, Row.Expected, 1e-6f)) << "row " << Index;
		EXPECT_EQ(Force.magnitude, 10.f + Index);
		EXPECT_EQ(Force.speedScale, -float(Index));
		// Zeroed directions have no unit length to check.
		if (!Row.Expected.IsZero())
		{
			EXPECT_NEAR(Force.force.Size(), 1.f, 1e-6f) << "row " << Index;
		}
	}
	// A direction that is not a number is left as it is.
	const FConstMovementForce& Unordered = Ability->GetForces().Last();
	EXPECT_TRUE(std::isnan(Unordered.force.X));
	EXPECT_EQ(Unordered.force.Y, 0.f);
	EXPECT_EQ(Unordered.force.Z, 1.f);
	EXPECT_EQ(Unordered.magnitude, 3.f);

	// Again: a result whose squares do not sum to exactly 1 is scaled once more, by next to nothing.
	const TArray<FConstMovementForce> Before = Ability->GetForces();
	Ability->InitAbility();
	for (Index = 0; Index < int32(std::size(Rows)); ++Index)
	{
		// The expected value is worked out from the copied first result, not from the table,
		// because the second pass starts from that rounded vector.
		EXPECT_TRUE(SameVector(Ability->GetForces()[Index].force, UnitOrZero(Before[Index].force))) << "row " << Index;
		EXPECT_TRUE(VectorNear(Ability->GetForces()[Index].force, Before[Index].force, 2e-7f)) << "row " << Index;
	}

	UTestMovementAbility* Empty = MakeAbility(nullptr);
	Empty->InitAbility();
	EXPECT_EQ(Empty->GetForces().Num(), 0);
}

TEST_F(MovementAbilityTest, EndingReturnsTheFormsCharacterToWalking)
{
	// Both ways of ending get a new character and ability, so the second does not start from the
	// walking state left by the first.
	for (const TCHAR* Ending : {TEXT("Deactivate"), TEXT("Disable")})
	{
		UTestMovementAbility* Ability = MakeAbilityOfGlidingCharacter();
		Activate(Ability);
		// Activation changes no movement.
		EXPECT_EQ(Mode(), CustomGlide) << Ending;
		Call(Ability, Ending);
		EXPECT_EQ(Mode(), Walking) << Ending;
		EXPECT_FALSE(Ability->GetActive()) << Ending;
		// The character walks before the end event is raised.
		EXPECT_EQ(Log(), TArray<FString>({TEXT("OnAbilityStart(") + CustomGlide + TEXT(")"), TEXT("OnAbilityEnd(") + Walking + TEXT(")")})) << Ending;
		Log().Reset();
	}

	// An inactive ability does not end, so the movement stays.
	UTestMovementAbility* Ability = MakeAbilityOfGlidingCharacter();
	// Enabled but never activated: neither call below has anything to end, so no event is logged
	// and the glide goes on.
	Call(Ability, TEXT("Enable"));
	Call(Ability, TEXT("Deactivate"));
	Call(Ability, TEXT("Disable"));
	EXPECT_EQ(Mode(), CustomGlide);
	EXPECT_EQ(Log().Num(), 0);
}

TEST_F(MovementAbilityTest, AGlideEndedByTheAbilityPushesNoMore)
{
	UTestMovementAbility* Ability = MakeAbilityOfGlidingCharacter();
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	Activate(Ability);
	World->Tick(LEVELTICK_All, 0.5f);
	// Shows first that the glide really pushes. Without this, the zero at the end would also be
	// found if nothing had ever pushed.
	ASSERT_FALSE(PendingForceOf(Movement).IsZero());

	Call(Ability, TEXT("Deactivate"));
	World->Tick(LEVELTICK_All, 0.5f);
	World->Tick(LEVELTICK_All, 0.5f);
	EXPECT_TRUE(VectorNear(PendingForceOf(Movement), FVector::ZeroVector, 0.f));
}

TEST_F(MovementAbilityTest, AWalkingCharacterStaysAsItIs)
{
	UTestMovementAbility* Ability = MakeAbilityOfGlidingCharacter(ACharacter::StaticClass());
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	// The helper leaves the character in the custom mode, so walking has to be set again before
	// the velocity is given.
	Movement->SetMovementMode(MOVE_Walking);
	Movement->Velocity = FVector(1.f, 2.f, 3.f);
	Activate(Ability);
	Call(Ability, TEXT("Deactivate"));
	EXPECT_EQ(Mode(), Walking);
	// Setting a walking character to walking again must not touch its velocity; the world is not
	// ticked here, so nothing else would change it.
	EXPECT_TRUE(VectorNear(Movement->Velocity, FVector(1.f, 2.f, 3.f), 0.f));
	EXPECT_EQ(Log(), TArray<FString>({TEXT("OnAbilityStart(") + Walking + TEXT(")"), TEXT("OnAbilityEnd(") + Walking + TEXT(")")}));
}

TEST_F(MovementAbilityTest, WithoutAFormsCharacterOnlyTheEventsHappen)
{
	// A gliding character that none of these abilities belongs to.
	MakeAbilityOfGlidingCharacter();
	// Every case must log "none" for both events and leave the bystander gliding, which shows that
	// the ability does not pick up some unrelated character.
	struct FRow
	{
		const char* Case;
		AActor* FormOwner;
		bool bFreeForm;
	};
	const FRow Rows[] = {
		{"no form", nullptr, false},
		{"a form of an actor that is no character", World->SpawnActor<AActor>(), false},
		{"a form that was destroyed and collected", World->SpawnActor<AActor>(), true},
	};
	for (const FRow& Row : Rows)
	{
		UTestMovementAbility* Ability = MakeAbility(Row.FormOwner);
		// The owner goes after the form was attached and before activation, so the form is lost
		// while the ability is still inactive.
		if (Row.bFreeForm)
		{
			Row.FormOwner->Destroy();
			CollectGarbage();
		}
		Activate(Ability);
		Call(Ability, TEXT("Deactivate"));
		EXPECT_EQ(Log(), TArray<FString>({TEXT("OnAbilityStart(none)"), TEXT("OnAbilityEnd(none)")})) << Row.Case;
		EXPECT_FALSE(Ability->GetActive()) << Row.Case;
		EXPECT_EQ(Mode(), CustomGlide) << Row.Case;
		Log().Reset();
	}
}

TEST_F(MovementAbilityTest, OnlyAReleaseEndsAnActiveHeldAbility)
{
	struct FRow
	{
		const char* Case;
		bool bActive;
		bool bHoldToMove;
		bool bPressed;
		bool bEnds;
	};
	const FRow Rows[] = {
		{"release of an active held ability", true, true, false, true},
		{"press of an active held ability", true, true, true, false},
		{"release without hold-to-move", true, false, false, false},
		{"release of a ready held ability", false, true, false, false},
		{"press of a ready held ability", false, true, true, false},
	};
	for (const FRow& Row : Rows)
	{
		UTestMovementAbility* Ability = MakeAbilityOfGlidingCharacter();
		Ability->SetHoldToMove(Row.bHoldToMove);
		// Enabled in every row, so the inactive rows test a ready ability and not a disabled one.
		Call(Ability, TEXT("Enable"));
		if (Row.bActive)
		{
			Call(Ability, TEXT("Activate"));
		}
		// Drops the start event of the active rows; whatever is logged from here on was caused by
		// the input.
		Log().Reset();

		Ability->HandleInput(Row.bPressed);

		// An ability stays active if it was active and the input does not end it. Ready rows must
		// remain inactive, so a press is also shown not to activate them.
		EXPECT_EQ(Ability->GetActive(), Row.bActive && !Row.bEnds) << Row.Case;
		EXPECT_EQ(Mode(), Row.bEnds ? Walking : CustomGlide) << Row.Case;
		const TArray<FString> Expected = Row.bEnds ? TArray<FString>({TEXT("OnAbilityEnd(") + Walking + TEXT(")")}) : TArray<FString>();
		EXPECT_EQ(Log(), Expected) << Row.Case;
	}
}
