#pragma once
// What a widget asks of the services around it: the GUI server's focus, mouse cursor and
// named resources, the text table, the sound engine and the graphics server's clip
// rectangle. The GUI server implements it and installs itself; tests install a fake.
// Without a host installed a widget still works: look-ups give null, the text key itself
// is used, nothing is played and nothing is clipped.
#include "kernel/a_types.h"

#include <string>

class aFont;
class aImage;
class aSound;

namespace GUI {

class Region;
class Style;
class Widget;

class WidgetHost {
public:
  virtual ~WidgetHost() = default;

  // The installed host, or null. Install(null) removes it; the host removes itself
  // before it is destroyed.
  static WidgetHost* Get();
  static void Install(WidgetHost* host);

  // Named resources owned by the host; null (and the host's log line) when not found.
  virtual aFont* GetFont(const std::string& name) = 0;
  virtual Region* GetRegion(const std::string& name) = 0;
  virtual Style* GetStyle(const std::string& name) = 0;
  // An image of the image manager's default group, not owned by the caller.
  virtual aImage* GetImage(const std::string& name) = 0;
  // A new sound sharing the loaded sound of that name, owned by the caller (who hands it
  // back to DeleteSound); null when not found.
  virtual aSound* NewSound(const std::string& name) = 0;
  // Plays the sound once: not looped, on a single channel.
  virtual void PlaySound(aSound* sound) = 0;
  virtual void DeleteSound(aSound* sound) = 0;

  // The localised text under the key; false when there is no text table or no such key.
  virtual bool FindText(const std::string& key, std::u16string& text) = 0;

  // Keyboard focus (the host refuses widgets whose CanFocus is false).
  virtual Widget* GetFocus() = 0;
  virtual void SetFocus(Widget* widget) = 0;
  // Switches the GUI mouse cursor by name; an empty name is ignored.
  virtual void SetMouseCursor(const std::string& name) = 0;
  // Called by every widget's destructor: the host forgets its focused and mouse-over
  // widgets, whatever widgets they are, without FocusLost or MouseLeave.
  virtual void WidgetDestroyed(Widget* widget) = 0;

  // The graphics server's clip rectangle, read and restored around clipped children.
  virtual aRect GetClipRect() = 0;
  virtual void SetClipRect(const aRect& rect) = 0;
};

} // namespace GUI
