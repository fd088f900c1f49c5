/*
 * Keeps the declared names of an object's events apart from the events themselves. Every lookup
 * first resolves the caller's name to the stored view in Declared, then Made finds the event by
 * that view. GetEvent makes a missing event, while LaunchEvent only fires one that exists. Firing
 * works on a copy of the subscriber list, so a subscriber may unsubscribe, subscribe or destroy
 * the event from inside its call.
 */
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

// The record is deleted inside Unsubscribe, so the stored pointer is dead afterwards and must not
// be disconnected again.
void Disconnect(const EventConnection* connection) {
  if (connection && connection->event)
    connection->event->Unsubscribe(connection->subscriber);
}

Event::Event(std::string name) : m_name(std::move(name)) {}

Event::~Event() { *m_alive = false; }

EventConnection* Event::Subscribe(SubscriberPtr subscriber) {
  if (!subscriber)
    return dummyConnection();
  // The record takes the raw pointer before the subscriber is moved below. It lives on the heap,
  // so its address holds when m_entries grows.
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
  // The copy outlives the event, so the flag can still be read after a subscriber has destroyed
  // it.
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
    // Has to come before the next IsSubscribed, which would read m_entries of a destroyed event.
    if (!*alive)
      return false;
  }
  return true;
}

EventTable::EventTable(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (!m_names.Add(name, true))
      a_log("EventSet::AddEvent - event %s already exists", name);
}

// The first table holding the name wins. Tables are only appended, and a single name is added only
// when not found, so a name keeps resolving to the same view.
std::string_view EventSet::Declared(std::string_view name) const {
  for (const NameTable<bool>* table : m_tables)
    if (const auto* found = (table ? *table : m_single).Find(name))
      return found->name;
  return {}; // no data: not even an empty name
}

// Compares addresses, not characters, so it works only with a view obtained from Declared.
Event* EventSet::Made(std::string_view declared) const {
  for (const auto& [name, event] : m_made)
    if (name.data() == declared.data())
      return event.get();
  return nullptr;
}

void EventSet::AddEvent(const char* name) {
  if (Declared(name).data()) {
    a_log("EventSet::AddEvent - event %s already exists", name);
    return;
  }
  // One null marks where m_single stands in the search order; later single names share it.
  if (m_single.Entries().empty())
    m_tables.push_back(nullptr);
  m_single.Add(name, true);
}

void EventSet::AddEvents(const EventTable& table) {
  if (!table.m_checked) {
    table.m_checked = true;
    for (const auto& entry : table.m_names.Entries())
      if (Declared(entry.name).data())
        a_log("EventSet::AddEvent - event %s already exists", std::string(entry.name).c_str());
  }
  m_tables.push_back(&table.m_names);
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
  const std::string_view declared = Declared(name);
  if (!declared.data()) {
    a_log("EventSet::LaunchEvent - event '%s' not found", name.c_str());
    // True because the set still exists, not because anything was fired.
    return true;
  }
  // Never asked for: no subscriber to call.
  Event* event = Made(declared);
  return !event || event->fire(args);
}

Event* EventSet::GetEvent(const std::string& name) const {
  const std::string_view declared = Declared(name);
  if (!declared.data())
    return nullptr;
  if (Event* event = Made(declared))
    return event;
  // The key is the declared view, since the caller's string may be temporary. Events sit behind
  // unique_ptr, so connection records keep valid pointers when m_made grows.
  m_made.emplace_back(declared, std::make_unique<Event>(std::string(declared)));
  return m_made.back().second.get();
}

} // namespace GUI
