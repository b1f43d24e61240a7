/*
 * Gives both action hooks empty bodies, so a subclass overrides just what it needs.
 */
#include "ActionBase.h"

void UActionBase::StartAction()
{
}

void UActionBase::UpdateAction(float /*progress*/)
{
}
