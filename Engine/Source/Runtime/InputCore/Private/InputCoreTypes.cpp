/*
 * Builds the declared input keys and the table used to check key names from one list, so a key
 * added there is both defined and accepted as valid. The identifier in the list also becomes the
 * key's name.
 */
#include "InputCoreTypes.h"

// One list drives both the definitions and the table that tells declared keys from typos.
#define VARNHOLLOW_FOR_EACH_KEY(X) \
	X(LeftMouseButton) \
	X(RightMouseButton) \
	X(MiddleMouseButton) \
	X(Tab) \
	X(Enter) \
	X(Escape) \
	X(SpaceBar) \
	X(LeftShift) \
	X(LeftControl) \
	X(A) \
	X(D) \
	X(E) \
	X(F) \
	X(Q) \
	X(R) \
	X(S) \
	X(W) \
	X(Gamepad_FaceButton_Bottom) \
	X(Gamepad_FaceButton_Right) \
	X(Gamepad_FaceButton_Left) \
	X(Gamepad_FaceButton_Top) \
	X(Gamepad_LeftShoulder) \
	X(Gamepad_RightShoulder)

const FKey EKeys::Invalid;

#define VARNHOLLOW_DEFINE_KEY(Name) const FKey EKeys::Name(TEXT(#Name));
VARNHOLLOW_FOR_EACH_KEY(VARNHOLLOW_DEFINE_KEY)
#undef VARNHOLLOW_DEFINE_KEY

namespace
{
#define VARNHOLLOW_KEY_ADDRESS(Name) &EKeys::Name,
	// Holds addresses rather than copies, so the table is correct even while the keys themselves
	// are still being constructed.
	const FKey* const GDeclaredKeys[] = {VARNHOLLOW_FOR_EACH_KEY(VARNHOLLOW_KEY_ADDRESS)};
#undef VARNHOLLOW_KEY_ADDRESS
}

bool FKey::IsValid() const
{
	if (KeyName.IsNone())
	{
		return false;
	}
	for (const FKey* Declared : GDeclaredKeys)
	{
		if (*Declared == *this)
		{
			return true;
		}
	}
	return false;
}

void EKeys::GetAllKeys(TArray<FKey>& OutKeys)
{
	OutKeys.Reset();
	for (const FKey* Declared : GDeclaredKeys)
	{
		OutKeys.Add(*Declared);
	}
}
