/*
 * Registers the game's primary module on the engine's default implementation.
 */
#include "Varnhollow.h"

#include "Modules/ModuleManager.h"

IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Varnhollow, "Varnhollow");
