#pragma once
// Presses of the mouse that one layer of the screen takes from the layers under it. The GUI
// takes the press one of its widgets gets (a menu's, a dialog's or the panel's button), and a
// screen that takes over from another (a room shown after a menu, a loading screen, a dialog
// or another room) takes the presses begun before it. A claimed press reads as up to the
// layers under, its release included, until a read of the input server finds the button up
// or pressed anew; aInputServer::getMouseButtonState is left as it is for the layer that took
// the press.
class aInputServer;

// The press of the button now down is claimed; nothing when the button is up.
void a_claimMouseButton(const aInputServer& input, int button);
// Every button now down is claimed.
void a_claimMouseButtonsDown(const aInputServer& input);
// The button's state (aKeyState) for the layers under the one that claimed it: A_KEY_UP while
// its press is claimed, else the input server's state.
int a_unclaimedMouseButtonState(const aInputServer& input, int button);
// Called by the input server after each read of the mouse: a claim ends once its button reads
// as up, or as pressed in this frame (a new press, which the frame's own layers may claim).
void a_endMouseClaims(const aInputServer& input);
// Called by the input server as it goes: its claims go with it.
void a_forgetMouseClaims(const aInputServer& input);
