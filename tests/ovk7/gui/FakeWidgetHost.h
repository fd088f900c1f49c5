#pragma once
// A widget host for tests: named fonts, regions, styles, images (caseless, as the server's), sounds and texts from
// maps, focus kept as the GUI server keeps it, and every cursor switch, sound and clip change recorded.
#include "gui/Widget.h"
#include "gui/WidgetHost.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace test {

class FakeWidgetHost : public GUI::WidgetHost {
public:
  FakeWidgetHost() { Install(this); }
  ~FakeWidgetHost() override { Install(nullptr); }

  aFont* GetFont(const std::string& name) override {
    auto found = fonts.find(name);
    return found == fonts.end() ? nullptr : found->second;
  }
  GUI::Region* GetRegion(const std::string& name) override {
    auto found = regions.find(name);
    return found == regions.end() ? nullptr : found->second;
  }
  GUI::Style* GetStyle(const std::string& name) override {
    auto found = styles.find(name);
    return found == styles.end() ? nullptr : found->second;
  }
  aImage* GetImage(const std::string& name) override {
    auto found = images.find(name);
    return found == images.end() ? nullptr : found->second;
  }
  // Sounds are opaque tokens here: distinct addresses handed out and taken back.
  aSound* NewSound(const std::string& name) override {
    if (!knownSounds.count(name))
      return nullptr;
    aSound* sound = reinterpret_cast<aSound*>(new char(0));
    liveSounds.push_back(sound);
    soundNames[sound] = name;
    return sound;
  }
  void PlaySound(aSound* sound) override { played.push_back(soundNames[sound]); }
  void DeleteSound(aSound* sound) override {
    std::erase(liveSounds, sound);
    delete reinterpret_cast<char*>(sound);
  }
  bool FindText(const std::string& key, std::u16string& text) override {
    auto found = texts.find(key);
    if (found == texts.end())
      return false;
    text = found->second;
    return true;
  }
  GUI::Widget* GetFocus() override { return focused; }
  void SetFocus(GUI::Widget* widget) override {
    if (widget && !widget->CanFocus())
      return;
    GUI::WidgetEventArgs args(focused);
    if (focused)
      focused->OnFocusLost(args);
    focused = widget;
    GUI::WidgetEventArgs gain(widget);
    if (widget)
      widget->OnFocusGain(gain);
  }
  void SetMouseCursor(const std::string& name) override { cursors.push_back(name); }
  void WidgetDestroyed(GUI::Widget* widget) override {
    destroyed.push_back(widget);
    focused = nullptr;
  }
  aRect GetClipRect() override { return clip; }
  void SetClipRect(const aRect& rect) override {
    clip = rect;
    clipHistory.push_back(rect);
  }

  std::map<std::string, aFont*, aLessNoCase> fonts;
  std::map<std::string, GUI::Region*, aLessNoCase> regions;
  std::map<std::string, GUI::Style*, aLessNoCase> styles;
  std::map<std::string, aImage*, aLessNoCase> images;
  std::map<std::string, std::u16string> texts;
  std::set<std::string> knownSounds;
  std::map<aSound*, std::string> soundNames;
  std::vector<aSound*> liveSounds;
  std::vector<std::string> played;
  std::vector<std::string> cursors;
  std::vector<GUI::Widget*> destroyed;
  GUI::Widget* focused = nullptr;
  aRect clip{0, 0, 1024, 768};
  std::vector<aRect> clipHistory;
};

// A subscriber running a test's function.
class FunctionSubscriber : public GUI::Subscriber {
public:
  explicit FunctionSubscriber(std::function<bool(const GUI::EventArgs&)> function) : m_function(std::move(function)) {}
  bool call(const GUI::EventArgs& args) override { return m_function(args); }

private:
  std::function<bool(const GUI::EventArgs&)> m_function;
};

// Counts the firings of a widget's event; the count lives as long as the returned pointer.
inline std::shared_ptr<int> countEvent(GUI::Widget& widget, const std::string& event) {
  auto count = std::make_shared<int>(0);
  widget.SubscribeEvent(event, std::make_shared<FunctionSubscriber>([count](const GUI::EventArgs&) {
                          ++*count;
                          return false;
                        }));
  return count;
}

// A widget that can take the focus, as edit boxes do.
class FocusableWidget : public GUI::Widget {
public:
  using GUI::Widget::Widget;
  bool CanFocus() const override { return true; }
};

} // namespace test
