#include "game/SpyGame/CSpyGameDialogs.h"

CSpyGameDialogs::CSpyGameDialogs() = default;

CSpyGameDialogs::~CSpyGameDialogs() = default;
