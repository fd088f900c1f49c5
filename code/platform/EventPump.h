#pragma once
// The system event queue the main loop empties: window, focus and close events, with the
// keyboard and mouse events passed on to the system input source on the way.
#include <cstdint>

namespace platform {

enum class EventType {
  None,
  Quit,        // the loop's own end (postEvent); code = the exit code
  Close,       // the window's close button, or the system asked the program to end
  FocusGained, // the game window became the active one
  FocusLost,   // another window became active
  Minimized,
  Maximized,
  Restored,
  Exposed,    // the window's contents must be drawn again
  MouseMoved, // the pointer moved or left the window (already passed to the input source)
  Input,      // a key, button or wheel event (already passed to the input source)
  RaiseRequested, // a later start of the program asked for the window to come forward
  UserMessage,    // the first user window message (1024): code = its parameter, with a character
  Other,      // anything else; handled by taking it off the queue
};

struct Event {
  EventType type = EventType::None;
  int code = 0;
  char16_t character = 0; // UserMessage only
};

// Starts and stops the event queue; counted, so each start needs one stop. Stopping the
// last user drops what is still queued. The first start of the process also starts the input
// replay script that OVK_REPLAY names, if any (InputReplay.h).
bool startEvents();
void stopEvents();

// Takes the next event without waiting; false when the queue is empty. A playing replay
// script counts each false as a frame and queues its due events at the dry queue first.
bool pollEvent(Event& out);
// Takes the next event, waiting up to timeoutMs for one; false when none came.
bool waitEvent(Event& out, std::uint32_t timeoutMs);
// Queues an event for this process's loop. Safe from any thread; false when the queue
// is not started or full.
bool postEvent(const Event& event);

} // namespace platform
