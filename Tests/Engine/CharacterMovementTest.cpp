/*
 * Exercises character movement through a live world, mixing direct C++ calls on the movement
 * component with calls made the way content makes them. A content class built in code implements
 * the custom movement event and appends the delta it receives to one shared array, so a test
 * learns which custom steps ran, and with what time, by reading that array. Forces go in through
 * AddForce, wait as a pending value that is read back by reflection, and turn into velocity and
 * position when the world ticks. The fixture creates a new world and empties the shared array
 * before a test; the reflection and subobject tests do without it.
 */
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Components/ChildActorComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Pawn.h"
#include "TestPrinters.h"
#include "UObject/ContentScript.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

namespace
{
	// Delta times that content's "UpdateCustomMovement" received.
	TArray<float>& CustomSteps()
	{
		// Created on first use and kept for the whole run, because the content class's lambda
		// writes here without holding any fixture. Steps therefore survive from one test to the
		// next until somebody resets the array.
		static TArray<float> Steps;
		return Steps;
	}

	UClass* CustomMoverClass()
	{
		// Built on the first call and reused afterwards, so the characters of all tests share one
		// class and one class default object. The lambda captures nothing, which lets it outlive
		// the fixture that first asked for the class.
		static UClass* Class = FContentClassBuilder(TEXT("BP_CustomMover"), ACharacter::StaticClass())
			.Implement(TEXT("K2_UpdateCustomMovement"), [](FContentFrame& Frame) { CustomSteps().Add(Frame.GetParm(TEXT("DeltaTime")).GetFloat()); })
			.Build();
		return Class;
	}

	// Finds the property by its reflected name and reads it in place. The lookup result is
	// dereferenced directly, so the name here has to change together with the component's
	// property.
	FVector PendingForceOf(const UCharacterMovementComponent* Movement)
	{
		const UProperty* Property = FindField(UCharacterMovementComponent::StaticClass(), FName(TEXT("PendingForceToApply")));
		return *Property->ContainerPtrToValuePtr<FVector>(Movement);
	}

	// std::to_string prints six decimals, so a component of 1e-7 appears as 0.000000 in a failure
	// message even when an exact comparison rejected it.
	std::string Describe(const FVector& V)
	{
		return "(" + std::to_string(V.X) + ", " + std::to_string(V.Y) + ", " + std::to_string(V.Z) + ")";
	}

	::testing::AssertionResult VectorNear(const FVector& Actual, const FVector& Expected, float Tolerance = 1e-6f)
	{
		// The tolerance applies to each component separately. Callers pass 0 where the vector must
		// be exactly the expected one, as for a force that must not have been added at all.
		if (Actual.Equals(Expected, Tolerance))
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << Describe(Actual) << " is not " << Describe(Expected);
	}
}

// GoogleTest builds a new fixture object for each test, so worlds and characters are not shared
// between tests; only the static step array and the content class are.
class CharacterMovementTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		World = NewObject<UWorld>();
		// Play begins before any character is spawned, so spawned characters join a world that is
		// already running.
		World->BeginPlay();
		CustomSteps().Reset();
		FContent::ClearLastError();
	}

	// The world goes first and the collection second, so that the actors it held are no longer
	// kept alive by it when garbage is collected.
	virtual void TearDown() override
	{
		World->DestroyWorld();
		CollectGarbage();
	}

	// Stops at once if the spawn or its movement component is missing, which is why the tests use
	// the returned pointers without checking them again.
	ACharacter* SpawnMover()
	{
		ACharacter* Character = World->SpawnActor<ACharacter>(CustomMoverClass());
		check(Character && Character->GetCharacterMovement());
		return Character;
	}

	// As content's "Set Movement Mode" node calls it.
	static bool SetMode(UCharacterMovementComponent* Movement, uint8 Mode, uint8 CustomMode = 0)
	{
		// The call is made by function name with plain byte arguments, so it passes through
		// content's argument checks, which a direct C++ call would skip. On false the reason is in
		// FContent::GetLastError.
		return FContent::Call(nullptr, Movement, FName(TEXT("SetMovementMode")), {Mode, CustomMode});
	}

	// Ticks the whole world, not one character: an earlier mover that is still alive and in custom
	// mode adds its own steps to the shared array.
	void Tick(float DeltaSeconds)
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}

	UWorld* World = nullptr;
};

