#pragma once
// A board of scrambled letters. The letters of a phrase stand on text items "LET1", "LET2",
// ... (clones "LET<k>Clone" when the phrase has more letters than items); the player picks
// one letter and then another, and the two fly to each other's place. The board is solved
// once every letter stands on a place of its own letter of the phrase: equal letters may
// stand on each other's places.
//
// room.ini: [OPTIONS] prefixInvent, timefly (seconds of one flight), rand (the item number
// for each letter, used in a cycle); [STRING] string (the phrase's text key in the room's
// texts); [TextRand] textrand and RAND1..RAND<textrand> (fixed scrambles: the letters'
// phrase indices in the order they are laid out). Texts: the phrase, "HINT".
//
// The letters are built once after loading; Reset only marks the board for a new scramble,
// which the next Enter lays out.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/cScreenTransform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class aSound;

class Anagram : public CRoomBase {
public:
  struct Letter {
    CSpyItem* item = nullptr;
    std::u16string text;
    float angle = 0.f;
    // The places on which this letter counts as standing right.
    std::vector<std::pair<float, float>> positions;
    bool correct = false;
  };
  struct FlyItem {
    std::pair<float, float> target;
    std::pair<float, float> start;
    CSpyItem* item = nullptr;
  };

  static constexpr std::uint32_t kPlainColor = 0xFF000000;
  static constexpr std::uint32_t kSelectedColor = 0xFFFF0000;
  static constexpr std::uint32_t kSolvedColor = 0xFF00FF00;

  Anagram();
  ~Anagram() override = default;

  static std::string GetClassStaticName() { return "Anagram"; }
  static CRoomBase* Create() { return new Anagram(); }
  static bool RoomTypeRegistration();

  // After the room record: needsLayout (byte; when set the record ends there), finished,
  // solved (bytes); per letter in phrase order its correct flag (byte), its places (int32
  // count, float pairs) and angle (float); the selected letter's item reference; the flying
  // letters (int32 count; item reference and target pair each); the selected letter's old
  // colour (uint32). A cut record changes nothing; a flying or selected item that no longer
  // resolves is dropped.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  void Reset() override;
  void Enter(CSpyItem* entryItem) override;
  std::int32_t Update(float dt, bool passive) override;
  void Solve() override;
  void ShowHint() override;
  bool HasHints() override;
  void OnMouseClick(float dt) override;

  void BuildLetters();
  // The next entry of the rand list, in a cycle; 1, 2, ... in turn when the list is empty.
  std::int32_t NextLetterItemIndex();
  void LayoutLetters();
  void CheckSolved();
  void PlaceAllCorrectly();

  const std::vector<std::shared_ptr<Letter>>& GetLetters() const { return m_Letters; }
  const std::vector<std::shared_ptr<FlyItem>>& GetFlyItems() const { return m_FlyItems; }
  const std::vector<std::int32_t>& GetWordBreaks() const { return m_WordBreaks; }
  std::int32_t GetLetterItemCount() const { return m_LetterItemCount; }
  CSpyItem* GetSelectedLetter() const { return m_SelectedLetter; }
  float GetTimeFly() const { return m_TimeFly; }
  bool NeedsLayout() const { return m_NeedsLayout; }
  bool IsFinished() const { return m_Finished; }
  bool IsSolved() const { return m_Solved; }
  bool IsFlying(const CSpyItem* item) const;

private:
  // The letter shown by the item, or null.
  Letter* FindLetter(const CSpyItem* item) const;
  // The phrase indices in the order they are laid out.
  std::vector<std::int32_t> ScrambleOrder() const;
  void StartFlight(CSpyItem* item, const aVector2& target);
  void MoveFlyItems(float dt);
  void Play(aSound* sound) const;

  // The room's position as offset and its zoom as scale.
  cScreenTransform m_Screen;
  std::string m_PrefixInvent;
  std::int32_t m_LetterItemCount = 0;
  std::vector<std::int32_t> m_ItemIndexList;
  std::size_t m_ItemIndexCursor = 0;
  // Without a rand list the item numbers go 1, 2, ... from here.
  std::int32_t m_NextPlainIndex = 1;
  std::vector<std::shared_ptr<Letter>> m_Letters;
  std::vector<bool> m_ItemUsed;
  std::vector<std::int32_t> m_WordBreaks;
  std::vector<std::shared_ptr<FlyItem>> m_FlyItems;
  CSpyItem* m_SelectedLetter = nullptr;
  std::uint32_t m_SelectedOldColor = 0;
  float m_TimeFly = 0.f;
  bool m_NeedsLayout = false;
  bool m_Finished = false;
  bool m_Solved = false;
  aSound* m_ChooseSound = nullptr;   // the sound manager's
  aSound* m_ExchangeSound = nullptr; // the sound manager's
  aSound* m_CompleteSound = nullptr; // the sound manager's
};
