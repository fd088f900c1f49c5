#pragma once
// Named events: each object publishes a set of events, each event keeps its subscribers,
// and firing calls every subscriber with an argument record (EventArgs.h).
#include "gui/EventArgs.h"
#include "gui/NameTable.h"
#include "util/a_string.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GUI {

// A callable subscriber; its result means "handled".
template <typename R, typename A> class SubscriberInterface {
public:
  virtual R call(A args) = 0;
  virtual ~SubscriberInterface() = default;
};

// Calls a member function on an object. The object must outlive the subscription.
template <typename T, typename R, typename A> class _memberBinder : public SubscriberInterface<R, A> {
public:
  using Method = R (T::*)(A);
  _memberBinder(T* object, Method method) : m_object(object), m_method(method) {}
  R call(A args) override { return m_object && m_method ? (m_object->*m_method)(args) : R(); }

private:
  T* m_object;
  Method m_method;
};

// Calls a free function.
template <typename R, typename A> class _freeBinder : public SubscriberInterface<R, A> {
public:
  using Function = R (*)(A);
  explicit _freeBinder(Function function) : m_function(function) {}
  R call(A args) override { return m_function ? m_function(args) : R(); }

private:
  Function m_function;
};

using Subscriber = SubscriberInterface<bool, const EventArgs&>;
// Subscribers are shared: the event keeps one reference while the subscription lasts and
// one more while it is calling it, so a subscriber that unsubscribes itself during its
// own call stays valid until the call returns.
using SubscriberPtr = std::shared_ptr<Subscriber>;

template <typename T> SubscriberPtr MakeSubscriber(T* object, bool (T::*method)(const EventArgs&)) {
  return std::make_shared<_memberBinder<T, bool, const EventArgs&>>(object, method);
}
inline SubscriberPtr MakeSubscriber(bool (*function)(const EventArgs&)) {
  return std::make_shared<_freeBinder<bool, const EventArgs&>>(function);
}

class Event;

// The record handed back to a subscriber; owned by the event and deleted when the
// subscriber is unsubscribed or the event is destroyed.
struct EventConnection {
  Event* event = nullptr; // null for the dummy connection of an unknown event name
  Subscriber* subscriber = nullptr;
};

// Disconnects a stored connection: nothing for a dummy one, else Unsubscribe on its event.
void Disconnect(const EventConnection* connection);

class Event {
public:
  explicit Event(std::string name);
  virtual ~Event();
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  const std::string& GetName() const { return m_name; }

  // Stores the subscriber and returns its new connection record. A subscriber object that
  // is already stored keeps its place and gets a new record in place of the old one.
  // A null subscriber is not stored and gets the dummy connection.
  EventConnection* Subscribe(SubscriberPtr subscriber);
  // Removes the subscriber and deletes its connection record; an absent one is ignored.
  void Unsubscribe(const Subscriber* subscriber);
  bool IsSubscribed(const Subscriber* subscriber) const;
  std::size_t GetSubscriberCount() const { return m_entries.size(); }

  // Calls every subscriber once, in subscription order, and ORs each result into
  // args.handled; a true result does not stop the loop. The loop survives subscribers
  // that change the subscriptions: one removed before its turn is not called, one added
  // during the firing waits for the next firing. Returns false when a subscriber
  // destroyed this event (or the set that owns it); the caller must then not touch it.
  bool fire(EventArgs& args);

private:
  struct Entry {
    SubscriberPtr subscriber;
    std::unique_ptr<EventConnection> connection;
  };

  std::string m_name;
  std::vector<Entry> m_entries;
  // Cleared by the destructor; a firing in progress holds a copy to notice it.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The events one class declares, made once for all its objects, so that an object adds them
// all in one step (AddEvents) instead of name by name.
class EventTable {
public:
  // The names must outlive the table (the class's own literals); one twice is logged.
  explicit EventTable(std::initializer_list<const char*> names);
  EventTable(const EventTable&) = delete;
  EventTable& operator=(const EventTable&) = delete;

private:
  friend class EventSet;
  NameTable<bool> m_names;
  // Compared with the names added before it, when first used.
  mutable bool m_checked = false;
};

// The named events of one object, names compared without regard to ASCII case.
class EventSet {
public:
  EventSet() = default;
  // Deletes every event (and with them every connection record).
  virtual ~EventSet() = default;
  EventSet(const EventSet&) = delete;
  EventSet& operator=(const EventSet&) = delete;

  // Adds an event of that name, which must outlive the set (the classes' own literals); a
  // name already present is logged and the first event stays.
  void AddEvent(const char* name);
  // Adds every event of the table. A name already present stays as it was (logged when the
  // table is first used: a class adds its table after the same ones every time).
  void AddEvents(const EventTable& table);
  // Subscribes to the named event. An unknown name is logged and gives a dummy connection
  // (null event, do-nothing subscriber) that callers may store like any other.
  EventConnection* SubscribeEvent(const std::string& name, SubscriberPtr subscriber);
  // Fires the named event; an unknown name is logged. Returns false when a subscriber
  // destroyed this set during the firing: the caller must then not touch the object.
  bool LaunchEvent(const std::string& name, EventArgs& args);
  // The event of that name, or null; never logs.
  Event* GetEvent(const std::string& name) const;

private:
  // The name as added (the view of its literal), or a view without data when there is none.
  std::string_view Declared(std::string_view name) const;
  // The event made for a declared name, or null.
  Event* Made(std::string_view declared) const;

  // The tables added, in order; null stands for the events added one by one.
  std::vector<const NameTable<bool>*> m_tables;
  NameTable<bool> m_single;
  // An event is made when it is first asked for: most of a widget's events never get a
  // subscriber, and firing one that has none does nothing. Keyed by the declared name's view.
  mutable std::vector<std::pair<std::string_view, std::unique_ptr<Event>>> m_made;
};

} // namespace GUI
