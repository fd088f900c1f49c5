#pragma once
// How a composite widget listens to the events of its parts (the child widgets it finds by
// name in Initialize). The subscribers do nothing once the composite is destroyed, so a part
// that outlives its composite never calls into freed memory, and binding a part again (each
// script load initialises the whole tree anew) replaces the earlier binding instead of
// adding a second one.
#include "gui/EventSet.h"
#include "gui/Widget.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace GUI {

class PartBindings {
public:
  using Handler = std::function<bool(const EventArgs&)>;

  PartBindings() = default;
  ~PartBindings() { *m_alive = false; }
  PartBindings(const PartBindings&) = delete;
  PartBindings& operator=(const PartBindings&) = delete;

  // Subscribes the handler to the part's event; a null part is skipped.
  void Bind(Widget* part, const std::string& event, Handler handler) {
    if (!part)
      return;
    if (Event* target = part->GetEvent(event))
      for (const SubscriberPtr& earlier : m_subscribers)
        target->Unsubscribe(earlier.get());
    auto subscriber = std::make_shared<Guarded>(m_alive, std::move(handler));
    m_subscribers.push_back(subscriber);
    part->SubscribeEvent(event, subscriber);
  }

  // Binds a member function of the composite.
  template <class T> void Bind(Widget* part, const std::string& event, T* owner, bool (T::*method)(const EventArgs&)) {
    Bind(part, event, [owner, method](const EventArgs& args) { return (owner->*method)(args); });
  }

private:
  class Guarded : public Subscriber {
  public:
    Guarded(std::shared_ptr<bool> alive, Handler handler) : m_alive(std::move(alive)), m_handler(std::move(handler)) {}
    bool call(const EventArgs& args) override { return *m_alive && m_handler(args); }

  private:
    std::shared_ptr<bool> m_alive;
    Handler m_handler;
  };

  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::vector<SubscriberPtr> m_subscribers;
};

} // namespace GUI
