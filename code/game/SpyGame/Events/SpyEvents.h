#pragma once
// The 24 event classes: the vocabulary of the events files. Each class is a section name,
// a variant of the condition-key policies, and its own keys with their types, policies and
// defaults, all in the one table below (SpyEvents.cpp); the classes add no behaviour of
// their own beyond reading, except the few that check or parse a key further. The
// investigation executes an event by its class name and reads its values by key name.
#include "game/SpyGame/Events/CSpyEventBase.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace SpyEvents {

// The classes, in the order of their names in kClasses.
enum ClassIndex : std::size_t {
  kChangePersonages,
  kNpcItemIdent,
  kShowMessage,
  kEventForItem,
  kChangePersonageInfo,
  kEventForComics,
  kPlayFlash,
  kMagicStarsChanger,
  kAddScore,
  kDelFromInventory,
  kJumpToRoom,
  kSetTaskCompleted,
  kChangeVisibleTasks,
  kAddISpyToTask,
  kSearchFinish,
  kLocationFinish,
  kInvestigationWin,
  kInvestigationClose,
  kPersonagesDialog,
  kPersonagesPhoneDialog,
  kShowIntro,
  kPuzzleComplete,
  kBackVisible,
  kMapVisible,
  kClassCount,
};

// Which condition keys a class sets apart from optional.
enum class PolicyVariant : std::int32_t {
  kBase,               // all optional
  kVisibilityAndIntro, // NotInCloseUp, ItemInInventory unused
  kEndOfInvestigation, // Location, NotInCloseUp, Personage unused
  kMagicStars,         // Location, NotInCloseUp, WaitCloseMessage unused
  kNpcIdentification,  // ItemInInventory required
  kSearchFinish,       // Location required, NotInCloseUp unused
};

struct ClassSpec {
  const char* name;
  PolicyVariant policies;
  std::span<const KeySpec> keys;
};

// Indexed by ClassIndex.
extern const std::array<ClassSpec, kClassCount> kClasses;

// The policy of one condition key under a variant.
EventKeyPolicy PolicyOf(PolicyVariant variant, CSpyEventBase::ConditionKey key);

// One event class of the table.
template <ClassIndex Index> class EClass : public CSpyEventBase {
public:
  static std::string GetClassStaticName() { return kClasses[Index].name; }
  static CSpyEventBase* Create();
  std::string GetClassName() const override { return GetClassStaticName(); }
  void Init(CInvestigation* investigation, CSpyEventsManager* manager) override {
    CSpyEventBase::Init(investigation, manager);
    for (std::size_t key = 0; key < kConditionKeyCount; ++key)
      SetPolicy(static_cast<ConditionKey>(key), PolicyOf(kClasses[Index].policies, static_cast<ConditionKey>(key)));
  }

protected:
  std::span<const KeySpec> GetClassKeys() const override { return kClasses[Index].keys; }
};

using ENpcItemIdent = EClass<kNpcItemIdent>;
using EShowMessage = EClass<kShowMessage>;
using EEventForItem = EClass<kEventForItem>;
using EChangePersonageInfo = EClass<kChangePersonageInfo>;
using EEventForComics = EClass<kEventForComics>;
using EPlayFlash = EClass<kPlayFlash>;
using EMagicStarsChanger = EClass<kMagicStarsChanger>;
using EAddScore = EClass<kAddScore>;
using EDelFromInventory = EClass<kDelFromInventory>;
using ESetTaskCompleted = EClass<kSetTaskCompleted>;
using EChangeVisibleTasks = EClass<kChangeVisibleTasks>;
using EAddISpyToTask = EClass<kAddISpyToTask>;
using ESearchFinish = EClass<kSearchFinish>;
using ELocationFinish = EClass<kLocationFinish>;
using EInvestigationWin = EClass<kInvestigationWin>;
using EInvestigationClose = EClass<kInvestigationClose>;
using EPersonagesDialog = EClass<kPersonagesDialog>;
using EPersonagesPhoneDialog = EClass<kPersonagesPhoneDialog>;
using EShowIntro = EClass<kShowIntro>;
using EPuzzleComplete = EClass<kPuzzleComplete>;
using EBackVisible = EClass<kBackVisible>;
using EMapVisible = EClass<kMapVisible>;

// Personages join and leave; items and finished tasks move between them.
class EChangePersonages : public EClass<kChangePersonages> {
public:
  // One entry of SendItemsList, "from:item>to": the item goes from one personage's
  // inventory to the other's.
  struct SendItem {
    std::string from;
    std::string to;
    std::string item;
    bool operator==(const SendItem&) const = default;
  };

  static CSpyEventBase* Create() { return new EChangePersonages(); }
  // Then every SendItemsList entry becomes a transfer; a malformed one is logged and skipped.
  void ReadFromIniFile(const aOptionsFile& ini) override;
  const std::vector<SendItem>& GetSendItemsList() const { return m_SendItemsList; }

private:
  std::vector<SendItem> m_SendItemsList;
};

// Enters a room.
class EJumpToRoom : public EClass<kJumpToRoom> {
public:
  static CSpyEventBase* Create() { return new EJumpToRoom(); }
  // Then warns when the close-up mode and the disabled Back button are both asked for.
  void ReadFromIniFile(const aOptionsFile& ini) override;
};

template <ClassIndex Index> CSpyEventBase* EClass<Index>::Create() { return new EClass<Index>(); }

} // namespace SpyEvents
