#pragma once
// The diner's word machine ("CupOfJoe"). Seven hidden words stand on a letter board: six
// theme words in two columns and, below them, their common theme, the answer. A few letters
// open for free once the shuffle settles on a test; every coin or token fed into the money
// slot buys one letter of the alphabet row, revealed wherever it occurs. The player may type
// the theme at any time; the right answer (or a fully revealed theme) lights the lamps and
// raises a ticket whose pick shows "PUZZLE_WIN". A player with no coin, token or credit left
// must answer or concede; losing restarts the machine.
//
// room.ini: [GroupNames] Names (seven; the last is the entry word), chars (text key of the
// alphabet), OpenAtStartChars, wordsx, wordsdx, wordsy (five rows); [Test1], [Test2] ...
// one text key per word name, optional autoshowwords and disabledStartGenWords; [Options]
// the speeds, the shuffle, nTargetTest, nSmblsToVinACoin, FindedSmblTime and the lamp
// columns (Lights.*). A float setting is a number from its first character to its last; one
// that is not is logged and reads 0. OpenAtStartChars outside 0..32767, or no integer, is
// logged and the five free letters the machine announces open; nSmblsToVinACoin below 1 is
// logged and reads 3.
//
// Thin data never hangs the machine: without tests nothing goes on the board, a single test
// is taken as it is, and the free opening stops once no enabled alphabet cell can reveal
// anything.
#include "game/DataRanges.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/cLettersBoard.h"
#include "game/SpyGame/Rooms/cAnimatedLights.h"
#include "game/SpyGame/Rooms/cMenu.h"
#include "game/SpyGame/Rooms/cScreenTransform.h"
#include "game/SpyGame/Rooms/cSimpleTimer.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace GUI {
class EventArgs;
class StaticText;
} // namespace GUI

class CCupOfJoe : public CRoomBase {
public:
  struct TestWord {
    std::string pattern; // text with every non-blank character "#"; built by StartTest
    std::string text;    // upper case, Windows-1251
  };
  struct TestGroup {
    std::vector<TestWord> words; // one per word name, in the order of Names
    std::string autoShowLetters;
    std::string disabledStartLetters;
  };
  // The machine's coins by their number, so the pool hands them out and saves them in one
  // order whatever the addresses.
  struct CoinOrder {
    bool operator()(const CSpyItem* a, const CSpyItem* b) const;
  };
  using CoinPool = std::set<CSpyItem*, CoinOrder>;
  struct Flash {
    float x = 0.f; // board coordinates of the cell
    float y = 0.f;
    float age = 0.f;
  };

  static constexpr const char* kBoardFont = "fonts:Font_CapOJoe.ini";
  static constexpr const char* kAlphabetWord = "chars";
  static constexpr const char* kTicket = "TICKET";
  static constexpr const char* kWinMarker = "PUZZLE_WIN";
  static constexpr const char* kCoinTemplate = "MONEY1";
  static constexpr int kMachineCoins = 28;
  static constexpr int kStartCoins = 5;
  static constexpr int kPlayerTokens = 5;
  static constexpr std::uint32_t kOutOfTokensColour = 0xFFFF0000;

  CCupOfJoe();
  ~CCupOfJoe() override;

  static std::string GetClassStaticName() { return "CupOfJoe"; }
  static CRoomBase* Create() { return new CCupOfJoe(); }
  static bool RoomTypeRegistration();

  // After the room record, the machine's record: the board, the play state, the slot, the
  // pool and coins, the ticket, the flashes, the lamps, both panels, the tests and the
  // shuffle history. Every count is bounded by what is left of the record before anything
  // is resized, and a test or lamp index must name one; a cut or damaged record fails the
  // reader and leaves the machine as it was.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  void Reset() override;
  // The language warning on the first entry, the "GETON" items dropped from the inventory,
  // and the five starting coins on the first entry after a Reset.
  void Enter(CSpyItem* entryItem) override;
  std::int32_t Update(float dt, bool passive) override;
  void RenderPickedItem() override;
  void PutPickedItemToInventory() override;
  // Settles the shuffle on nTargetTest when it runs, leaves solution entry and wins.
  void Solve() override;
  void OnMouseClickWithItem(float dt) override;
  // The board's keys, wherever the mouse rests; none while a coin is held or rolls or the
  // machine's message panel stands.
  void OnKeyboard(float dt) override;
  void OnMouseClick(float dt) override;
  void RenderItems() override;

