/*
 * Checks that the form movement component adds a small forward force while gliding, adds nothing
 * in other custom modes and leaves the engine's modes alone. Each test spawns content characters
 * into a new world, sets their mode as content would, advances time and reads the pending force.
 * The same content is built on the game's character and on the engine's, so a difference between
 * them comes from the native side. Content's custom movement event records its delta times in a
 * list shared by all tests.
 */
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "FormCharacter.h"
#include "FormMovementComponent.h"
#include "GameFramework/Character.h"
#include "MovementTesting.h"
#include "ReflectionExpectations.h"
#include "TestPrinters.h"
#include "UObject/ContentScript.h"
#include "UObject/Package.h"

using namespace MovementTesting;
using namespace ReflectionExpectations;

namespace
{
	// Delta times that content's "UpdateCustomMovement" received.
	TArray<float>& CustomSteps()
	{
		static TArray<float> Steps;
		return Steps;
	}

	UClass* CharacterClass(const TCHAR* AssetName, UClass* Parent)
	{
		// Both classes implement the same event, so whether it is recorded depends on the
		// character's movement component.
		UClass* Class = FContentClassBuilder(AssetName, Parent)
			.Implement(TEXT("K2_UpdateCustomMovement"), [](FContentFrame& Frame) { CustomSteps().Add(Frame.GetParm(TEXT("DeltaTime")).GetFloat()); })
			.Build();
		check(Class);
		return Class;
	}

	// A content character of the game: it moves with the form movement component.
	UClass* GliderClass()
	{
		static UClass* Class = CharacterClass(TEXT("BP_Glider"), AFormCharacter::StaticClass());
		return Class;
	}

	// The same content on a character that moves with the engine's component.
	UClass* WalkerClass()
	{
		static UClass* Class = CharacterClass(TEXT("BP_Walker"), ACharacter::StaticClass());
		return Class;
	}

	// Forces are tiny: compare them far below their size.
	constexpr float ForceTolerance = 1e-10f;
}

class FormMovementComponentTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		World = NewObject<UWorld>();
		World->BeginPlay();
		// The list is static and outlives the world, so entries from an earlier test must go.
		CustomSteps().Reset();
	}

	virtual void TearDown() override
	{
		// The world is destroyed before garbage is collected, so that its actors can go in the
		// same pass.
		World->DestroyWorld();
		CollectGarbage();
	}

	// Spawns a character and sets its mode, gliding by default. The check on the call is a
	// non-fatal one because the framework's fatal assertions work only in functions that return
	// void.
	ACharacter* Spawn(UClass* Class, uint8 Mode = MOVE_Custom, uint8 CustomMode = FORM_MOVE_Glide)
	{
		ACharacter* Character = World->SpawnActor<ACharacter>(Class);
		check(Character);
		// As content's "Set Movement Mode" node does.
		EXPECT_TRUE(FContent::Call(nullptr, Character->GetCharacterMovement(), FName(TEXT("SetMovementMode")), {Mode, CustomMode}))
			<< FContent::GetLastError().ToUtf8();
		return Character;
	}

	void Tick(float DeltaSeconds)
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}

	UWorld* World = nullptr;
};

TEST(FormMovementReflectionTest, ClassAndEnumMatchTheirTables)
{
	UClass* Class = FindPackageClass(TEXT("FormMovementComponent"));
	ASSERT_EQ(Class, UFormMovementComponent::StaticClass());
	EXPECT_EQ(Class->GetSuperClass(), UCharacterMovementComponent::StaticClass());
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Config));
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Engine")));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract | CLASS_Transient));
	// The empty tables state that the class itself reflects no property and no function.
	ExpectProperties(Class, {});
	ExpectFunctions(Class, {});

	// The enum is looked up in the outer of the class, so both must be in the same package.
	UEnum* Enum = static_cast<UEnum*>(StaticFindObjectFast(UEnum::StaticClass(), Class->GetOuter(), FName(TEXT("FormMovementMode"))));
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(Enum->GetCppForm(), UEnum::ECppForm::Regular);
	const TCHAR* const Names[] = {TEXT("FORM_MOVE_Glide"), TEXT("FORM_MOVE_Sprint"), TEXT("FORM_MOVE_MAX")};
	// The closing MAX entry counts as an entry, which makes three for two real modes.
	ASSERT_EQ(Enum->NumEnums(), 3);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_EQ(Enum->GetNameByIndex(Index), FName(Names[Index]));
		EXPECT_EQ(Enum->GetValueByIndex(Index), Index);
	}
	EXPECT_EQ(int32(FORM_MOVE_Glide), 0);
	EXPECT_EQ(int32(FORM_MOVE_Sprint), 1);
	EXPECT_EQ(int32(FORM_MOVE_MAX), 2);
}

