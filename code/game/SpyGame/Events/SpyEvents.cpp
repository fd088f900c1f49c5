#include "game/SpyGame/Events/SpyEvents.h"

#include "game/SpyGame/aObjFactory.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <utility>

namespace SpyEvents {

namespace {

constexpr KeyType kInt = KeyType::kInt;
constexpr KeyType kBool = KeyType::kBool;
constexpr KeyType kText = KeyType::kText;
constexpr KeyType kList = KeyType::kList;
constexpr EventKeyPolicy kOpt = kKeyOptional;
constexpr EventKeyPolicy kReq = kKeyRequired;

// Each class's own keys, in reading order.
constexpr KeySpec kChangePersonagesKeys[] = {
    {"QuitPersonages", kList, kOpt, ""}, {"NewPersonages", kList, kOpt, ""},  {"TextIdPrefix", kText, kOpt, ""},
    {"Ringtone", kText, kOpt, ""},       {"IsGoToMap", kBool, kOpt, "1"},     {"SendItemsList", kList, kOpt, ""},
    {"SendFinishedTasks", kList, kOpt, ""}};
constexpr KeySpec kNpcItemIdentKeys[] = {{"NPC_Image", kText, kReq, ""},
                                         {"TextId", kText, kReq, ""},
                                         {"ShowItem", kText, kReq, ""},
                                         {"IsDelItem", kBool, kOpt, "0"},
                                         {"OpenItem", kText, kOpt, ""}};
constexpr KeySpec kShowMessageKeys[] = {{"TextId", kText, kReq, ""}, {"AddScore", kInt, kOpt, "0"}};
constexpr KeySpec kEventForItemKeys[] = {{"NPC_Image", kText, kOpt, ""}, {"TextId", kText, kOpt, ""},
                                         {"HideItem", kText, kOpt, ""},  {"ShowItem", kText, kOpt, ""},
                                         {"AddScore", kInt, kOpt, "0"}};
constexpr KeySpec kChangePersonageInfoKeys[] = {{"ForPersonage", kText, kOpt, ""},
                                                {"Item", kText, kReq, ""},
                                                {"TypeInfo", kText, kReq, ""},
                                                {"NewInfo", kText, kReq, ""}};
constexpr KeySpec kEventForComicsKeys[] = {{"ComicsName", kText, kReq, ""}, {"ComicsMusic", kText, kOpt, ""}};
constexpr KeySpec kPlayFlashKeys[] = {{"FlashFile", kText, kReq, ""}, {"MusicName", kText, kOpt, ""}};
constexpr KeySpec kMagicStarsChangerKeys[] = {
    {"Items", kList, kReq, ""}, {"ShowStars", kBool, kOpt, "0"}, {"AddScore", kInt, kOpt, "0"}};
constexpr KeySpec kAddScoreKeys[] = {{"AddScore", kInt, kReq, "0"}};
constexpr KeySpec kDelFromInventoryKeys[] = {{"DelItems", kList, kReq, ""}};
constexpr KeySpec kJumpToRoomKeys[] = {{"JumpRoomName", kText, kReq, ""},
                                       {"CloseUpMode", kBool, kOpt, "0"},
                                       {"BackDisable", kBool, kOpt, "0"},
                                       {"MapDisable", kBool, kOpt, "0"}};
constexpr KeySpec kSetTaskCompletedKeys[] = {{"TaskItem", kText, kReq, ""},
                                             {"ActionType", kText, kReq, ""},
                                             {"Sound", kText, kOpt, ""},
                                             {"AddScore", kInt, kOpt, "0"}};
constexpr KeySpec kChangeVisibleTasksKeys[] = {{"HideRoomTasks", kList, kOpt, ""},
                                               {"ShowRoomTasks", kList, kOpt, ""},
                                               {"HideInvTasks", kList, kOpt, ""},
                                               {"ShowInvTasks", kList, kOpt, ""},
                                               {"MoveShowTaskToBottom", kBool, kOpt, "0"}};
constexpr KeySpec kAddISpyToTaskKeys[] = {{"ISpyCount", kInt, kReq, "0"}};
constexpr KeySpec kSearchFinishKeys[] = {{"IsGoToMap", kBool, kOpt, "0"}, {"TextId", kText, kOpt, ""}};
constexpr KeySpec kLocationFinishKeys[] = {
    {"DisableOnMap", kBool, kOpt, "1"}, {"HideOnMap", kBool, kOpt, "0"}, {"TextId", kText, kOpt, ""}};
constexpr KeySpec kInvestigationWinKeys[] = {{"IsEndGame", kBool, kOpt, "0"}, {"IsGoToMap", kBool, kOpt, "0"}};
constexpr KeySpec kPersonagesDialogKeys[] = {{"DialogWithPersonages", kList, kReq, ""},
                                             {"TextIdPrefix", kText, kReq, ""}};
constexpr KeySpec kPersonagesPhoneDialogKeys[] = {
    {"DialogWithPersonages", kList, kReq, ""}, {"TextIdPrefix", kText, kReq, ""}, {"Ringtone", kText, kReq, ""}};
constexpr KeySpec kShowIntroKeys[] = {{"TitleId", kText, kOpt, ""},
                                      {"NameId", kText, kOpt, ""},
                                      {"Sound", kText, kOpt, "DEFAULT"},
                                      {"FadeEnd", kBool, kOpt, "0"}};
constexpr KeySpec kPuzzleCompleteKeys[] = {{"Visible", kBool, kReq, "0"}};
constexpr KeySpec kBackVisibleKeys[] = {{"Disable", kBool, kOpt, "0"}, {"Visible", kBool, kOpt, "0"}};
constexpr KeySpec kMapVisibleKeys[] = {{"Visible", kBool, kOpt, "0"}};

// The condition keys each variant sets apart from optional.
constexpr struct {
  PolicyVariant variant;
  EventKeyPolicy policy;
  CSpyEventBase::ConditionKey keys[3];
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
  return (aObjFactory<CSpyEventBase>::RegisterClass<Classes>() & ...);
}

const bool kRegistered =
    RegisterClasses<EChangePersonages, ENpcItemIdent, EShowMessage, EEventForItem, EChangePersonageInfo,
                    EEventForComics, EPlayFlash, EMagicStarsChanger, EAddScore, EDelFromInventory, EJumpToRoom,
                    ESetTaskCompleted, EChangeVisibleTasks, EAddISpyToTask, ESearchFinish, ELocationFinish,
                    EInvestigationWin, EInvestigationClose, EPersonagesDialog, EPersonagesPhoneDialog, EShowIntro,
                    EPuzzleComplete, EBackVisible, EMapVisible>();

} // namespace

EventKeyPolicy PolicyOf(PolicyVariant variant, CSpyEventBase::ConditionKey key) {
  for (const auto& change : kPolicyChanges)
    if (change.variant == variant && std::find(change.keys, change.keys + change.keyCount, key) != change.keys + change.keyCount)
      return change.policy;
  return kKeyOptional;
}

void EChangePersonages::ReadFromIniFile(const aOptionsFile& ini) {
  CSpyEventBase::ReadFromIniFile(ini);
  m_SendItemsList.clear();
  for (const std::string& entry : GetList("SendItemsList")) {
    const std::size_t colon = entry.find(':');
    const std::size_t arrow = entry.find('>');
    // A ':' after the '>' would leave the item's span reversed: such an entry is as
    // malformed as one without either sign.
    if (colon == std::string::npos || arrow == std::string::npos || colon > arrow) {
      a_log("EChangePersonages::ReadFromIniFile(). Error in expression: %s", entry.c_str());
      continue;
    }
    m_SendItemsList.push_back({entry.substr(0, colon), entry.substr(arrow + 1), entry.substr(colon + 1, arrow - colon - 1)});
  }
}

void EJumpToRoom::ReadFromIniFile(const aOptionsFile& ini) {
  CSpyEventBase::ReadFromIniFile(ini);
  if (GetBool("CloseUpMode") && GetBool("BackDisable"))
    a_log("%s. Warning, parameter 'CloseUpMode' conflict with 'BackDisable'!",
          "SpyEvents::EJumpToRoom::ReadFromIniFile");
}

} // namespace SpyEvents
