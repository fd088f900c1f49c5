#include "gui/EventSet.h"

#include "kernel/a_log.h"

#include <algorithm>

namespace GUI {

namespace {

bool ignoreEvent(const EventArgs&) { return false; }

// The connection handed out for unknown event names: never deleted, never disconnected.
EventConnection* dummyConnection() {
  static _freeBinder<bool, const EventArgs&> doNothing(&ignoreEvent);
  static EventConnection dummy{nullptr, &doNothing};
  return &dummy;
}

} // namespace

void Disconnect(const EventConnection* connection) {
  if (connection && connection->event)
    connection->event->Unsubscribe(connection->subscriber);
}

Event::Event(std::string name) : m_name(std::move(name)) {}

Event::~Event() { *m_alive = false; }

EventConnection* Event::Subscribe(SubscriberPtr subscriber) {
  if (!subscriber)
    return dummyConnection();
  auto connection = std::make_unique<EventConnection>(EventConnection{this, subscriber.get()});
  EventConnection* record = connection.get();
  auto existing = std::find_if(m_entries.begin(), m_entries.end(),
                               [&](const Entry& entry) { return entry.subscriber == subscriber; });
  if (existing != m_entries.end())
    existing->connection = std::move(connection);
  else
    m_entries.push_back(Entry{std::move(subscriber), std::move(connection)});
  return record;
}

void Event::Unsubscribe(const Subscriber* subscriber) {
  std::erase_if(m_entries, [&](const Entry& entry) { return entry.subscriber.get() == subscriber; });
}

bool Event::IsSubscribed(const Subscriber* subscriber) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [&](const Entry& entry) { return entry.subscriber.get() == subscriber; });
}

bool Event::fire(EventArgs& args) {
  const std::shared_ptr<bool> alive = m_alive;
  std::vector<SubscriberPtr> snapshot;
  snapshot.reserve(m_entries.size());
  for (const Entry& entry : m_entries)
    snapshot.push_back(entry.subscriber);
  for (const SubscriberPtr& subscriber : snapshot) {
    if (!IsSubscribed(subscriber.get()))
      continue;
    if (subscriber->call(args))
      args.handled = true;
    if (!*alive)
      return false;
  }
  return true;
}

void EventSet::AddEvent(const std::string& name) {
  if (m_events.count(name)) {
    a_log("EventSet::AddEvent - event %s already exists", name.c_str());
    return;
  }
  m_events.emplace(name, std::make_unique<Event>(name));
}

EventConnection* EventSet::SubscribeEvent(const std::string& name, SubscriberPtr subscriber) {
  Event* event = GetEvent(name);
  if (!event) {
    a_log("EventSet::SubscribeEvent - event %s not found", name.c_str());
    return dummyConnection();
  }
  return event->Subscribe(std::move(subscriber));
}

bool EventSet::LaunchEvent(const std::string& name, EventArgs& args) {
  Event* event = GetEvent(name);
  if (!event) {
    a_log("EventSet::LaunchEvent - event '%s' not found", name.c_str());
    return true;
  }
  return event->fire(args);
}

Event* EventSet::GetEvent(const std::string& name) const {
  auto found = m_events.find(name);
  return found == m_events.end() ? nullptr : found->second.get();
}

} // namespace GUI