TEST_F(FormMovementComponentTest, EachGameCharacterMovesWithItsOwnFormMovementComponent)
{
	ACharacter* First = Spawn(GliderClass());
	ACharacter* Second = Spawn(GliderClass());
	for (ACharacter* Character : {First, Second})
	{
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		ASSERT_NE(Cast<UFormMovementComponent>(Movement), nullptr);
		EXPECT_EQ(Movement->GetOuter(), Character);
		EXPECT_EQ(Movement->GetCharacterOwner(), Character);
		EXPECT_EQ(Movement->UpdatedComponent, Character->GetCapsuleComponent());
		EXPECT_EQ(Movement->PrimaryComponentTick.TickGroup, TG_PrePhysics);
		EXPECT_TRUE(Movement->PrimaryComponentTick.bCanEverTick);
		EXPECT_FLOAT_EQ(Movement->Mass, 100.f);
		// The movement component must not be the one of the class default object, or every
		// character would share its state.
		EXPECT_NE(Movement, static_cast<ACharacter*>(GliderClass()->GetDefaultObject())->GetCharacterMovement());
	}
	EXPECT_NE(First->GetCharacterMovement(), Second->GetCharacterMovement());
	EXPECT_NE(Cast<UFormMovementComponent>(GetDefault<AFormCharacter>()->GetCharacterMovement()), nullptr);
}

TEST_F(FormMovementComponentTest, AGlideStepPushesAlongTheForwardVectorScaledByTheDelta)
{
	struct FRow
	{
		const char* Case;
		std::function<void(ACharacter*)> Setup;
		FVector Expected;
	};
	// The expected push is the delta time divided by the mass: 0.016 / 100 = 0.00016, and with a
	// mass of 50 it doubles to 0.00032. A mass of zero gives no push instead of an infinite one.
	const FRow Rows[] = {
		{"root facing the X axis", [](ACharacter*) {}, FVector(0.00016f, 0.f, 0.f)},
		{"root yawed by 90 degrees", [](ACharacter* Character) { Character->GetCapsuleComponent()->SetWorldRotation(FRotator(0.f, 90.f, 0.f)); }, FVector(0.f, 0.00016f, 0.f)},
		{"root pitched up by 90 degrees", [](ACharacter* Character) { Character->GetCapsuleComponent()->SetWorldRotation(FRotator(90.f, 0.f, 0.f)); }, FVector(0.f, 0.f, 0.00016f)},
		{"no root: the world X axis", [](ACharacter* Character)
			{
				// The capsule is turned before it stops being the root, so a push along X shows
				// that its rotation is no longer used.
				Character->GetCapsuleComponent()->SetWorldRotation(FRotator(0.f, 90.f, 0.f));
				Character->SetRootComponent(nullptr);
			}, FVector(0.00016f, 0.f, 0.f)},
		// Only the engine's division by the mass scales the push.
		{"a mass of 50", [](ACharacter* Character) { ASSERT_TRUE(FContent::Set(nullptr, Character->GetCharacterMovement(), FName(TEXT("Mass")), 50.f)); }, FVector(0.00032f, 0.f, 0.f)},
		{"a mass of 0", [](ACharacter* Character) { ASSERT_TRUE(FContent::Set(nullptr, Character->GetCharacterMovement(), FName(TEXT("Mass")), 0.f)); }, FVector::ZeroVector},
	};
	for (const FRow& Row : Rows)
	{
		ACharacter* Character = Spawn(GliderClass());
		Row.Setup(Character);
		Tick(0.016f);
		EXPECT_TRUE(VectorNear(PendingForceOf(Character->GetCharacterMovement()), Row.Expected, ForceTolerance)) << Row.Case;
		// Without this the character would go on ticking beside those of the later rows.
		Character->Destroy();
	}
}

