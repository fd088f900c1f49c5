/*
 * Describes the scripted event classes as data and registers them with the event factory. Each
 * class has a table of its own keys, each policy variant has its exceptions in kPolicyChanges, and
 * kClasses joins class name, variant and key table. PolicyOf answers from the exceptions how a
 * variant treats a condition key. Two classes add a step to the reading, splitting list entries or
 * warning about a pair of flags, and both call the base reading first because they work on the
 * values it stores.
 */
#include "game/SpyGame/Events/SpyEvents.h"

#include "game/SpyGame/aObjFactory.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <utility>

namespace SpyEvents {

namespace {

// Short names that keep the rows below compact. A row is key, type, policy and default, and the
// default is written as text even for numbers and flags.
constexpr KeyType kInt = KeyType::kInt;
constexpr KeyType kBool = KeyType::kBool;
constexpr KeyType kText = KeyType::kText;
constexpr KeyType kList = KeyType::kList;
constexpr EventKeyPolicy kOpt = kKeyOptional;
constexpr EventKeyPolicy kReq = kKeyRequired;

// Each class's own keys, in reading order.
constexpr KeySpec kChangePersonagesKeys[] = {
    {Key::QuitPersonages, kList, kOpt, ""}, {Key::NewPersonages, kList, kOpt, ""},  {Key::TextIdPrefix, kText, kOpt, ""},
    {Key::Ringtone, kText, kOpt, ""},       {Key::IsGoToMap, kBool, kOpt, "1"},     {Key::SendItemsList, kList, kOpt, ""},
    {Key::SendFinishedTasks, kList, kOpt, ""}};
// ItemInInventory is not listed here because it is a condition key; the kNpcIdentification variant
// is what makes it required for this class.
constexpr KeySpec kNpcItemIdentKeys[] = {{Key::NPC_Image, kText, kReq, ""},
                                         {Key::TextId, kText, kReq, ""},
                                         {Key::ShowItem, kText, kReq, ""},
                                         {Key::IsDelItem, kBool, kOpt, "0"},
                                         {Key::OpenItem, kText, kOpt, ""}};
// A required key that is missing does not stop the event: without TextId the event is still
// created and its text is empty.
constexpr KeySpec kShowMessageKeys[] = {{Key::TextId, kText, kReq, ""}, {Key::AddScore, kInt, kOpt, "0"}};
constexpr KeySpec kEventForItemKeys[] = {{Key::NPC_Image, kText, kOpt, ""}, {Key::TextId, kText, kOpt, ""},
                                         {Key::HideItem, kText, kOpt, ""},  {Key::ShowItem, kText, kOpt, ""},
                                         {Key::AddScore, kInt, kOpt, "0"}};
constexpr KeySpec kChangePersonageInfoKeys[] = {{Key::ForPersonage, kText, kOpt, ""},
                                                {Key::Item, kText, kReq, ""},
                                                {Key::TypeInfo, kText, kReq, ""},
                                                {Key::NewInfo, kText, kReq, ""}};
constexpr KeySpec kEventForComicsKeys[] = {{Key::ComicsName, kText, kReq, ""}, {Key::ComicsMusic, kText, kOpt, ""}};
constexpr KeySpec kPlayFlashKeys[] = {{Key::FlashFile, kText, kReq, ""}, {Key::MusicName, kText, kOpt, ""}};
constexpr KeySpec kMagicStarsChangerKeys[] = {
    {Key::Items, kList, kReq, ""}, {Key::ShowStars, kBool, kOpt, "0"}, {Key::AddScore, kInt, kOpt, "0"}};
// The score is this class's only key, hence required here; a section without it is logged and
// reads as 0.
constexpr KeySpec kAddScoreKeys[] = {{Key::AddScore, kInt, kReq, "0"}};
constexpr KeySpec kDelFromInventoryKeys[] = {{Key::DelItems, kList, kReq, ""}};
// The three flags are off unless given. EJumpToRoom's reading warns when CloseUpMode and
// BackDisable are both on.
constexpr KeySpec kJumpToRoomKeys[] = {{Key::JumpRoomName, kText, kReq, ""},
                                       {Key::CloseUpMode, kBool, kOpt, "0"},
                                       {Key::BackDisable, kBool, kOpt, "0"},
                                       {Key::MapDisable, kBool, kOpt, "0"}};
constexpr KeySpec kSetTaskCompletedKeys[] = {{Key::TaskItem, kText, kReq, ""},
                                             {Key::ActionType, kText, kReq, ""},
                                             {Key::Sound, kText, kOpt, ""},
                                             {Key::AddScore, kInt, kOpt, "0"}};
constexpr KeySpec kChangeVisibleTasksKeys[] = {{Key::HideRoomTasks, kList, kOpt, ""},
                                               {Key::ShowRoomTasks, kList, kOpt, ""},
                                               {Key::HideInvTasks, kList, kOpt, ""},
                                               {Key::ShowInvTasks, kList, kOpt, ""},
                                               {Key::MoveShowTaskToBottom, kBool, kOpt, "0"}};
constexpr KeySpec kAddISpyToTaskKeys[] = {{Key::ISpyCount, kInt, kReq, "0"}};
constexpr KeySpec kSearchFinishKeys[] = {{Key::IsGoToMap, kBool, kOpt, "0"}, {Key::TextId, kText, kOpt, ""}};
// DisableOnMap is on by default and HideOnMap off, so a section giving neither reads as disabled
// but not hidden.
constexpr KeySpec kLocationFinishKeys[] = {
    {Key::DisableOnMap, kBool, kOpt, "1"}, {Key::HideOnMap, kBool, kOpt, "0"}, {Key::TextId, kText, kOpt, ""}};
constexpr KeySpec kInvestigationWinKeys[] = {{Key::IsEndGame, kBool, kOpt, "0"}, {Key::IsGoToMap, kBool, kOpt, "0"}};
constexpr KeySpec kPersonagesDialogKeys[] = {{Key::DialogWithPersonages, kList, kReq, ""},
                                             {Key::TextIdPrefix, kText, kReq, ""}};
constexpr KeySpec kPersonagesPhoneDialogKeys[] = {
    {Key::DialogWithPersonages, kList, kReq, ""}, {Key::TextIdPrefix, kText, kReq, ""}, {Key::Ringtone, kText, kReq, ""}};
// A missing Sound reads as the text DEFAULT, where SetTaskCompleted gives an empty text, so
// whoever reads this value must expect that word.
constexpr KeySpec kShowIntroKeys[] = {{Key::TitleId, kText, kOpt, ""},
                                      {Key::NameId, kText, kOpt, ""},
                                      {Key::Sound, kText, kOpt, "DEFAULT"},
                                      {Key::FadeEnd, kBool, kOpt, "0"}};
// Visible is required here but optional in the two tables below; in all three a missing key reads
// as off.
constexpr KeySpec kPuzzleCompleteKeys[] = {{Key::Visible, kBool, kReq, "0"}};
constexpr KeySpec kBackVisibleKeys[] = {{Key::Disable, kBool, kOpt, "0"}, {Key::Visible, kBool, kOpt, "0"}};
constexpr KeySpec kMapVisibleKeys[] = {{Key::Visible, kBool, kOpt, "0"}};

// The condition keys each variant sets apart from optional.
constexpr struct {
  PolicyVariant variant;
  // A row carries one policy, so a variant that needs two takes two rows, as kSearchFinish does. A
  // key should stand in only one row of a variant, because PolicyOf stops at the first match.
  EventKeyPolicy policy;
  CSpyEventBase::ConditionKey keys[3];
  // Only this many entries of keys count. Unfilled ones are zero, which is the value of kLocation,
  // so searching the whole array would make Location unused for kVisibilityAndIntro, whose row
  // names just two keys.
  std::size_t keyCount;
} kPolicyChanges[] = {
    {PolicyVariant::kVisibilityAndIntro, kKeyUnused, {CSpyEventBase::kNotInCloseUp, CSpyEventBase::kItemInInventory}, 2},
    {PolicyVariant::kEndOfInvestigation,
     kKeyUnused,
     {CSpyEventBase::kLocation, CSpyEventBase::kNotInCloseUp, CSpyEventBase::kPersonage},
     3},
    {PolicyVariant::kMagicStars,
     kKeyUnused,
     {CSpyEventBase::kLocation, CSpyEventBase::kNotInCloseUp, CSpyEventBase::kWaitCloseMessage},
     3},
    {PolicyVariant::kNpcIdentification, kKeyRequired, {CSpyEventBase::kItemInInventory}, 1},
    {PolicyVariant::kSearchFinish, kKeyRequired, {CSpyEventBase::kLocation}, 1},
    {PolicyVariant::kSearchFinish, kKeyUnused, {CSpyEventBase::kNotInCloseUp}, 1},
};

} // namespace

// Rows stand in the same order as the classes in RegisterClasses below. InvestigationClose has no
// keys of its own, only the condition keys. A row beyond kClassCount does not build, but one too
// few does and leaves a blank entry at the end.
constexpr std::array<ClassSpec, kClassCount> kClasses = {{
    {"ChangePersonages", PolicyVariant::kBase, kChangePersonagesKeys},
    {"NpcItemIdent", PolicyVariant::kNpcIdentification, kNpcItemIdentKeys},
    {"ShowMessage", PolicyVariant::kBase, kShowMessageKeys},
    {"EventForItem", PolicyVariant::kBase, kEventForItemKeys},
    {"ChangePersonageInfo", PolicyVariant::kBase, kChangePersonageInfoKeys},
    {"EventForComics", PolicyVariant::kBase, kEventForComicsKeys},
    {"PlayFlash", PolicyVariant::kBase, kPlayFlashKeys},
    {"MagicStarsChanger", PolicyVariant::kMagicStars, kMagicStarsChangerKeys},
    {"AddScore", PolicyVariant::kBase, kAddScoreKeys},
    {"DelFromInventory", PolicyVariant::kBase, kDelFromInventoryKeys},
    {"JumpToRoom", PolicyVariant::kBase, kJumpToRoomKeys},
    {"SetTaskCompleted", PolicyVariant::kBase, kSetTaskCompletedKeys},
    {"ChangeVisibleTasks", PolicyVariant::kBase, kChangeVisibleTasksKeys},
    {"AddISpyToTask", PolicyVariant::kBase, kAddISpyToTaskKeys},
    {"SearchFinish", PolicyVariant::kSearchFinish, kSearchFinishKeys},
    {"LocationFinish", PolicyVariant::kBase, kLocationFinishKeys},
    {"InvestigationWin", PolicyVariant::kEndOfInvestigation, kInvestigationWinKeys},
    {"InvestigationClose", PolicyVariant::kEndOfInvestigation, {}},
    {"PersonagesDialog", PolicyVariant::kBase, kPersonagesDialogKeys},
    {"PersonagesPhoneDialog", PolicyVariant::kBase, kPersonagesPhoneDialogKeys},
    {"ShowIntro", PolicyVariant::kVisibilityAndIntro, kShowIntroKeys},
    {"PuzzleComplete", PolicyVariant::kVisibilityAndIntro, kPuzzleCompleteKeys},
    {"BackVisible", PolicyVariant::kVisibilityAndIntro, kBackVisibleKeys},
    {"MapVisible", PolicyVariant::kVisibilityAndIntro, kMapVisibleKeys},
}};

namespace {

// Every class registered under its name at start-up; the first registration of a name wins.
template <class... Classes> bool RegisterClasses() {
  // Folded with & and not &&, so a registration that returns false does not keep the classes after
  // it from being registered.
  return (aObjFactory<CSpyEventBase>::RegisterClass<Classes>() & ...);
}

// The constant exists for its initialiser, which does the registering. The factory therefore knows
// these classes only once this source file's static data is set up; static initialisers elsewhere
// cannot count on them.
const bool kSpyEventsRegistered =
    RegisterClasses<EChangePersonages, ENpcItemIdent, EShowMessage, EEventForItem, EChangePersonageInfo,
                    EEventForComics, EPlayFlash, EMagicStarsChanger, EAddScore, EDelFromInventory, EJumpToRoom,
                    ESetTaskCompleted, EChangeVisibleTasks, EAddISpyToTask, ESearchFinish, ELocationFinish,
                    EInvestigationWin, EInvestigationClose, EPersonagesDialog, EPersonagesPhoneDialog, EShowIntro,
                    EPuzzleComplete, EBackVisible, EMapVisible>();

} // namespace

// Searches the exceptions in order and falls back to optional. For kSearchFinish, kLocation gives
// required from its first row, kNotInCloseUp gives unused from its second, and kPersonage matches
// neither and is optional. kBase has no row, so all its condition keys are optional.
EventKeyPolicy PolicyOf(PolicyVariant variant, CSpyEventBase::ConditionKey key) {
  for (const auto& change : kPolicyChanges)
    if (change.variant == variant && std::find(change.keys, change.keys + change.keyCount, key) != change.keys + change.keyCount)
      return change.policy;
  return kKeyOptional;
}

// Turns the raw SendItemsList texts into three-part records, so that the format is checked once,
// at reading time.
void EChangePersonages::ReadFromIniFile(const aOptionsFile& ini) {
  CSpyEventBase::ReadFromIniFile(ini);
  // Emptied before the investigation is tested, so that a second reading never adds to the records
  // of the first.
  m_SendItemsList.clear();
  if (!GetInvestigation())
    return; // nothing was read
  for (const std::string& entry : GetList(Key::SendItemsList)) {
    const std::size_t colon = entry.find(':');
    const std::size_t arrow = entry.find('>');
    // A ':' after the '>' would leave the item's span reversed: such an entry is as
    // malformed as one without either sign.
    if (colon == std::string::npos || arrow == std::string::npos || colon > arrow) {
      // Only the malformed entry is dropped; the rest of the list is still read.
      a_log("EChangePersonages::ReadFromIniFile(). Error in expression: %s", entry.c_str());
      continue;
    }
    // The parts are stored in the order before ':', after '>', between the two. "A:key>B" has the
    // colon at 1 and the arrow at 5, which gives "A", "B" and the 5 - 1 - 1 = 3 characters "key".
    // A part may be empty: "A:>B" passes with nothing in the middle.
    m_SendItemsList.push_back({entry.substr(0, colon), entry.substr(arrow + 1), entry.substr(colon + 1, arrow - colon - 1)});
  }
}

// The conflict is only warned about: both flags keep their values and the event stays in the list.
// The investigation is tested first because without one the base has read no values to compare.
void EJumpToRoom::ReadFromIniFile(const aOptionsFile& ini) {
  CSpyEventBase::ReadFromIniFile(ini);
  if (GetInvestigation() && GetBool(Key::CloseUpMode) && GetBool(Key::BackDisable))
    a_log("%s. Warning, parameter 'CloseUpMode' conflict with 'BackDisable'!",
          "SpyEvents::EJumpToRoom::ReadFromIniFile");
}

} // namespace SpyEvents