// Two instances are compared with each other and with both class defaults, since a component
// wrongly shared between any of these would let one character's movement state leak into another.
TEST_F(CharacterMovementTest, EachContentCharacterOwnsItsMovementComponentAndRoot)
{
	ACharacter* First = SpawnMover();
	ACharacter* Second = SpawnMover();
	const ACharacter* Default = GetDefault<ACharacter>();
	const ACharacter* ContentDefault = static_cast<const ACharacter*>(CustomMoverClass()->GetDefaultObject());

	for (ACharacter* Character : {First, Second})
	{
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		USceneComponent* Capsule = Character->GetCapsuleComponent();
		ASSERT_NE(Capsule, nullptr);
		EXPECT_EQ(Movement->GetOuter(), Character);
		EXPECT_EQ(Capsule->GetOuter(), Character);
		EXPECT_NE(Movement, Default->GetCharacterMovement());
		EXPECT_NE(Movement, ContentDefault->GetCharacterMovement());
		EXPECT_EQ(Character->GetRootComponent(), Capsule);
		EXPECT_EQ(Movement->GetOwner(), Character);
		EXPECT_EQ(Movement->UpdatedComponent, Capsule);
		EXPECT_EQ(Movement->GetCharacterOwner(), Character);
		EXPECT_TRUE(Movement->IsRegistered());
		EXPECT_TRUE(Movement->IsActive());
		EXPECT_TRUE(Movement->HasValidData());
		TArray<UActorComponent*> Components;
		Character->GetComponents(Components);
		// The comparison includes the order: the capsule comes before the movement component.
		EXPECT_EQ(Components, TArray<UActorComponent*>({Capsule, Movement}));

		// Content reaches the same component through the reflected property.
		FContentValue Value;
		ASSERT_TRUE(FContent::Get(nullptr, Character, FName(TEXT("CharacterMovement")), Value)) << FContent::GetLastError().ToUtf8();
		EXPECT_EQ(Value.GetObject(), Movement);
	}
	EXPECT_NE(First->GetCharacterMovement(), Second->GetCharacterMovement());

	// The class defaults' components are templates: they never join a world.
	for (const ACharacter* Template : {Default, ContentDefault})
	{
		// The content class has a default object of its own, and the outer check below shows that
		// its movement component belongs to it instead of being borrowed from the native default.
		ASSERT_NE(Template->GetCharacterMovement(), nullptr);
		EXPECT_EQ(Template->GetCharacterMovement()->GetOuter(), Template);
		EXPECT_TRUE(Template->GetCharacterMovement()->IsTemplate());
		EXPECT_FALSE(Template->GetCharacterMovement()->IsRegistered());
		EXPECT_EQ(Template->GetRootComponent(), Template->GetCapsuleComponent());
	}
}

TEST_F(CharacterMovementTest, MovementComponentHasTheEnginesDefaults)
{
	UCharacterMovementComponent* Movement = SpawnMover()->GetCharacterMovement();
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
	EXPECT_EQ(Movement->CustomMovementMode, 0);
	// Other tests compute with this divisor: with a mass of 100, a force of 100 adds 1 to the
	// pending force.
	EXPECT_FLOAT_EQ(Movement->Mass, 100.f);
	// The iteration rows of the custom step test sit on this limit: iteration 7 still runs, 8 does
	// not.
	EXPECT_EQ(Movement->MaxSimulationIterations, 8);
	EXPECT_TRUE(VectorNear(Movement->Velocity, FVector::ZeroVector, 0.f));
	EXPECT_TRUE(VectorNear(PendingForceOf(Movement), FVector::ZeroVector, 0.f));
	EXPECT_TRUE(Movement->PrimaryComponentTick.bCanEverTick);
	EXPECT_EQ(Movement->PrimaryComponentTick.TickGroup, TG_PrePhysics);
	EXPECT_TRUE(Movement->IsComponentTickEnabled());

	UClass* Class = UCharacterMovementComponent::StaticClass();
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Config));
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Engine")));
	EXPECT_EQ(Class->GetSuperClass()->GetName(), FString(TEXT("PawnMovementComponent")));
	EXPECT_EQ(Class->GetSuperClass()->GetSuperClass()->GetName(), FString(TEXT("MovementComponent")));
}

