#pragma once
// The puzzle kit's mouse: the running application's input-server view of the buttons and
// the cursor, read by the kit classes that take clicks themselves.

// The state of a mouse button (0 left) as aKeyState (up, released, pressed, held); up without
// an application or an input server.
int GetMouseButtonState(int button);

// The cursor in whole game pixels; false (and 0, 0) without an application or an input server.
bool GetMousePosition(int& x, int& y);
