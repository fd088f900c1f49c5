#include "platform/EventPump.h"

#include "platform/InputReplay.h"
#include "platform/SdlInternal.h"

#include <SDL.h>

namespace platform {
namespace {

// The user event that carries a posted Event; registered once per process.
Uint32 postedEventType() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

EventType windowEventType(Uint8 windowEvent) {
  switch (windowEvent) {
  case SDL_WINDOWEVENT_FOCUS_GAINED: return EventType::FocusGained;
  case SDL_WINDOWEVENT_FOCUS_LOST: return EventType::FocusLost;
  case SDL_WINDOWEVENT_MINIMIZED: return EventType::Minimized;
  case SDL_WINDOWEVENT_MAXIMIZED: return EventType::Maximized;
  case SDL_WINDOWEVENT_RESTORED: return EventType::Restored;
  case SDL_WINDOWEVENT_EXPOSED: return EventType::Exposed;
  case SDL_WINDOWEVENT_CLOSE: return EventType::Close;
  default: return EventType::Other;
  }
}

Event translate(const SDL_Event& sdlEvent) {
  Event event;
  switch (sdlEvent.type) {
  case SDL_QUIT: event.type = EventType::Close; break;
  case SDL_WINDOWEVENT:
    if (sdlEvent.window.event == SDL_WINDOWEVENT_LEAVE) {
      // No motion is reported outside the window: the input source learns it left.
      sdl::feedInput(sdlEvent);
      event.type = EventType::MouseMoved;
      break;
    }
    event.type = windowEventType(sdlEvent.window.event);
    break;
  case SDL_MOUSEMOTION:
    sdl::feedInput(sdlEvent);
    event.type = EventType::MouseMoved;
    break;
  case SDL_KEYDOWN:
  case SDL_KEYUP:
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
  case SDL_MOUSEWHEEL:
    sdl::feedInput(sdlEvent);
    event.type = EventType::Input;
    break;
  default:
    if (sdlEvent.type == postedEventType()) {
      event.type = static_cast<EventType>(sdlEvent.user.code >> 16);
      event.code = static_cast<int>(reinterpret_cast<intptr_t>(sdlEvent.user.data1));
      event.character = static_cast<char16_t>(reinterpret_cast<intptr_t>(sdlEvent.user.data2));
    } else {
      event.type = EventType::Other;
    }
    break;
  }
  return event;
}

} // namespace

bool startEvents() {
#ifdef SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE
  // The window's close is one request: SDL would follow it with a quit of its own, which the
  // program would take for a second close (one that ends the game unsaved after a refused save).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
#endif
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
    return false;
  postedEventType();
  startReplayFromEnvironment();
  return true;
}

void stopEvents() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

bool pollEvent(Event& out) {
  SDL_Event sdlEvent;
  if (!SDL_WasInit(SDL_INIT_EVENTS))
    return false;
  // A dry queue is where the loop would run a frame: a replay script queues what is due first.
  if (SDL_PollEvent(&sdlEvent) != 1 && (!advanceReplay() || SDL_PollEvent(&sdlEvent) != 1))
    return false;
  out = translate(sdlEvent);
  return true;
}

bool waitEvent(Event& out, std::uint32_t timeoutMs) {
  SDL_Event sdlEvent;
  if (!SDL_WasInit(SDL_INIT_EVENTS) || SDL_WaitEventTimeout(&sdlEvent, static_cast<int>(timeoutMs)) != 1)
    return false;
  out = translate(sdlEvent);
  return true;
}

bool postEvent(const Event& event) {
  if (!SDL_WasInit(SDL_INIT_EVENTS))
    return false;
  SDL_Event sdlEvent{};
  sdlEvent.type = postedEventType();
  sdlEvent.user.code = static_cast<Sint32>(event.type) << 16;
  sdlEvent.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(event.code));
  sdlEvent.user.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(event.character));
  return SDL_PushEvent(&sdlEvent) == 1;
}

} // namespace platform