TEST_F(FormMovementComponentTest, TheGlideForceIsConsumedByTheNextUpdateAndNothingElseMoves)
{
	ACharacter* Character = Spawn(GliderClass());
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	// Half a second at a mass of 100 leaves a pending force of 0.5 / 100 = 0.005.
	Tick(0.5f);
	// The step itself changes no velocity, location or mode.
	EXPECT_TRUE(VectorNear(PendingForceOf(Movement), FVector(0.005f, 0.f, 0.f), ForceTolerance));
	EXPECT_TRUE(VectorNear(Movement->Velocity, FVector::ZeroVector, 0.f));
	EXPECT_TRUE(VectorNear(Character->GetCapsuleComponent()->GetComponentLocation(), FVector::ZeroVector, 0.f));
	EXPECT_EQ(Movement->MovementMode, MOVE_Custom);
	EXPECT_EQ(Movement->CustomMovementMode, FORM_MOVE_Glide);

	Tick(0.25f);
	// The next update turns the pending force into velocity, 0.005 x 0.25 = 0.00125. It then
	// leaves only its own push of 0.25 / 100 = 0.0025, so the old force is consumed and does not
	// pile up.
	EXPECT_TRUE(VectorNear(Movement->Velocity, FVector(0.00125f, 0.f, 0.f), ForceTolerance));
	EXPECT_TRUE(VectorNear(PendingForceOf(Movement), FVector(0.0025f, 0.f, 0.f), ForceTolerance));
	EXPECT_TRUE(VectorNear(Character->GetCapsuleComponent()->GetComponentLocation(), FVector::ZeroVector, 0.f));
}

TEST_F(FormMovementComponentTest, OtherCustomModesAddNothing)
{
	// Besides Sprint this takes the MAX entry and values without an enumerator, up to the largest
	// a byte holds.
	for (uint8 CustomMode : {uint8(FORM_MOVE_Sprint), uint8(FORM_MOVE_MAX), uint8(7), uint8(255)})
	{
		ACharacter* Character = Spawn(GliderClass(), MOVE_Custom, CustomMode);
		ASSERT_EQ(Character->GetCharacterMovement()->CustomMovementMode, CustomMode);
		Tick(0.25f);
		// The simulated path is taken as well as the world's tick, since both lead to the custom
		// step.
		Character->GetCharacterMovement()->SimulateMovement(0.25f);
		EXPECT_TRUE(VectorNear(PendingForceOf(Character->GetCharacterMovement()), FVector::ZeroVector, 0.f)) << int32(CustomMode);
		Character->Destroy();
	}
	EXPECT_EQ(CustomSteps().Num(), 0);
}

TEST_F(FormMovementComponentTest, TheStepItselfRefusesDeltasBelowOneMicrosecond)
{
	// A simulated character's step comes without the engine's time check.
	struct FRow
	{
		float DeltaTime;
		bool bPushes;
	};
	// The limit itself still pushes, and just below it nothing happens. NaN compares false with
	// everything, so a check written as "less than the limit" would let it through.
	const FRow Rows[] = {
		{1e-6f, true},
		{0.25f, true},
		{9.99e-7f, false},
		{0.f, false},
		{-0.25f, false},
		{std::numeric_limits<float>::quiet_NaN(), false},
		{-std::numeric_limits<float>::infinity(), false},
	};
	for (const FRow& Row : Rows)
	{
		ACharacter* Character = Spawn(GliderClass());
		Character->Role = ROLE_SimulatedProxy;
		Character->GetCharacterMovement()->SimulateMovement(Row.DeltaTime);
		// The smallest push is 1e-6 / 100 = 1e-8, a hundred times the tolerance, so a missing one
		// cannot pass unnoticed.
		const FVector Expected = Row.bPushes ? FVector(Row.DeltaTime / 100.f, 0.f, 0.f) : FVector::ZeroVector;
		EXPECT_TRUE(VectorNear(PendingForceOf(Character->GetCharacterMovement()), Expected, ForceTolerance)) << Row.DeltaTime;
		Character->Destroy();
	}

	// Through the world's tick as well: the simulated path has no other check.
	ACharacter* Character = Spawn(GliderClass());
	Character->Role = ROLE_SimulatedProxy;
	Tick(1e-6f);
	// Half a microsecond is refused, so this tick neither adds to the 1e-8 of the first nor clears
	// it. A push of its own would show as 5e-9, well above the tolerance.
	Tick(5e-7f);
	EXPECT_TRUE(VectorNear(PendingForceOf(Character->GetCharacterMovement()), FVector(1e-8f, 0.f, 0.f), ForceTolerance));
}