  // ---- the rules ----
  // Puts the test on the board (its patterns all hidden) and opens its free letters.
  void StartTest(std::uint16_t test);
  // Reveals the letter (case-blind), or every letter with all, in the seven words; each
  // newly shown cell flashes. True when nothing was revealed and all is not set.
  bool RevealLetter(char letter, bool& nothingRevealed, bool all);
  // Spends the alphabet cell; false for no cell or a disabled one.
  bool BuyLetter(int cell, bool& nothingRevealed, bool reportMiss, bool alwaysUse);
  void AcceptCoin();
  void UnlockAlphabet();
  void LockAlphabet();
  void GiveStartCoins();
  void PayBonusCoin();
  bool CheckSolution();
  void CheckOutOfTokens();
  void ToggleSolutionEntry();
  bool OnEnterSolution(const GUI::EventArgs& args);
  // Return typed on the board: the solution, while one is being entered.
  bool OnReturnTyped(const GUI::EventArgs& args);
  bool OnCancel(const GUI::EventArgs& args);
  bool OnShuffleTick(const GUI::EventArgs& args);
  bool OnShuffleFinish(const GUI::EventArgs& args);
  void Win();
  void PlayUpdate(float dt);

  // ---- the slot, the ticket, the lamps ----
  void RollCoin(float dt);
  void RaiseTicket(float dt);
  // Colours the lamp items of one column from the running position on; returns the position after it.
  std::size_t ColourLampItems(const cAnimatedLights& lamps, std::size_t first);
  void BringSlotToFront(bool fromRight);
  // The coin shown rolling for coinInFlight: "MONEY1" for a token.
  CSpyItem* ShownCoin() const;

  // ---- what tests and the scenes read ----
  cLettersBoard& GetBoard() { return m_Board; }
  const std::string& GetAlphabet() const { return m_Alphabet; }
  const std::vector<std::string>& GetWordNames() const { return m_WordNames; }
  const std::vector<TestGroup>& GetTests() const { return m_Tests; }
  std::int16_t GetCurrentTest() const { return m_CurrentTest; }
  const std::string& GetEntryWordName() const { return m_EntryWordName; }
  std::uint16_t GetSymbolsFound() const { return m_SymbolsFound; }
  std::int32_t GetTargetTest() const { return m_TargetTest; }
  std::uint16_t GetCredits() const { return m_Credits; }
  std::int16_t GetOpenAtStartChars() const { return m_OpenAtStartChars; }
  std::int16_t GetSymbolsPerCoin() const { return m_SymbolsPerCoin; }
  bool IsSolutionEntry() const { return m_SolutionEntry; }
  bool IsWon() const { return m_Won; }
  bool IsRestartPending() const { return m_RestartPending; }
  bool IsOutOfTokens() const { return m_OutOfTokens; }
  bool IsShuffling() const { return m_ShuffleTimer.IsActive(); }
  const cSimpleTimer& GetShuffleTimer() const { return m_ShuffleTimer; }
  CSpyItem* GetCoinInFlight() const { return m_CoinInFlight; }
  bool IsCoinFromLeft() const { return m_CoinFromLeft; }
  bool IsCoinInward() const { return m_CoinInward; }
  float GetCoinSpeed() const { return m_CoinSpeed; }
  const CoinPool& GetCoinPool() const { return m_CoinPool; }
  const std::vector<CSpyItem*>& GetCoins() const { return m_Coins; }
  bool IsTicketRising() const { return m_TicketRising; }
  float GetTicketSpeed() const { return m_TicketSpeed; }
  const std::vector<Flash>& GetFlashes() const { return m_Flashes; }
  float GetFlashTime() const { return m_FlashTime; }
  const cAnimatedLightsWave& GetLampsLeft() const { return m_LampsLeft; }
  const cAnimatedLightsWave& GetLampsRight() const { return m_LampsRight; }
  const cAnimatedLights& GetSlotLamps() const { return m_SlotLamps; }
  const std::vector<CSpyItem*>& GetLampItems() const { return m_LampItems; }
  const std::vector<CSpyItem*>& GetSlotLampItems() const { return m_SlotLampItems; }
  const cMenu& GetInputMenu() const { return m_InputMenu; }
  const cMenu& GetMessageMenu() const { return m_MessageMenu; }
  bool IsWarningShown() const { return m_WarningShown; }
  const GUI::StaticText* GetWarningText() const { return m_WarningText.get(); }
  bool IsFirstEnterPending() const { return m_FirstEnterPending; }
  const std::vector<std::int16_t>& GetTestHistory() const { return m_TestHistory; }
  aVector2 GetEntryWordHome() const { return m_EntryWordHome; }
  aVector2 GetThemeEntryPos() const { return m_ThemeEntryPos; }

private:
  // The setting as a strict float; a value that is not a number is logged and reads 0, one
  // outside the range (positions unless said) is clamped with a line.
  float ReadFloat(const aOptionsFile& settings, const char* key,
                  DataRange::Range range = DataRange::kPosition) const;
  // The text of the key in the room's section, Windows-1251, upper case.
  std::string ReadUpperText(const std::string& key) const;
  void ReadGroupNames(const aOptionsFile& settings);
  void ReadTests(aOptionsFile& settings);
  void ReadOptions(const aOptionsFile& settings);
  void LayOutLamps(const aOptionsFile& settings);
  void BuildLampItems();
  void BuildMenus();
  void CreateWarningText();
  void ShowLanguageWarning();
  // True once the warning has gone and the machine may run this frame.
  bool UpdateLanguageWarning();
  void ResetLamps();
  void RunLamps(float dt);
  void RefreshPrompts();
  void ShowMessageText(CSpyItem* text);
  void PlaySound(const char* name) const;
  void Restart();
  // Whether buying the letter could show a cell that is still hidden.
  bool CanReveal(char letter) const;
  // Opens the letter's first enabled alphabet cell for free; true when it revealed something.
  bool OpenFreeLetter(std::uint8_t letter);
  std::int16_t DrawTest(std::int16_t differentFrom) const;
  // A coin rolls, or the message panel stands or stood at the frame's start: the machine takes
  // neither keys nor clicks.
  bool IsMachineBusy() const;
  void HandleSolveButton();
  void HandleBuying();
  void DropCoin();
  // The machine's own record after the room record; Load fails the reader on any damage.
  void SaveMachine(SaveWriter& out, SaveLoadSystem& system) const;
  void LoadMachine(SaveReader& in, SaveLoadSystem& system);

