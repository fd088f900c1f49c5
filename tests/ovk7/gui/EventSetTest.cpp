/*
 * Checks how named events reach their subscribers and what happens when subscriptions change
 * during a firing. An event is added to a set, subscribers are attached by a name compared without
 * regard to case, and LaunchEvent calls them in order, merging their results into args.handled.
 * Its return value is separate from that flag: it stays true when nobody listens or the name is
 * unknown, and is false when the set is destroyed during the firing. Recording subscribers count
 * their calls and can run an action in the middle of one.
 */
#include "gui/EventSet.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A subscriber that records its calls and runs an optional action during them.
class Recorder : public GUI::Subscriber {
public:
  explicit Recorder(bool result = false) : m_result(result) {}
  bool call(const GUI::EventArgs&) override {
    ++calls;
    if (action)
      action();
    // This member is read after the action, which may have removed the recorder's own
    // subscription, so the event must keep the recorder alive until call returns.
    return m_result;
  }
  int calls = 0;
  std::function<void()> action;

private:
  bool m_result;
};

struct Listener {
  // Returning the incoming flag adds nothing to the merged result, so a handled event must owe it
  // to another subscriber.
  bool OnClick(const GUI::EventArgs& args) {
    ++clicks;
    return args.handled;
  }
  int clicks = 0;
};

int g_freeCalls = 0;
bool freeHandler(const GUI::EventArgs&) {
  ++g_freeCalls;
  return true;
}

TEST(EventSetTest, FiringWithNoOneAndTwoSubscribers) {
  GUI::EventSet set;
  set.AddEvent("Click");

  GUI::EventArgs none;
  EXPECT_TRUE(set.LaunchEvent("Click", none));
  EXPECT_FALSE(none.handled);

  auto yes = std::make_shared<Recorder>(true);
  auto no = std::make_shared<Recorder>(false);
  set.SubscribeEvent("Click", no);
  GUI::EventArgs one;
  set.LaunchEvent("Click", one);
  EXPECT_FALSE(one.handled);

  // A true result does not stop later subscribers, whatever their order.
  set.SubscribeEvent("Click", yes);
  auto last = std::make_shared<Recorder>(false);
  // The order is now no, yes, last: the false from last must not clear the true that yes has set.
  set.SubscribeEvent("Click", last);
  GUI::EventArgs two;
  set.LaunchEvent("Click", two);
  EXPECT_TRUE(two.handled);
  EXPECT_EQ(no->calls, 2);
  EXPECT_EQ(yes->calls, 1);
  EXPECT_EQ(last->calls, 1);

  // The flag is an OR with its value before the firing.
  GUI::EventArgs already;
  already.handled = true;
  // The two recorders that remain both return false, so the flag can be true only because it was
  // set beforehand.
  set.GetEvent("Click")->Unsubscribe(yes.get());
  set.LaunchEvent("Click", already);
  EXPECT_TRUE(already.handled);
}

TEST(EventSetTest, MemberAndFreeBindersAndCaselessNames) {
  GUI::EventSet set;
  set.AddEvent("MouseDown");
  Listener listener;
  set.SubscribeEvent("mousedown", GUI::MakeSubscriber(&listener, &Listener::OnClick));
  set.SubscribeEvent("MOUSEDOWN", GUI::MakeSubscriber(&freeHandler));
  g_freeCalls = 0;
  GUI::EventArgs args;
  set.LaunchEvent("MouseDown", args);
  EXPECT_EQ(listener.clicks, 1);
  EXPECT_EQ(g_freeCalls, 1);
  EXPECT_TRUE(args.handled);
}

TEST(EventSetTest, UnknownNamesAndDuplicatesAreLogged) {
  test::LogCapture log;
  GUI::EventSet set;
  set.AddEvent("Show");
  auto recorder = std::make_shared<Recorder>();
  set.SubscribeEvent("Show", recorder);
  set.AddEvent("SHOW");
  EXPECT_TRUE(log.contains("EventSet::AddEvent - event SHOW already exists"));

  // An unknown name still yields a usable record: its event is null, its subscriber returns false,
  // and Disconnect accepts it, so callers need no null check.
  GUI::EventConnection* dummy = set.SubscribeEvent("Hide", recorder);
  EXPECT_TRUE(log.contains("EventSet::SubscribeEvent - event Hide not found"));
  ASSERT_NE(dummy, nullptr);
  EXPECT_EQ(dummy->event, nullptr);
  ASSERT_NE(dummy->subscriber, nullptr);
  EXPECT_FALSE(dummy->subscriber->call(GUI::EventArgs()));
  GUI::Disconnect(dummy);

  GUI::EventArgs args;
  EXPECT_TRUE(set.LaunchEvent("Hide", args));
  EXPECT_TRUE(log.contains("EventSet::LaunchEvent - event 'Hide' not found"));
  // The first event and its subscription survived the duplicate.
  set.LaunchEvent("Show", args);
  EXPECT_EQ(recorder->calls, 1);
}

