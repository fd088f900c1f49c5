#pragma once
// The rooms' part in the mouse's claims (kernel/aMouseClaims.h), beside their view of the
// input (KitInput.h, whose buttons read a claimed press as up).

// The buttons down now began their press before the room took the screen (on a menu, a
// loading screen, a dialog or another room): the room reads them as up until they are
// released, so it never takes a click begun elsewhere.
void ClaimMouseButtonsDown();