  cScreenTransform m_ScreenTransform;
  cLettersBoard m_Board;
  std::string m_Alphabet;
  std::vector<std::string> m_WordNames;
  std::vector<TestGroup> m_Tests;
  std::int16_t m_CurrentTest = -1;
  std::string m_EntryWordName;
  std::uint16_t m_SymbolsFound = 0;
  std::int32_t m_TargetTest = -1;
  std::uint16_t m_Credits = 0;
  std::int16_t m_OpenAtStartChars = 0;
  std::int16_t m_SymbolsPerCoin = 0;
  bool m_SolutionEntry = false;
  std::string m_SavedEntryText;
  bool m_Won = false;
  bool m_RestartPending = false;
  cSimpleTimer m_ShuffleTimer;
  CSpyItem* m_SolveButton = nullptr;
  CSpyItem* m_SolveButtonPushed = nullptr;
  CSpyItem* m_SolveButtonDisabled = nullptr;
  CSpyItem* m_MoneyHole = nullptr;
  CSpyItem* m_MoneyHoleLeft = nullptr;
  CSpyItem* m_MoneyHoleRight = nullptr;
  CSpyItem* m_CoinInFlight = nullptr;
  bool m_CoinFromLeft = false;
  bool m_CoinInward = false;
  float m_CoinSpeed = 0.f;
  CoinPool m_CoinPool;
  std::vector<CSpyItem*> m_Coins;
  CSpyItem* m_Ticket = nullptr;
  CSpyItem* m_TicketHole = nullptr;
  float m_TicketSpeed = 0.f;
  bool m_TicketRising = false;
  std::vector<Flash> m_Flashes;
  float m_FlashTime = 0.f;
  CSpyItem* m_DisabledScreen = nullptr;
  cAnimatedLightsWave m_LampsLeft;
  cAnimatedLightsWave m_LampsRight;
  cAnimatedLights m_SlotLamps;
  std::vector<CSpyItem*> m_SlotLampItems;
  CSpyItem* m_EnterToken = nullptr;
  cMenu m_InputMenu;
  aVector2 m_ThemeEntryPos;
  aVector2 m_EntryWordHome;
  CSpyItem* m_TextFiveFreeLetters = nullptr;
  CSpyItem* m_TextOutOfTokens = nullptr;
  CSpyItem* m_TextTokenBonus = nullptr;
  cMenu m_MessageMenu;
  CSpyItem* m_TextWords = nullptr;
  CSpyItem* m_TextBuyALetter = nullptr;
  CSpyItem* m_TextCommonTheme = nullptr;
  float m_LampRadius = 0.f;
  std::vector<CSpyItem*> m_LampItems;
  CSpyItem* m_CoinTemplate = nullptr;
  CSpyItem* m_CountInfo = nullptr;
  bool m_OutOfTokens = false;
  bool m_MessageWasVisible = false;
  bool m_WarningShown = false;
  std::unique_ptr<GUI::StaticText> m_WarningText;
  bool m_FirstEnterPending = false;
  std::vector<std::int16_t> m_TestHistory;
};