// Content binds to these types by name, flag and parameter order, so a rename or reorder that
// still compiles in C++ can break it. Only reflection data is read, hence no world and no fixture.
TEST(CharacterReflectionTest, MovementTypesAreReflectedAsContentUsesThem)
{
	UEnum* Modes = static_cast<UEnum*>(StaticFindObjectFast(UEnum::StaticClass(), FindPackage(nullptr, TEXT("/Script/Engine")), FName(TEXT("EMovementMode"))));
	ASSERT_NE(Modes, nullptr);
	EXPECT_EQ(Modes->GetCppForm(), UEnum::ECppForm::Regular);
	const TCHAR* const Names[] = {TEXT("MOVE_None"), TEXT("MOVE_Walking"), TEXT("MOVE_NavWalking"), TEXT("MOVE_Falling"),
		TEXT("MOVE_Swimming"), TEXT("MOVE_Flying"), TEXT("MOVE_Custom"), TEXT("MOVE_MAX")};
	// The count includes MOVE_MAX. With values equal to indices, MOVE_Custom is 6 and MOVE_MAX is
	// 7, so the byte 7 is still a known entry of the enum.
	ASSERT_EQ(Modes->NumEnums(), 8);
	for (int32 Index = 0; Index < 8; ++Index)
	{
		EXPECT_EQ(Modes->GetNameByIndex(Index), FName(Names[Index]));
		EXPECT_EQ(Modes->GetValueByIndex(Index), Index);
	}

	const UObjectProperty* CharacterMovement = Cast<UObjectProperty>(FindField(ACharacter::StaticClass(), FName(TEXT("CharacterMovement"))));
	ASSERT_NE(CharacterMovement, nullptr);
	EXPECT_EQ(CharacterMovement->PropertyClass, UCharacterMovementComponent::StaticClass());
	// Asks only that these flags are present and tolerates others, unlike the event's function
	// flags below, which must match exactly.
	EXPECT_TRUE(CharacterMovement->HasAllPropertyFlags(CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_InstancedReference));

	const UFunction* Event = ACharacter::StaticClass()->FindFunctionByName(FName(TEXT("K2_UpdateCustomMovement")));
	ASSERT_NE(Event, nullptr);
	EXPECT_EQ(Event->FunctionFlags, FUNC_Event | FUNC_Public | FUNC_BlueprintEvent);
	// Stops the test here on a wrong count, because the next lines index the first parameter.
	ASSERT_EQ(Event->GetOwnProperties().Num(), 1);
	EXPECT_EQ(Event->GetOwnProperties()[0]->GetFName(), FName(TEXT("DeltaTime")));
	EXPECT_EQ(Event->GetOwnProperties()[0]->GetClass(), UFloatProperty::StaticClass());

	const UFunction* SetMovementMode = UCharacterMovementComponent::StaticClass()->FindFunctionByName(FName(TEXT("SetMovementMode")));
	ASSERT_NE(SetMovementMode, nullptr);
	EXPECT_TRUE(SetMovementMode->HasAllFunctionFlags(FUNC_Native | FUNC_BlueprintCallable | FUNC_Public));
	ASSERT_EQ(SetMovementMode->GetOwnProperties().Num(), 2);
	const UByteProperty* Mode = Cast<UByteProperty>(SetMovementMode->GetOwnProperties()[0]);
	ASSERT_NE(Mode, nullptr);
	EXPECT_EQ(Mode->Enum, Modes);
	const UByteProperty* CustomMode = Cast<UByteProperty>(SetMovementMode->GetOwnProperties()[1]);
	ASSERT_NE(CustomMode, nullptr);
	// The custom mode is a plain byte without an enum, so its meaning is left to content, whereas
	// the mode parameter is tied to EMovementMode.
	EXPECT_EQ(CustomMode->Enum, nullptr);

	const UByteProperty* MovementMode = Cast<UByteProperty>(FindField(UCharacterMovementComponent::StaticClass(), FName(TEXT("MovementMode"))));
	ASSERT_NE(MovementMode, nullptr);
	EXPECT_EQ(MovementMode->Enum, Modes);
	EXPECT_EQ(MovementMode->ElementSize, 1);
}

