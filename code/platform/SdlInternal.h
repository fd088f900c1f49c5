#pragma once
// Internal to the platform layer: what its SDL-based files share. Nothing outside
// code/platform includes this header.
struct SDL_Window;
union SDL_Event;

namespace platform::sdl {

// The game window the render device made; null while there is none.
SDL_Window* gameWindow();
void setGameWindow(SDL_Window* window);

// Passes a keyboard or mouse event (or the pointer leaving the window) to the system input
// source; other events are ignored.
void feedInput(const SDL_Event& event);

} // namespace platform::sdl
