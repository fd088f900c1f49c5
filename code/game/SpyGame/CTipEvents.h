#pragma once
// Decides once per frame of play whether a help element is due: the help page of a
// personage the first time it is played in a game, or one of the tips bound to particular
// rooms, items and panel presses. It asks the tip managers to show the tip and tells the
// investigation whether something was shown and in which balloon, so that play waits until
// the player closes it. The investigation owns it, clears it when a game starts (new or
// continued, not when the next investigation follows a finished one) and saves it with its
// other children under "<TipEvents>": the four help-shown bytes (heroine first), then the
// last-balloon byte.
#include "game/SaveLoadEntity.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CInvestigation;
class CPersonage;
class CRoomBase;
class CSpyGameDialogs;

class CTipEvents : public SaveLoadEntity {
public:
  static constexpr const char* kSaveKey = "<TipEvents>";
  static constexpr std::size_t kRecordBytes = 5;
  // The balloon the last shown element used; the investigation waits on it.
  enum Balloon : std::uint8_t {
    kBalloon2 = 0, // CTipManager2's "balloon2"
    kToolTip = 1,  // CTipManager's "ToolTip", or the help page
  };

  // Whether the personage the tips are asked for carries the named item.
  using Carries = std::function<bool(const std::string& item)>;

  CTipEvents();

  // The tips of the tips file the room offers a personage who carries what `carries` says, in
  // the order CheckTips tries them (those that answer a press of the disabled Hints among
  // them): the rules CheckTips itself follows.
  static std::vector<std::string> TipsOfRoom(CRoomBase& room, const Carries& carries);

  // The holder and the investigation are borrowed and must outlive the tip events' use;
  // last balloon "ToolTip".
  void Attach(CSpyGameDialogs* dialogs, CInvestigation* investigation);
  // Every personage's help page may show again.
  void Clear();
  // True when a help page or a tip was shown by this call. Nothing before Attach or while
  // the profile has tips off.
  bool CheckTips(float dt);

  bool IsAttached() const { return m_Attached; }
  // Whether the help page of the personage at that place of CDialogHelpPers::kPersonages
  // was shown in this game.
  bool IsHelpShown(std::size_t personage) const { return personage < m_HelpShown.size() && m_HelpShown[personage]; }
  std::uint8_t GetLastBalloon() const { return m_LastBalloon; }

  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  // A short record fails the reader and changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;

private:
  struct RoomTip;
  static const RoomTip kRoomTips[];

  // The tips that a room's own items ask for change those items before the try, also when
  // it then fails.
  bool ShowUvLampTip(CRoomBase& room, const CPersonage* personage);
  bool ShowMapPuzzleTip(CRoomBase& room, const CPersonage* personage);
  // The try on the first manager at the tip's own place; shown: last balloon "ToolTip".
  bool TryToolTip(const char* name);

  bool m_Attached = false;
  CSpyGameDialogs* m_Dialogs = nullptr;
  CInvestigation* m_Investigation = nullptr;
  std::array<std::uint8_t, 4> m_HelpShown{};
  std::uint8_t m_LastBalloon = kBalloon2;
};