TEST_F(CharacterMovementTest, SetMovementModeKeepsTheCustomModeOnlyForCustom)
{
	struct FRow
	{
		uint8 Mode;
		uint8 CustomMode;
		EMovementMode ExpectedMode;
		uint8 ExpectedCustomMode;
	};
	// A custom mode sent with any other mode is dropped: MOVE_Flying with 3 ends as flying with 0.
	const FRow Rows[] = {
		{MOVE_Custom, 1, MOVE_Custom, 1},
		{MOVE_Custom, 0, MOVE_Custom, 0},
		{MOVE_Flying, 3, MOVE_Flying, 0},
		{MOVE_Walking, 0, MOVE_Walking, 0},
		// MOVE_MAX counts the modes: the previous mode stays.
		{MOVE_MAX, 2, MOVE_Falling, 0},
	};
	for (const FRow& Row : Rows)
	{
		UCharacterMovementComponent* Movement = SpawnMover()->GetCharacterMovement();
		// Starts from a mode that is not the spawn default. If a refused mode reset the component
		// to walking, the MOVE_MAX row would notice, because it expects falling.
		Movement->SetMovementMode(MOVE_Falling);
		// The call succeeds for the MOVE_MAX row as well: 7 is an entry of the enum, so the
		// argument passes and it is the component that declines the change.
		ASSERT_TRUE(SetMode(Movement, Row.Mode, Row.CustomMode)) << FContent::GetLastError().ToUtf8();
		// The cast makes the message print the mode as a number; a uint8 would be streamed as a
		// character.
		EXPECT_EQ(Movement->MovementMode, Row.ExpectedMode) << int32(Row.Mode);
		EXPECT_EQ(Movement->CustomMovementMode, Row.ExpectedCustomMode) << int32(Row.Mode);
	}

	// A byte that is no movement mode is refused before it reaches the component.
	UCharacterMovementComponent* Movement = SpawnMover()->GetCharacterMovement();
	// Unlike 7, the value 77 has no entry in the enum, so the call itself fails and the mode stays
	// at the walking default.
	EXPECT_FALSE(SetMode(Movement, 77));
	EXPECT_NE(FContent::GetLastError().Find(TEXT("EMovementMode")), INDEX_NONE) << FContent::GetLastError().ToUtf8();
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
}

TEST_F(CharacterMovementTest, AddForceAccumulatesForceOverMass)
{
	UCharacterMovementComponent* Movement = SpawnMover()->GetCharacterMovement();
	Movement->AddForce(FVector(1.f, 2.f, 3.f));
	EXPECT_TRUE(VectorNear(PendingForceOf(Movement), FVector(0.01f, 0.02f, 0.03f)));
	// The second force adds to the first: with mass 100, (0.01, 0.02, 0.03) plus (-0.01, 0, 0.01)
	// gives (0, 0.02, 0.04).
	Movement->AddForce(FVector(-1.f, 0.f, 1.f));
	EXPECT_TRUE(VectorNear(PendingForceOf(Movement), FVector(0.f, 0.02f, 0.04f)));

	// Division by mass happens when a force is added, not when it is consumed. After the change to
	// 2 a force of 1 adds 0.5, so Z goes from 0.04 to 0.54 while the earlier share keeps its
	// value.
	ASSERT_TRUE(FContent::Set(nullptr, Movement, FName(TEXT("Mass")), 2.f)) << FContent::GetLastError().ToUtf8();
	Movement->AddForce(FVector(0.f, 0.f, 1.f));
	EXPECT_TRUE(VectorNear(PendingForceOf(Movement), FVector(0.f, 0.02f, 0.54f)));
}