TEST_F(FormMovementComponentTest, ContentsUpdateCustomMovementNeverRunsForAGameCharacter)
{
	ACharacter* Glider = Spawn(GliderClass(), MOVE_Custom, FORM_MOVE_Glide);
	ACharacter* Sprinter = Spawn(GliderClass(), MOVE_Custom, FORM_MOVE_Sprint);
	ACharacter* Simulated = Spawn(GliderClass(), MOVE_Custom, FORM_MOVE_Glide);
	Simulated->Role = ROLE_SimulatedProxy;
	for (int32 Frame = 0; Frame < 4; ++Frame)
	{
		Tick(0.25f);
	}
	EXPECT_EQ(CustomSteps().Num(), 0);
	// The pending forces prove that the glide steps did run, so the empty list is not due to
	// characters standing idle.
	EXPECT_FALSE(PendingForceOf(Glider->GetCharacterMovement()).IsZero());
	EXPECT_TRUE(PendingForceOf(Sprinter->GetCharacterMovement()).IsZero());
	EXPECT_FALSE(PendingForceOf(Simulated->GetCharacterMovement()).IsZero());

	// The same content on the engine's component has its event raised.
	Spawn(WalkerClass(), MOVE_Custom, FORM_MOVE_Glide);
	Tick(0.25f);
	// The three game characters tick in this world too, so a single entry means that only the
	// walker's event was raised.
	EXPECT_EQ(CustomSteps(), TArray<float>({0.25f}));
}

TEST_F(FormMovementComponentTest, OtherMovementModesMoveExactlyAsTheEnginesComponent)
{
	for (uint8 Mode : {uint8(MOVE_Walking), uint8(MOVE_Flying), uint8(MOVE_Falling), uint8(MOVE_None)})
	{
		ACharacter* Glider = Spawn(GliderClass(), Mode, 0);
		ACharacter* Walker = Spawn(WalkerClass(), Mode, 0);
		for (ACharacter* Character : {Glider, Walker})
		{
			// Both get the same force, so any difference afterwards comes from the component.
			Character->GetCharacterMovement()->AddForce(FVector(100.f, -50.f, 20.f));
		}
		Tick(0.5f);
		Tick(0.25f);
		const UCharacterMovementComponent* GliderMovement = Glider->GetCharacterMovement();
		const UCharacterMovementComponent* WalkerMovement = Walker->GetCharacterMovement();
		// The tolerance is zero: the results must be identical and not merely close.
		EXPECT_TRUE(VectorNear(GliderMovement->Velocity, WalkerMovement->Velocity, 0.f)) << int32(Mode);
		EXPECT_TRUE(VectorNear(PendingForceOf(GliderMovement), PendingForceOf(WalkerMovement), 0.f)) << int32(Mode);
		EXPECT_TRUE(VectorNear(Glider->GetCapsuleComponent()->GetComponentLocation(), Walker->GetCapsuleComponent()->GetComponentLocation(), 0.f)) << int32(Mode);
		// Without movement in these modes, the comparisons above would pass on two characters that
		// both stand still.
		if (Mode != MOVE_None)
		{
			EXPECT_FALSE(GliderMovement->Velocity.IsZero()) << int32(Mode);
		}
		Glider->Destroy();
		Walker->Destroy();
	}
	EXPECT_EQ(CustomSteps().Num(), 0);
}
