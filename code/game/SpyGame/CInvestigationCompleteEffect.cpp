#include "game/SpyGame/CInvestigationCompleteEffect.h"

#include "gfx/aParticleSystem.h"

CInvestigationCompleteEffect::CInvestigationCompleteEffect() = default;

CInvestigationCompleteEffect::~CInvestigationCompleteEffect() = default;