TEST_F(CharacterMovementTest, AddForceIgnoresTheForceWhen)
{
	struct FRow
	{
		const char* Case;
		std::function<void(ACharacter*, UCharacterMovementComponent*)> Setup;
		FVector Force;
	};
	// With the default mass this would leave 0.1 pending, so a push that slips past a guard shows
	// up in the exact comparison with zero.
	const FVector Push(10.f, 0.f, 0.f);
	// Returns a setup step for one mass. A failed ASSERT inside the lambda leaves only the lambda,
	// not the test, and compiles because the lambda returns void.
	auto SetMass = [](float Mass)
	{
		return [Mass](ACharacter*, UCharacterMovementComponent* Movement) { ASSERT_TRUE(FContent::Set(nullptr, Movement, FName(TEXT("Mass")), Mass)); };
	};
	// The mass must lie above 1e-8; the limit itself is refused. NaN makes any ordered comparison
	// false, so a guard that merely rejected small masses would let it through and poison the
	// pending force.
	const FRow Rows[] = {
		{"the force is zero", [](ACharacter*, UCharacterMovementComponent*) {}, FVector::ZeroVector},
		{"the mode is MOVE_None", [](ACharacter*, UCharacterMovementComponent* Movement) { Movement->SetMovementMode(MOVE_None); }, Push},
		{"the component is inactive", [](ACharacter*, UCharacterMovementComponent* Movement) { Movement->Deactivate(); }, Push},
		{"there is no updated component", [](ACharacter*, UCharacterMovementComponent* Movement) { Movement->SetUpdatedComponent(nullptr); }, Push},
		{"the character is being destroyed", [](ACharacter* Character, UCharacterMovementComponent*) { Character->Destroy(); }, Push},
		{"the mass is 0", SetMass(0.f), Push},
		{"the mass is exactly 1e-8", SetMass(1e-8f), Push},
		{"the mass is negative", SetMass(-5.f), Push},
		{"the mass is not a number", SetMass(std::numeric_limits<float>::quiet_NaN()), Push},
	};
	for (const FRow& Row : Rows)
	{
		// A new character for each row keeps one row's setup, such as a cleared updated component,
		// out of the next.
		ACharacter* Character = SpawnMover();
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		// After the destroy row's setup both pointers are still used. The objects remain readable
		// because destroying an actor does not free it; that is left to garbage collection, which
		// this test reaches only in TearDown.
		Row.Setup(Character, Movement);
		Movement->AddForce(Row.Force);
		EXPECT_TRUE(VectorNear(PendingForceOf(Movement), FVector::ZeroVector, 0.f)) << Row.Case;
	}

	// A movement component of a pawn that is no character has no character owner.
	APawn* Pawn = World->SpawnActor<APawn>();
	// The scene component comes first so that the pawn has a root for the movement component to
	// pick up. With an updated component in place, the missing character owner is what makes the
	// data invalid.
	Pawn->AddComponentByClass(USceneComponent::StaticClass());
	UCharacterMovementComponent* Movement = Cast<UCharacterMovementComponent>(Pawn->AddComponentByClass(UCharacterMovementComponent::StaticClass()));
	ASSERT_NE(Movement, nullptr);
	EXPECT_EQ(Movement->UpdatedComponent, Pawn->GetRootComponent());
	EXPECT_EQ(Movement->GetCharacterOwner(), nullptr);
	EXPECT_FALSE(Movement->HasValidData());
	Movement->AddForce(Push);
	EXPECT_TRUE(VectorNear(PendingForceOf(Movement), FVector::ZeroVector, 0.f));
}

TEST_F(CharacterMovementTest, PendingForceIsConsumedAtTheStartOfTheNextMovementUpdate)
{
	ACharacter* Character = SpawnMover();
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	Movement->AddForce(FVector(100.f, 0.f, -200.f));

	// Mass 100 turns the force into (1, 0, -2). Half a second of it gives the velocity (0.5, 0,
	// -1), and moving with that for the same half second gives (0.25, 0, -0.5).
	Tick(0.5f);
	EXPECT_TRUE(VectorNear(Movement->Velocity, FVector(0.5f, 0.f, -1.f)));
	EXPECT_TRUE(VectorNear(PendingForceOf(Movement), FVector::ZeroVector, 0.f));
	// The walking step already moved with the new velocity.
	EXPECT_TRUE(VectorNear(Character->GetCapsuleComponent()->GetComponentLocation(), FVector(0.25f, 0.f, -0.5f)));

	// Nothing is pending any more, so the velocity stays as it was and the character covers the
	// same distance again. A force left unconsumed would have doubled the velocity.
	Tick(0.5f);
	EXPECT_TRUE(VectorNear(Movement->Velocity, FVector(0.5f, 0.f, -1.f)));
	EXPECT_TRUE(VectorNear(Character->GetCapsuleComponent()->GetComponentLocation(), FVector(0.5f, 0.f, -1.f)));

	// An unpossessed character is moved as well; a paused world moves nobody.
	ASSERT_EQ(Character->GetController(), nullptr);
	World->SetPaused(true);
	// Adding a force works during the pause; only the update that would consume it is held back,
	// so 100 over mass 100 stays pending as 1.
	Movement->AddForce(FVector(100.f, 0.f, 0.f));
	Tick(0.5f);
	EXPECT_TRUE(VectorNear(PendingForceOf(Movement), FVector(1.f, 0.f, 0.f)));
}