TEST(EventSetTest, ClassTablesAddInOneStepAndEventsAreMadeWhenFirstAskedFor) {
  test::LogCapture log;
  // The repeated "click" is reported while the table is built. The clash with an event already in
  // a set shows up later, when AddEvents runs, hence the log.clear() in between.
  const GUI::EventTable kEvents({"Click", "Show", "click"});
  EXPECT_TRUE(log.contains("EventSet::AddEvent - event click already exists"));
  GUI::EventSet set, other;
  set.AddEvent("Show");
  log.clear();
  set.AddEvents(kEvents);
  EXPECT_TRUE(log.contains("EventSet::AddEvent - event Show already exists")) << "checked when first used";
  log.clear();
  other.AddEvents(kEvents);
  EXPECT_TRUE(log.lines().empty());

  // Never asked for: firing calls no one and is no error.
  GUI::EventArgs args;
  EXPECT_TRUE(set.LaunchEvent("CLICK", args));
  EXPECT_TRUE(log.lines().empty());
  // Asking by name makes the event in this set alone. It carries the table's spelling, "Click",
  // whatever spelling was asked for.
  GUI::Event* click = set.GetEvent("click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(set.GetEvent("Click"), click) << "one event, made once";
  EXPECT_NE(other.GetEvent("Click"), click) << "each set its own";
  EXPECT_EQ(click->GetName(), "Click");
  auto recorder = std::make_shared<Recorder>();
  set.SubscribeEvent("Click", recorder);
  EXPECT_TRUE(set.LaunchEvent("Click", args));
  EXPECT_EQ(recorder->calls, 1);
  EXPECT_TRUE(other.LaunchEvent("Click", args));
  EXPECT_EQ(recorder->calls, 1);
}

TEST(EventSetTest, ConnectionsDisconnectAndResubscribingReplacesTheRecord) {
  GUI::EventSet set;
  set.AddEvent("Click");
  auto recorder = std::make_shared<Recorder>();
  GUI::EventConnection* first = set.SubscribeEvent("Click", recorder);
  EXPECT_EQ(first->event, set.GetEvent("Click"));
  EXPECT_EQ(first->subscriber, recorder.get());
  // The same subscriber is not listed twice, so one firing calls it once. The first record is read
  // only before this point; from here on the second is the one to disconnect.
  GUI::EventConnection* second = set.SubscribeEvent("Click", recorder);
  EXPECT_EQ(set.GetEvent("Click")->GetSubscriberCount(), 1u);

  GUI::EventArgs args;
  set.LaunchEvent("Click", args);
  EXPECT_EQ(recorder->calls, 1);

  Recorder stranger;
  set.GetEvent("Click")->Unsubscribe(&stranger);
  EXPECT_EQ(set.GetEvent("Click")->GetSubscriberCount(), 1u);
  GUI::Disconnect(second);
  set.LaunchEvent("Click", args);
  EXPECT_EQ(recorder->calls, 1);
  EXPECT_EQ(set.GetEvent("Click")->GetSubscriberCount(), 0u);
}

TEST(EventSetTest, FiringSurvivesSubscribersThatChangeTheSubscriptions) {
  GUI::EventSet set;
  set.AddEvent("Click");
  GUI::Event* click = set.GetEvent("Click");
  auto selfRemover = std::make_shared<Recorder>();
  auto remover = std::make_shared<Recorder>();
  auto removed = std::make_shared<Recorder>();
  auto adder = std::make_shared<Recorder>();
  auto added = std::make_shared<Recorder>();
  GUI::Subscriber* selfRemoverAddress = selfRemover.get();
  // Counted outside the recorder, which is gone once it has unsubscribed itself, so its own count
  // could not be read afterwards.
  int selfRemoverCalls = 0;
  selfRemover->action = [&, selfRemoverAddress] {
    ++selfRemoverCalls;
    click->Unsubscribe(selfRemoverAddress);
  };
  remover->action = [&] { click->Unsubscribe(removed.get()); };
  adder->action = [&] { set.SubscribeEvent("Click", added); };
  // The order matters: remover runs before removed, which must then be skipped in the same firing.
  // The subscriber that adder brings in has to wait for the next one.
  for (const auto& subscriber : {selfRemover, remover, removed, adder})
    set.SubscribeEvent("Click", subscriber);
  // Only the event keeps the self-remover from here on: it must outlive its own call.
  selfRemover.reset();

  GUI::EventArgs args;
  EXPECT_TRUE(set.LaunchEvent("Click", args));
  EXPECT_EQ(selfRemoverCalls, 1);
  EXPECT_FALSE(click->IsSubscribed(selfRemoverAddress));
  EXPECT_EQ(remover->calls, 1);
  EXPECT_EQ(removed->calls, 0);
  EXPECT_EQ(adder->calls, 1);
  EXPECT_EQ(added->calls, 0);

  // In this firing adder subscribes added again before its turn comes; that replaces the record,
  // and added is still called exactly once.
  set.LaunchEvent("Click", args);
  EXPECT_EQ(added->calls, 1);
}

TEST(EventSetTest, FiringSurvivesASubscriberThatDestroysTheSet) {
  auto set = std::make_unique<GUI::EventSet>();
  set->AddEvent("Click");
  auto destroyer = std::make_shared<Recorder>(true);
  auto later = std::make_shared<Recorder>();
  destroyer->action = [&] { set.reset(); };
  set->SubscribeEvent("Click", destroyer);
  set->SubscribeEvent("Click", later);

  GUI::EventArgs args;
  // The set dies inside the first call, so later is not reached even though the test still holds
  // it. The args belong to the test, so the destroyer's true result can still be stored in them.
  EXPECT_FALSE(set->LaunchEvent("Click", args));
  EXPECT_EQ(set, nullptr);
  EXPECT_TRUE(args.handled);
  EXPECT_EQ(later->calls, 0);
}

} // namespace
