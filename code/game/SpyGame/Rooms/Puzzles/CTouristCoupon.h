#pragma once
// A coupon covered with letters. Each group "C<i>" holds cells "C<i>_<j>", light items whose
// user data is their letter, with an optional right-light item "C<i>_<j>_1"; the player lights
// and puts out letters by clicking them, and the lit letters read group by group make a line
// drawn across the top of the room. The coupon is solved once the line equals the phrase of
// room_ext.ini [ANAGRAM] phrase; the i-th word of the phrase is what group i must show.
// "BTNCLEAR_ACTIVE" / "BTNCLEAR_DEACTIVE" put every light out; at most 30 letters are lit.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "gfx/a_font.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class aSound;

class CTouristCoupon : public CRoomBase {
public:
  struct Cell {
    CSpyItem* lightItem = nullptr;
    CSpyItem* rightItem = nullptr;
    bool lit = false;
  };
  struct Word {
    std::string word;
    // The lit cells of the group that match its word, in the order they were lit; the first
    // shows the right-light look.
    std::vector<std::int32_t> rightLit;
  };

  static constexpr std::int32_t kMaxLit = 30;
  static constexpr std::uint32_t kLineColor = 0xFF00FF00;

  CTouristCoupon();
  ~CTouristCoupon() override = default;

  static std::string GetClassStaticName() { return "TouristCoupon"; }
  static CRoomBase* Create() { return new CTouristCoupon(); }
  static bool RoomTypeRegistration();

  // After the room record: the groups (int32 count; per group its name, its cells as int32
  // count and light item reference, right-light reference and lit byte each), the words
  // (int32 count; name, word, rightLit as int32 count and entries), phrase, typed, dirty,
  // clearActive, canLight, litCount and a sound-state record per sound. A cut record changes
  // nothing; a cell whose light item no longer resolves is dropped with a line naming the
  // record, and the right-lit indices follow the cells kept (one of a dropped cell, or of no
  // saved cell, goes).
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  void Reset() override;
  // The personage's task group "CLUES_IN_ROOM" hides while the player is on the coupon.
  void Enter(CSpyItem* entryItem) override;
  void Leave() override;
  std::int32_t Update(float dt, bool passive) override;
  // Wrong lights out, then in every group whose word is not yet lit its first matching cell lit.
  void Solve() override;
  bool HasHints() override { return false; }
  void OnMouseClick(float dt) override;
  void RenderItems() override;

  // The group names in number order: "C1", "C2", ...
  std::vector<std::string> GroupNames() const;
  const std::map<std::string, std::vector<Cell>>& GetCells() const { return m_Cells; }
  const std::map<std::string, Word>& GetWords() const { return m_Words; }
  const std::string& GetPhrase() const { return m_Phrase; }
  const std::string& GetTyped() const { return m_Typed; }
  bool IsClearActive() const { return m_ClearActive; }
  bool CanLight() const { return m_CanLight; }
  std::int32_t GetLitCount() const { return m_LitCount; }

private:
  bool Matches(const Cell& cell, const Word& word) const;
  // The cell's right look when it has one, else its plain light.
  static void ShowRightLook(Cell& cell);
  // Cell index of the group's cells put out or lit by a click, with its sound.
  void Unlight(std::vector<Cell>& cells, std::size_t index, Word& word);
  void Light(std::vector<Cell>& cells, std::size_t index, Word& word);
  void ClearAll();
  void RebuildTyped();
  void SetItemVisible(const char* name, bool visible);
  bool IsItemVisible(const char* name) const;
  void SetCluesVisible(bool visible);
  void Play(aSound* sound) const;

  std::map<std::string, std::vector<Cell>> m_Cells;
  std::map<std::string, Word> m_Words;
  std::string m_Phrase;
  std::string m_Typed;
  bool m_Dirty = false;
  bool m_ClearActive = false;
  bool m_CanLight = true;
  std::int32_t m_LitCount = 0;
  aFont m_Font;
  bool m_HasFont = false;
  aSound* m_RightSound = nullptr;   // the sound manager's
  aSound* m_UnlightSound = nullptr; // the sound manager's
  aSound* m_WrongSound = nullptr;   // the sound manager's
};