TEST_F(CharacterMovementTest, MovementUpdateRunsTheCustomStepOnlyWhenItsConditionsHold)
{
	// Expected lists the deltas the content event should receive; an empty list means that the
	// step must not run.
	struct FRow
	{
		const char* Case;
		std::function<void(ACharacter*, UCharacterMovementComponent*)> Setup;
		float DeltaTime;
		int32 Iterations;
		TArray<float> Expected;
	};
	auto None = [](ACharacter*, UCharacterMovementComponent*) {};
	// Both limits are tested on either side: a delta of 1e-6 still runs and 9.9e-7 does not, and
	// an iteration must be below MaxSimulationIterations, so 2 is already too many once the
	// maximum is 2.
	const FRow Rows[] = {
		{"a step", None, 0.25f, 0, {0.25f}},
		{"the shortest step", None, 1e-6f, 0, {1e-6f}},
		{"a step below 1e-6", None, 9.9e-7f, 0, {}},
		{"the last iteration", None, 0.25f, 7, {0.25f}},
		{"the iterations used up", None, 0.25f, 8, {}},
		{"fewer iterations allowed", [](ACharacter*, UCharacterMovementComponent* Movement) { Movement->MaxSimulationIterations = 2; }, 0.25f, 2, {}},
		{"no updated component", [](ACharacter*, UCharacterMovementComponent* Movement) { Movement->SetUpdatedComponent(nullptr); }, 0.25f, 0, {}},
		{"a character being destroyed", [](ACharacter* Character, UCharacterMovementComponent*) { Character->Destroy(); }, 0.25f, 0, {}},
		{"physics moving the root", [](ACharacter* Character, UCharacterMovementComponent*) { Character->GetCapsuleComponent()->SetSimulatePhysics(true); }, 0.25f, 0, {}},
		{"another mode", [](ACharacter*, UCharacterMovementComponent* Movement) { Movement->SetMovementMode(MOVE_Flying); }, 0.25f, 0, {}},
	};
	for (const FRow& Row : Rows)
	{
		ACharacter* Character = SpawnMover();
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		// Custom mode is set before the row's setup, so that the setup can replace the mode or
		// invalidate the component afterwards.
		ASSERT_TRUE(SetMode(Movement, MOVE_Custom, 1));
		Row.Setup(Character, Movement);
		// Cleared after the setup, so that only steps caused by the call below are counted.
		CustomSteps().Reset();
		Movement->StartNewPhysics(Row.DeltaTime, Row.Iterations);
		EXPECT_EQ(CustomSteps(), Row.Expected) << Row.Case;
		// Removes the mover before the world ticks further down; otherwise the rows' characters
		// still in custom mode would add their steps to the final comparison.
		Character->Destroy();
	}

	// The tick of a character the engine moves is one such update, with the tick's delta.
	UCharacterMovementComponent* Movement = SpawnMover()->GetCharacterMovement();
	ASSERT_TRUE(SetMode(Movement, MOVE_Custom, 0));
	CustomSteps().Reset();
	Tick(0.125f);
	// This delta is below the shortest step, so only the first tick leaves an entry.
	Tick(9e-7f);
	EXPECT_EQ(CustomSteps(), TArray<float>({0.125f}));
}

TEST_F(CharacterMovementTest, SimulatedProxyRunsTheCustomStepWithoutATimeCheck)
{
	ACharacter* Character = SpawnMover();
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	// The role decides which path the tick takes: a simulated proxy goes through SimulateMovement
	// instead of the movement update.
	Character->Role = ROLE_SimulatedProxy;
	ASSERT_TRUE(SetMode(Movement, MOVE_Custom, 3));
	Movement->AddForce(FVector(100.f, 0.f, 0.f));

	// The movement update would drop the first two deltas as shorter than 1e-6; here even a zero
	// delta reaches content, in tick order.
	Tick(1e-7f);
	Tick(0.f);
	Tick(0.25f);
	EXPECT_EQ(CustomSteps(), TArray<float>({1e-7f, 0.f, 0.25f}));
	// A simulated character takes no movement update, so its forces wait.
	EXPECT_TRUE(VectorNear(PendingForceOf(Movement), FVector(1.f, 0.f, 0.f)));
	EXPECT_TRUE(VectorNear(Movement->Velocity, FVector::ZeroVector, 0.f));

	CustomSteps().Reset();
	// A direct call gives the same result as the tick, again with a delta below the movement
	// update's limit.
	Movement->SimulateMovement(2e-7f);
	EXPECT_EQ(CustomSteps(), TArray<float>({2e-7f}));

	// Not in the custom mode, or without valid data, there is no custom step.
	CustomSteps().Reset();
	ASSERT_TRUE(SetMode(Movement, MOVE_Walking));
	Tick(0.25f);
	ASSERT_TRUE(SetMode(Movement, MOVE_Custom, 0));
	// The mode is custom again, so the missing updated component alone has to stop the step, both
	// in the direct call and in the tick.
	Movement->SetUpdatedComponent(nullptr);
	Movement->SimulateMovement(0.25f);
	Tick(0.25f);
	EXPECT_EQ(CustomSteps().Num(), 0);

	// A character without a network role is neither moved nor simulated.
	ACharacter* Unrolled = SpawnMover();
	// The first character is still in the world but has no updated component, so it stays silent
	// and a recorded step could only come from this one.
	Unrolled->Role = ROLE_None;
	ASSERT_TRUE(SetMode(Unrolled->GetCharacterMovement(), MOVE_Custom, 0));
	Tick(0.25f);
	EXPECT_EQ(CustomSteps().Num(), 0);
}

TEST_F(CharacterMovementTest, CustomStepOfANativeCharacterRaisesNothingItCannotFind)
{
	// No content implements the event: the step runs and does nothing.
	ACharacter* Character = World->SpawnActor<ACharacter>();
	ASSERT_NE(Character, nullptr);
	ASSERT_TRUE(SetMode(Character->GetCharacterMovement(), MOVE_Custom, 0));
	Tick(0.25f);
	EXPECT_EQ(CustomSteps().Num(), 0);
	EXPECT_TRUE(VectorNear(Character->GetCapsuleComponent()->GetComponentLocation(), FVector::ZeroVector, 0.f));
}

TEST(DefaultSubobjectTest, CreationTakesOnlyOverridesThatDeriveFromTheRequestedClass)
{
	const FName Name(TEXT("Root"));
	struct FRow
	{
		UClass* Override;
		UClass* Expected;
	};
	// The movement component is a valid component class but no scene component, so that override
	// is ignored and the requested class is created. A null override counts as no override.
	const FRow Rows[] = {
		{nullptr, USceneComponent::StaticClass()},
		{UChildActorComponent::StaticClass(), UChildActorComponent::StaticClass()},
		{UCharacterMovementComponent::StaticClass(), USceneComponent::StaticClass()},
	};
	for (const FRow& Row : Rows)
	{
		AActor* Owner = NewObject<AActor>();
		// The initializer is used directly, so the override rule is tested without defining an
		// actor class for each row.
		FObjectInitializer Initializer;
		Initializer.SetDefaultSubobjectClass(Name, Row.Override);
		USceneComponent* Component = Initializer.CreateDefaultSubobject<USceneComponent>(Owner, Name);
		ASSERT_NE(Component, nullptr);
		EXPECT_EQ(Component->GetClass(), Row.Expected);
		EXPECT_EQ(Component->GetOuter(), Owner);
		EXPECT_EQ(Component->GetFName(), Name);
		EXPECT_EQ(Component->GetOwner(), Owner);
		Owner->Destroy();
	}

	// Outside its constructor an object makes no subobjects.
	AActor* Owner = NewObject<AActor>();
	EXPECT_EQ(Owner->CreateDefaultSubobject<USceneComponent>(Name), nullptr);
	Owner->Destroy();
	// There is no fixture here to clean up, so the test collects its destroyed owners itself.
	CollectGarbage();
}
