/*
 * Runs a coin-operated word puzzle. A shuffle timer flips through the tests and settles on one, a
 * coin or token dropped in the slot buys a credit, a credit lets a click on the alphabet uncover a
 * letter in the hidden words, and typing the last word correctly wins and sends up the ticket.
 * AfterLoadInit reads the settings and clones coins and lamps, Reset starts the shuffle, and the
 * first Enter after it hands out the start coins. From then on Update moves the animations while
 * the click handlers drive buying and answering. Board, credits, coin pool and message panel are
 * shared by nearly all of these steps, and a rolling coin or an open message holds up the rest.
 */
#include "game/SpyGame/Rooms/Puzzles/CCupOfJoe.h"

#include "game/CGameIni.h"
#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Dialogs/CDialogPickEvidence.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/KitText.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "gui/StaticText.h"
#include "kernel/aInputServer.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "kernel/a_types.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace {

// Exists for its side effect: initialising it at program start registers the class with the room
// factory before any room is created by type.
const bool kCupOfJoeRegistered = CCupOfJoe::RoomTypeRegistration();

constexpr const char* kGroupNames = "GroupNames";
constexpr const char* kCupOptions = "Options";
constexpr const char* kEnglish = "English";
// The board's geometry depends on both counts. Words 0 to 2 and 3 to 5 form two columns on the
// first three rows, the seventh word stands on the fourth row, and the alphabet takes the fifth.
constexpr std::size_t kWordCount = 7;
constexpr std::size_t kRowCount = 5;
constexpr const char* kOpenAtStartKey = "OpenAtStartChars";
// The free letters the machine announces after the shuffle.
constexpr int kAnnouncedFreeLetters = 5;
// Found letters that earn a bonus coin when the data gives no usable number.
constexpr int kSymbolsPerCoin = 3;
// Stands for a covered letter in a word's pattern. OnEnterSolution also searches the answer for it
// to tell whether some cell is still unfilled.
constexpr char kHidden = '#';
constexpr float kBoardFontFactor = 0.9f;
constexpr float kPanelTimeScale = 3.1415927f;
constexpr float kLampFullTurn = 6.2831855f;
constexpr float kLampWavePeriod = 2.f;
// The lamp columns run at twice the frame time, the slot's lamps at six times.
constexpr float kColumnLampRate = 2.f;
constexpr float kSlotLampRate = 6.f;
constexpr int kSlotLampCount = 3;
constexpr int kLastMachineCoin = 29;
// A coin entering from the right counts as swallowed once its left edge is width / 2.5 beyond the
// hole's left edge: 20 units for a coin 50 wide.
constexpr float kCoinRightPass = 2.5f;
// The language warning: the pick-evidence dialog's box, and the text inside it.
constexpr unsigned kWarningBoxWidth = 300;
constexpr unsigned kWarningBoxHeight = 10;
// The inset is half of the width shrink, so the text keeps 20 units free on the left and on the
// right: in a box 300 wide it is written 260 wide.
constexpr int kWarningInset = 20;
constexpr int kWarningShrinkWidth = 40;
constexpr int kWarningShrinkHeight = 80;
constexpr float kWarningShade = 0.5f;

// Sounds, each started once on its own channel.
constexpr const char* kSoundShuffle = "cupojoe_shuffling_letters";
constexpr const char* kSoundFreeLetters = "cupojoe_5_free_letters";
constexpr const char* kSoundToken = "cupojoe_token_putting";
constexpr const char* kSoundBonus = "cupojoe_token_bonus";
constexpr const char* kSoundSolve = "cupojoe_solve";
constexpr const char* kSoundCloseMessage = "cupojoe_close_msg";
constexpr const char* kSoundWon = "cupojoe_won";
constexpr const char* kSoundLost = "cupojoe_lost";
constexpr const char* kSoundOutOfTokens = "cupojoe_out_of_tockens";
constexpr const char* kSoundType = "cupojoe_type_letter";

// Record sizes: a test holds at least its word count and two NULs, a word two NULs, a flash
// three floats, a history entry an int16, an item reference two NULs.
constexpr std::size_t kTestBytes = 6;
constexpr std::size_t kCupWordBytes = 2;
constexpr std::size_t kFlashBytes = 12;
constexpr std::size_t kHistoryBytes = 2;
constexpr std::size_t kRefBytes = 2;

// The name comes by value because GetTrailingNumber works on the string it is handed, and the
// comparison needs what is left without the number: "MONEY12" and "token3" both pass, whatever
// their case.
bool IsTokenOrCoinName(std::string name) {
  GetTrailingNumber(name);
  return StringEqualsNoCase(name, "MONEY") || StringEqualsNoCase(name, "TOKEN");
}

// A plain function with one signature. std::isfinite is overloaded, so its bare name could not be
// handed to std::all_of in LoadMachine.
bool IsFinite(float value) { return std::isfinite(value); }

} // namespace

bool CCupOfJoe::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CCupOfJoe>(); }

CCupOfJoe::CCupOfJoe()
    : m_ScreenTransform(*GetPositionRef(), *GetZoomRef()), m_Board(kBoardFont, &m_ScreenTransform) {
  m_LampsLeft.SetWavePeriod(kLampWavePeriod);
  m_LampsRight.SetWavePeriod(kLampWavePeriod);
  GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
}

CCupOfJoe::~CCupOfJoe() = default;

// A sound that is not found is passed over in silence, so callers need no check and the game goes
// on without it.
void CCupOfJoe::PlaySound(const char* name) const {
  if (aSound* sound = GetSound(name))
    sound->Play(false, false);
}

// ---- settings ----

float CCupOfJoe::ReadFloat(const aOptionsFile& settings, const char* key, DataRange::Range range) const {
  // The whole value must be one finite number. "12.5" is taken, while an empty value, "12px" (the
  // parse stops before the end) and "nan" are logged and give 0. What passes then goes through
  // a_clampedFloat with the limits of the range.
  const std::string value = settings.getValue(key);
  const char* begin = value.c_str();
  char* end = nullptr;
  const float number = std::strtof(begin, &end);
  if (value.empty() || end == begin || *end != '\0' || !IsFinite(number)) {
    a_log("CCupOfJoe::AfterLoadInit(). Error: room '%s', %s = \"%s\" is not a number, 0 used", GetName().c_str(), key,
          value.c_str());
    return 0.f;
  }
  return a_clampedFloat(number, range.minimum, range.maximum, 0.f, DataRange::Source(settings, settings.getSectionName()),
                        key);
}

// The board and the patterns work with one byte per cell, so the wide room text is brought to
// cp1251 first. Case is then evened out, and an index into the string is also the index of a cell.
std::string CCupOfJoe::ReadUpperText(const std::string& key) const {
  std::string text = a_wideToCp1251(GetRoomText(key, GetName()));
  return StringToUpper(text);
}

void CCupOfJoe::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // State and resources are looked at before the base runs, since the base call may move the state
  // on. If the lists were not made or the resources not loaded, everything below is skipped.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  CreateWarningText();
  aOptionsFile settings = GetRoomIni();
  // Everything the two readers append to is emptied first, so that a second initialisation does
  // not double the words or the tests.
  m_Board.Clear();
  m_WordNames.clear();
  m_Tests.clear();
  m_EntryWordName.clear();
  m_Alphabet.clear();
  // The names must be read before the tests, because each test section uses the word names as its
  // keys.
  if (settings.selectSection(kGroupNames)) {
    ReadGroupNames(settings);
    ReadTests(settings);
  }
  m_Ticket = GetItem(kTicket);
  m_TicketHole = GetItem("TICKET_HOLE");
  m_SolveButton = GetItem("SOLVE");
  m_SolveButtonPushed = GetItem("SOLVE_PUSHED");
  m_SolveButtonDisabled = GetItem("SOLVE_DISABLED");
  m_MoneyHole = GetItem("MONEY_HOLE");
  m_MoneyHoleLeft = GetItem("MONEY_HOLE_LEFT");
  m_MoneyHoleRight = GetItem("MONEY_HOLE_RIGHT");
  m_CoinInFlight = nullptr;
  // LayOutLamps appends to the columns, and BuildLampItems further down makes one item for each
  // lamp found there. The columns must therefore be empty here and laid out before the items are
  // built.
  m_LampsLeft.GetLamps().clear();
  m_LampsRight.GetLamps().clear();
  m_SlotLamps.GetLamps().clear();
  if (settings.selectSection(kCupOptions)) {
    ReadOptions(settings);
    LayOutLamps(settings);
  }
  // The entry word travels to the solution panel and back. Its place on the board is noted now,
  // while it still stands where ReadGroupNames put it.
  m_EntryWordHome = {};
  m_Board.GetWordPos(m_EntryWordName, m_EntryWordHome.x, m_EntryWordHome.y);
  m_EnterToken = GetItem("ENTER_TOKEN");
  // These lamps carry no position of their own, because just their brightness is used: PlayUpdate
  // colours the n-th found slot item with the n-th lamp. If an item is missing from the room,
  // those after it move up one lamp.
  m_SlotLamps.GetLamps().assign(kSlotLampCount, cAnimatedLights::Lamp{});
  m_SlotLampItems.clear();
  for (int lamp = 1; lamp <= kSlotLampCount; ++lamp)
    if (CSpyItem* item = GetItem(a_format("ENTER_TOKEN_SL%d", lamp)))
      m_SlotLampItems.push_back(item);
  m_Coins.clear();
  m_CoinTemplate = GetItem(kCoinTemplate);
  // The template is reset before it is cloned. The clones MONEY2 to MONEY29 make up to 28 coins,
  // and the template itself is not in m_Coins: it stands in for tokens while they roll (see
  // ShownCoin).
  if (m_CoinTemplate) {
    m_CoinTemplate->Reset();
    for (int number = 2; number <= kLastMachineCoin; ++number)
      if (CSpyItem* coin = GetItemManager().CloneItem(kCoinTemplate, a_format("MONEY%d", number), nullptr, nullptr))
        m_Coins.push_back(coin);
  }
  m_DisabledScreen = GetItem("DISABLED_SCREEN");
  // Each tick puts another test on the board, and the finish picks the one that is played.
  m_ShuffleTimer.SetOnTick(GUI::MakeSubscriber(this, &CCupOfJoe::OnShuffleTick));
  m_ShuffleTimer.SetOnFinish(GUI::MakeSubscriber(this, &CCupOfJoe::OnShuffleFinish));
  BuildLampItems();
  m_CountInfo = GetItem("COUNT_INFO");
  m_TextBuyALetter = GetItem("TEXT_BUY_A_LETTER");
  m_TextWords = GetItem("TEXT_WORDS");
  m_TextCommonTheme = GetItem("TEXT_COMMON_THEME");
  BuildMenus();
  m_Board.SetTypeSound(GetSound(kSoundType));
  m_Board.SetOnEnter(GUI::MakeSubscriber(this, &CCupOfJoe::OnReturnTyped));
}

// Expects the GroupNames section to be selected already. A wrong number of names or rows is logged
// but not fatal: what is there is placed and the rest stays absent.
void CCupOfJoe::ReadGroupNames(const aOptionsFile& settings) {
  settings.getList("Names", m_WordNames);
  m_Alphabet = ReadUpperText(settings.getValue("chars"));
  // Fewer free letters than none, more than the 16 bits they are kept in, or no number at all
  // is no opening: refused for the five the machine announces. (More than the letters there
  // are opens them all.)
  m_OpenAtStartChars = static_cast<std::int16_t>(
      DataRange::ReadRequiredCount(settings, kOpenAtStartKey, kAnnouncedFreeLetters, {0, INT16_MAX}));
  const float x = ReadFloat(settings, "wordsx");
  const float dx = ReadFloat(settings, "wordsdx");
  std::vector<std::int32_t> rows;
  settings.getIntList("wordsy", rows);
  if (m_WordNames.size() != kWordCount || rows.size() != kRowCount)
    a_log("CCupOfJoe::AfterLoadInit(). Room '%s' needs %zu Names and %zu wordsy rows, has %zu and %zu",
          GetName().c_str(), kWordCount, kRowCount, m_WordNames.size(), rows.size());
  // A short list is filled up with zeros, so that row(3) and row(4) below stay inside the vector.
  // Surplus rows are cut off.
  rows.resize(kRowCount, 0);
  const auto row = [&](std::size_t index) { return static_cast<float>(rows[index]); };
  // Example: index 4 is the second word of the right column, so it goes to x + dx on row 1. Index
  // 6 goes back to x on row 3.
  for (std::size_t index = 0; index < m_WordNames.size() && index < kWordCount; ++index) {
    const std::string& name = m_WordNames[index];
    if (index < 3)
      m_Board.AddWord(name, x, row(index), "", false);
    else if (index < 6)
      m_Board.AddWord(name, x + dx, row(index - 3), "", false);
    else
      m_Board.AddWord(name, x, row(3), "", false);
  }
  // The last of the seven names is the one the player has to guess. With fewer names it stays
  // empty, as AfterLoadInit left it.
  if (m_WordNames.size() >= kWordCount)
    m_EntryWordName = m_WordNames[kWordCount - 1];
  m_Board.AddWord(kAlphabetWord, x, row(4), "", true);
  m_Board.SetFontFactor(kBoardFontFactor);
}

void CCupOfJoe::ReadTests(aOptionsFile& settings) {
  // A test is named by a 16-bit index wherever it is kept.
  for (int number = 1; number <= INT16_MAX && settings.selectSection(a_format("Test%d", number)); ++number) {
    // Sections are read from Test1 up to the first number that is missing: with Test1, Test2 and
    // Test4 two tests are kept. Test1 lands at index 0, which is how nTargetTest and the history
    // count. The patterns stay empty until StartTest fills them.
    TestGroup test;
    for (const std::string& name : m_WordNames)
      test.words.push_back({std::string(), ReadUpperText(settings.getValue(name))});
    if (settings.hasKey("autoshowwords"))
      test.autoShowLetters = ReadUpperText(settings.getValue("autoshowwords"));
    if (settings.hasKey("disabledStartGenWords"))
      test.disabledStartLetters = ReadUpperText(settings.getValue("disabledStartGenWords"));
    m_Tests.push_back(std::move(test));
  }
}

void CCupOfJoe::ReadOptions(const aOptionsFile& settings) {
  m_ThemeEntryPos = {ReadFloat(settings, "entertheme.x"), ReadFloat(settings, "entertheme.y")};
  m_CoinSpeed = ReadFloat(settings, "MoneyHole.moveSpeed", DataRange::kSpeed);
  m_TicketSpeed = ReadFloat(settings, "TicketHole.moveSpeed", DataRange::kSpeed);
  const float shuffleSeconds = ReadFloat(settings, "SimpleTimer.time", DataRange::kSeconds);
  // Held to the range of an unsigned 16-bit number before the cast, so that a large or negative
  // count cannot wrap into some other number of steps.
  const int shuffleSteps = std::clamp(settings.getIntValue("SimpleTimer.count"), 0, 0xFFFF);
  m_ShuffleTimer.Set(shuffleSeconds, static_cast<std::uint16_t>(shuffleSteps));
  // The default of -1 means no fixed test, and OnShuffleFinish then draws one. A number past the
  // last test is treated the same way.
  m_TargetTest = settings.getInt("nTargetTest", -1);
  // Each bonus coin takes at least one found letter.
  m_SymbolsPerCoin = static_cast<std::int16_t>(
      DataRange::ReadRequiredCount(settings, "nSmblsToVinACoin", kSymbolsPerCoin, {1, INT16_MAX}));
  m_FlashTime = ReadFloat(settings, "FindedSmblTime", DataRange::kSeconds);
  m_LampRadius = ReadFloat(settings, "Lights.r", DataRange::kSize);
}

void CCupOfJoe::LayOutLamps(const aOptionsFile& settings) {
  // A column longer than this is a broken step, not a machine.
  constexpr std::size_t kMaxLampsPerColumn = 256;
  const float top = ReadFloat(settings, "Lights.y0");
  const float bottom = ReadFloat(settings, "Lights.yN");
  const float step = ReadFloat(settings, "Lights.dy");
  const float left = ReadFloat(settings, "Lights.x1");
  const float right = ReadFloat(settings, "Lights.x2");
  // A step of zero or less would never bring y to the bottom. The columns then stay empty, which
  // the later code accepts: no lamps simply means no lamp to place or colour.
  if (top < bottom && step <= 0.f) {
    a_log("CCupOfJoe::AfterLoadInit(). Room '%s', Lights.dy %g does not step down the columns", GetName().c_str(),
          static_cast<double>(step));
    return;
  }
  const float rest = m_LampsLeft.GetBaseLevel();
  // The bottom is exclusive. With y0 100, yN 400 and dy 50 each column gets six lamps, at 100 to
  // 350. Both columns grow together and so have equal length.
  for (float y = top; y < bottom && m_LampsLeft.GetLamps().size() < kMaxLampsPerColumn; y += step) {
    m_LampsLeft.GetLamps().push_back({left, y, rest});
    m_LampsRight.GetLamps().push_back({right, y, rest});
  }
}

void CCupOfJoe::BuildLampItems() {
  m_LampItems.clear();
  CSpyItem* light = GetItem("LIGHT");
  if (!light)
    return;
  light->Reset();
  m_LampItems.push_back(light);
  // The item LIGHT is the first lamp itself, so one clone fewer than the lamps is needed: for 12
  // lamps, LIGHT and LIGHT0 to LIGHT10. Writing index + 1 < lamps keeps a count of zero from
  // wrapping round, as lamps - 1 would.
  const std::size_t lamps = m_LampsLeft.GetLamps().size() + m_LampsRight.GetLamps().size();
  for (std::size_t index = 0; index + 1 < lamps; ++index)
    if (CSpyItem* clone = GetItemManager().CloneItem("LIGHT", a_format("LIGHT%zu", index), nullptr, nullptr))
      m_LampItems.push_back(clone);
}

void CCupOfJoe::BuildMenus() {
  // One background and one list of extra items per panel. The message panel is shared by several
  // texts, which ShowMessageText swaps in one at a time.
  m_InputMenu.SetBackground(GetItem("INPUT_MESSAGE"));
  m_InputMenu.GetExtraItems().clear();
  for (const char* name : {"INPUT_STAR1", "INPUT_STAR2", "INPUT_CAPTION", "INPUT_CAPTION1"})
    if (CSpyItem* item = GetItem(name))
      m_InputMenu.GetExtraItems().push_back(item);
  m_MessageMenu.SetBackground(GetItem("MESSAGE_MENU"));
  m_MessageMenu.GetExtraItems().clear();
  m_TextTokenBonus = GetItem("TEXT_TOKEN_BONUS");
  m_TextFiveFreeLetters = GetItem("TEXT_5_FREE_LETTERS");
  m_TextOutOfTokens = GetItem("TEXT_OUT_OF_TOKENS");
  m_InputMenu.Clear();
  // OnCancel has two meanings: it closes the solution panel in normal play and gives up the game
  // once m_OutOfTokens is set.
  m_InputMenu.AddItem(GetItem("BTN_CANCEL"), GUI::MakeSubscriber(this, &CCupOfJoe::OnCancel),
                      GetItem("BTN_CANCEL_PRESSED"), nullptr, nullptr);
  m_InputMenu.AddItem(GetItem("BTN_ENTER_SOLUTION"), GUI::MakeSubscriber(this, &CCupOfJoe::OnEnterSolution),
                      GetItem("BTN_ENTER_SOLUTION_PRESSED"), nullptr, nullptr);
}

void CCupOfJoe::CreateWarningText() {
  m_WarningText = std::make_unique<GUI::StaticText>("CapOJoePuzzleRoom_warning");
  m_WarningText->BeginFillProperties();
  m_WarningText->Set("Font", "blair");
  m_WarningText->Set("Text", GetName() + ":NOT_ENGLISH_WARNING");
  m_WarningText->Set("VertFormatting", "center");
  m_WarningText->Set("HorzFormatting", "center");
  // Wrapped, so that the whole warning shows on the paper, not its first words.
  m_WarningText->Set("WordWrap", "1");
  m_WarningText->EndFillProperties();
  m_WarningText->Initialize();
  m_WarningShown = false;
}

bool CCupOfJoe::CoinOrder::operator()(const CSpyItem* a, const CSpyItem* b) const {
  // Sorts by number first, so MONEY2 comes before MONEY10, which plain text order would turn
  // round. The rest of the name and at last the address break ties, so two different items are
  // never taken for the same one in the pool.
  std::string nameA = a->GetName();
  std::string nameB = b->GetName();
  const int numberA = GetTrailingNumber(nameA);
  const int numberB = GetTrailingNumber(nameB);
  if (numberA != numberB)
    return numberA < numberB;
  if (nameA != nameB)
    return nameA < nameB;
  return std::less<const CSpyItem*>()(a, b);
}

// ---- a test on the board ----

void CCupOfJoe::StartTest(std::uint16_t test) {
  // An index past the tests leaves the board and the current test as they were.
  if (test >= m_Tests.size()) {
    a_log("cCapOJoePuzzleRoom : Cann't start test \xB9 %d", static_cast<int>(test));
    return;
  }
  PlaySound(kSoundShuffle);
  m_CurrentTest = static_cast<std::int16_t>(test);
  TestGroup& group = m_Tests[test];
  for (std::size_t index = 0; index < m_WordNames.size() && index < group.words.size(); ++index) {
    TestWord& word = group.words[index];
    // The pattern keeps the spaces and covers the rest: "ICE TEA" becomes "### ###". It is not
    // changed as letters open, for the board holds what is uncovered. A place where pattern and
    // text differ is therefore one that was covered at the start.
    word.pattern = word.text;
    for (char& ch : word.pattern)
      if (ch != ' ')
        ch = kHidden;
    m_Board.SetWord(m_WordNames[index], word.pattern);
  }
  // The words and the alphabet all start locked. The alphabet opens when a coin is accepted, the
  // entry word when the solution panel opens.
  m_Board.SetWord(kAlphabetWord, m_Alphabet);
  m_Board.SetWordLocked(kAlphabetWord, true);
  m_Board.SetWordLocked(m_EntryWordName, true);
  for (const std::string& name : m_WordNames)
    m_Board.SetWordLocked(name, true);
  // LetterCount speaks of the selected word, so the alphabet must be the current one before its
  // cells are counted.
  m_Board.SelectWord(kAlphabetWord);
  const int cells = std::max(m_Board.LetterCount(), 0);
  int remaining = m_OpenAtStartChars;
  // The letters the data asks for go first, in their written order, and use up the free openings.
  // One that is barred, or that opens nothing, costs none of them.
  for (const char letter : group.autoShowLetters) {
    if (remaining <= 0)
      break;
    if (group.disabledStartLetters.find(letter) == std::string::npos && OpenFreeLetter(static_cast<std::uint8_t>(letter)))
      --remaining;
  }
  // Asks the same questions as OpenFreeLetter without opening anything. The alphabet is selected
  // again after FindLetter, because the cell numbers that follow are meant for that word.
  const auto mayOpen = [&](int cell) {
    const std::uint8_t ch = m_Board.LetterChar(kAlphabetWord, cell);
    const int first = m_Board.FindLetter(kAlphabetWord, ch);
    m_Board.SelectWord(kAlphabetWord);
    return first >= 0 && m_Board.IsLetterEnabled(first) &&
           group.disabledStartLetters.find(static_cast<char>(ch)) == std::string::npos &&
           CanReveal(static_cast<char>(ch));
  };
  int previous = 0;
  while (remaining > 0) {
    // The draw goes on only while some cell can still open something: a test with fewer
    // letters than the free ones (or no alphabet) would draw for ever.
    bool anyLeft = false;
    for (int cell = 0; cell < cells && !anyLeft; ++cell)
      anyLeft = mayOpen(cell);
    if (!anyLeft)
      break;
    // The remainder is well defined: anyLeft can be true only when there is at least one cell.
    const int cell = a_rand() % cells;
    // One cell alone can only follow itself.
    if (cell == previous && cells > 1)
      continue;
    // Moves on even when the drawn cell opens nothing. A cell refused for following itself can
    // thus be taken later, after any other cell was drawn, and the loop does not get stuck on the
    // last useful one.
    previous = cell;
    const std::uint8_t ch = m_Board.LetterChar(kAlphabetWord, cell);
    if (group.disabledStartLetters.find(static_cast<char>(ch)) == std::string::npos && OpenFreeLetter(ch))
      --remaining;
  }
  // Opening the free letters went through RevealLetter, which leaves a flash on each uncovered
  // cell. They are dropped here, so that only letters bought by the player light up.
  m_Flashes.clear();
  m_SymbolsFound = 0;
  m_Credits = 0;
  m_SolutionEntry = false;
}

// True means a free opening was really used. A letter found in no covered place keeps its alphabet
// cell enabled and costs nothing, so the player can still click it later.
bool CCupOfJoe::OpenFreeLetter(std::uint8_t letter) {
  const int cell = m_Board.FindLetter(kAlphabetWord, letter);
  m_Board.SelectWord(kAlphabetWord);
  if (cell < 0 || !m_Board.IsLetterEnabled(cell))
    return false;
  bool nothingRevealed = true;
  RevealLetter(static_cast<char>(m_Board.LetterCharAt(cell)), nothingRevealed, false);
  m_Board.SelectWord(kAlphabetWord);
  if (nothingRevealed)
    return false;
  m_Board.SetLetterEnabled(cell, false);
  return true;
}

// A dry run of RevealLetter: true when some covered cell holds the letter and the board does not
// show it yet.
bool CCupOfJoe::CanReveal(char letter) const {
  if (m_CurrentTest < 0 || static_cast<std::size_t>(m_CurrentTest) >= m_Tests.size())
    return false;
  const TestGroup& group = m_Tests[static_cast<std::size_t>(m_CurrentTest)];
  // Upper and lower case differ by the bit 0x20, in Latin as in the Cyrillic alphabet of cp1251:
  // 'a' is 0x61 and 'A' is 0x41. Both forms are made once and each character is compared with the
  // two.
  const auto upper = static_cast<std::uint8_t>(static_cast<std::uint8_t>(letter) & ~0x20u);
  const auto lower = static_cast<std::uint8_t>(static_cast<std::uint8_t>(letter) | 0x20u);
  for (std::size_t index = 0; index < m_WordNames.size() && index < group.words.size(); ++index) {
    const TestWord& word = group.words[index];
    for (std::size_t k = 0; k < word.text.size() && k < word.pattern.size(); ++k) {
      const auto ch = static_cast<std::uint8_t>(word.text[k]);
      if (word.pattern[k] != word.text[k] && (ch == upper || ch == lower) &&
          m_Board.LetterChar(m_WordNames[index], static_cast<int>(k)) != ch)
        return true;
    }
  }
  return false;
}

bool CCupOfJoe::RevealLetter(char letter, bool& nothingRevealed, bool all) {
  // The result is handed out twice, as the return value and through the reference, and true means
  // that nothing new appeared. With all set the letter is ignored, every covered place is opened
  // and the result is false in any case.
  nothingRevealed = !all;
  if (m_CurrentTest < 0 || static_cast<std::size_t>(m_CurrentTest) >= m_Tests.size())
    return nothingRevealed;
  const TestGroup& group = m_Tests[static_cast<std::size_t>(m_CurrentTest)];
  const auto upper = static_cast<std::uint8_t>(static_cast<std::uint8_t>(letter) & ~0x20u);
  const auto lower = static_cast<std::uint8_t>(static_cast<std::uint8_t>(letter) | 0x20u);
  int revealed = 0;
  for (std::size_t index = 0; index < m_WordNames.size() && index < group.words.size(); ++index) {
    const std::string& name = m_WordNames[index];
    if (!m_Board.SelectWord(name))
      continue;
    const TestWord& word = group.words[index];
    for (std::size_t k = 0; k < word.text.size() && k < word.pattern.size(); ++k) {
      const auto ch = static_cast<std::uint8_t>(word.text[k]);
      // Passes over places that were never covered, such as spaces, and letters that were not
      // asked for.
      if (word.pattern[k] == word.text[k] || !(all || ch == upper || ch == lower))
        continue;
      const int cell = static_cast<int>(k);
      // A cell that shows the right letter already is written again but neither flashes nor
      // counts, so a letter with nothing new to show is reported as a miss.
      if (m_Board.LetterCharAt(cell) != ch) {
        const auto at = m_Board.GetLetterPosInCurrentWord(cell);
        m_Flashes.push_back({at.first, at.second, 0.f});
        ++revealed;
      }
      m_Board.SetLetter(ch, cell, true);
    }
  }
  nothingRevealed = revealed == 0 && !all;
  return nothingRevealed;
}

// The return value tells whether the click used an enabled alphabet cell, and nothingRevealed
// whether the words contained the letter. The caller charges for the first and rewards the second.
bool CCupOfJoe::BuyLetter(int cell, bool& nothingRevealed, bool reportMiss, bool alwaysUse) {
  nothingRevealed = true;
  m_Board.SelectWord(kAlphabetWord);
  if (cell < 0 || !m_Board.IsLetterEnabled(cell))
    return false;
  RevealLetter(static_cast<char>(m_Board.LetterCharAt(cell)), nothingRevealed, false);
  // RevealLetter walks through the words and leaves another one selected. Without this line the
  // cell number below would disable a cell of that word instead of the alphabet.
  m_Board.SelectWord(kAlphabetWord);
  if (reportMiss) {
    if (!nothingRevealed) {
      m_Board.SetLetterEnabled(cell, false);
      return true;
    }
    ShowMessage("MSG_NotFindSymbols");
  }
  // Reached after a miss, or when misses are not reported. With alwaysUse the cell is used up even
  // though it opened nothing, so the same wrong letter cannot be bought twice.
  if (!nothingRevealed || alwaysUse)
    m_Board.SetLetterEnabled(cell, false);
  return true;
}

// ---- coins and credits ----

void CCupOfJoe::AcceptCoin() {
  // The credit is added before the prompts are refreshed, because the "buy a letter" text flashes
  // on the strength of m_Credits.
  PlaySound(kSoundToken);
  UnlockAlphabet();
  ++m_Credits;
  RefreshPrompts();
}

void CCupOfJoe::UnlockAlphabet() { m_Board.SetWordLocked(kAlphabetWord, false); }

void CCupOfJoe::LockAlphabet() { m_Board.SetWordLocked(kAlphabetWord, true); }

void CCupOfJoe::GiveStartCoins() {
  CPersonage* personage = GetPersonage();
  if (!personage)
    return;
  CInventory& inventory = personage->GetInventory();
  // A coin the player still holds is the player's: it is not handed out a second time.
  for (auto coin = m_CoinPool.begin(); coin != m_CoinPool.end();)
    coin = inventory.HasItem((*coin)->GetName()) ? m_CoinPool.erase(coin) : std::next(coin);
  for (int given = 0; given < kStartCoins && !m_CoinPool.empty(); ++given) {
    // The pool is sorted by CoinOrder, so the lowest numbers go out first. A coin is either in the
    // pool or out of it: it leaves here and comes back through RollCoin when it is played.
    CSpyItem* coin = *m_CoinPool.begin();
    m_CoinPool.erase(m_CoinPool.begin());
    inventory.AddItem(coin);
  }
}

void CCupOfJoe::PayBonusCoin() {
  if (m_CoinPool.empty()) {
    ShowMessage("MSG_NoManey");
    return;
  }
  CSpyItem* coin = *m_CoinPool.begin();
  // The coin leaves the pool at once, while it is still rolling. CheckOutOfTokens, which runs
  // after this in the same purchase, then sees an incomplete pool and does not end the game.
  m_CoinPool.erase(m_CoinPool.begin());
  m_CoinInFlight = coin;
  // Outward with the left side set gives RollCoin a negative step: the coin starts at the right
  // piece of the slot and rolls out to the left.
  m_CoinInward = false;
  m_CoinFromLeft = true;
  if (m_MoneyHole && m_MoneyHoleRight) {
    const float y = GetItemCenter(*m_MoneyHole).y - coin->GetHeight() * 0.5f;
    coin->SetPosition({m_MoneyHoleRight->GetPosition().x, y}, false);
    // The coin is raised first and the right piece after it, so that the coin comes out from
    // behind that piece.
    GetItemManager().BringToFront(coin, false);
    GetItemManager().BringToFront(m_MoneyHoleRight, false);
  }
  coin->SetVisible(true);
  m_MessageMenu.SetVisible(false);
  ShowMessageText(m_TextTokenBonus);
  PlaySound(kSoundBonus);
}

void CCupOfJoe::ShowMessageText(CSpyItem* text) {
  // The panel is shared, so the text shown last is hidden and taken off the list before the new
  // one goes on. A null text opens the panel with no text of its own.
  std::vector<CSpyItem*>& texts = m_MessageMenu.GetExtraItems();
  for (CSpyItem* shown : texts)
    shown->SetVisible(false);
  texts.clear();
  if (text)
    texts.push_back(text);
  m_MessageMenu.SetVisible(true);
}

// True once the machine is won. The answer is tested before the bonus, so the letter that
// completes the theme wins at once instead of paying a coin.
bool CCupOfJoe::CheckSolution() {
  if (m_Won)
    return true;
  if (m_CurrentTest >= 0 && static_cast<std::size_t>(m_CurrentTest) < m_Tests.size() && !m_WordNames.empty()) {
    const TestGroup& group = m_Tests[static_cast<std::size_t>(m_CurrentTest)];
    const std::size_t theme = m_WordNames.size() - 1;
    if (theme < group.words.size() && StringEqualsNoCase(m_Board.GetWordText(m_EntryWordName), group.words[theme].text)) {
      Win();
      return true;
    }
  }
  // Counts bought letters that hit, not the cells they opened. With the setting at 3, the third
  // hit pays a coin and the count starts again from 0.
  if (m_SymbolsFound >= static_cast<std::uint16_t>(m_SymbolsPerCoin)) {
    m_SymbolsFound = 0;
    PayBonusCoin();
  }
  return false;
}

void CCupOfJoe::CheckOutOfTokens() {
  // HandleBuying calls this before it takes off the credit just used, so a value of 1 means the
  // last one is being spent. The pool test asks whether the machine has its coins back, so that
  // none is with the player.
  if (m_Credits > 1 || m_SymbolsFound > static_cast<std::uint16_t>(m_SymbolsPerCoin) || m_SolutionEntry ||
      m_ShuffleTimer.IsActive() || m_CoinPool.size() < static_cast<std::size_t>(kMachineCoins))
    return;
  if (CPersonage* personage = GetPersonage())
    for (int token = 1; token <= kPlayerTokens; ++token)
      if (personage->GetInventory().HasItem(a_format("TOKEN%d", token)))
        return;
  // The player gets one last try at the answer. The entry is known to be closed at this point,
  // since an open one returned above, so the toggle opens it.
  m_OutOfTokens = true;
  if (CSpyItem* panel = m_MessageMenu.GetBackground())
    panel->SetColor(kOutOfTokensColour, false);
  ShowMessageText(m_TextOutOfTokens);
  PlaySound(kSoundOutOfTokens);
  m_InputMenu.ReplaceItem(nullptr, GetItem("BTN_CONCEDE_GAME"), GetItem("BTN_CONCEDE_GAME_PRESSED"));
  ToggleSolutionEntry();
}

// ---- solution entry ----

void CCupOfJoe::RefreshPrompts() {
  // The flashing follows from m_SolutionEntry and m_Credits alone, so this has to be called after
  // either has changed, not before.
  if (m_TextWords)
    m_TextWords->SetFlashMode(m_SolutionEntry ? kFlashNone : kFlashRapid);
  if (m_TextCommonTheme)
    m_TextCommonTheme->SetFlashMode(m_SolutionEntry ? kFlashRapid : kFlashNone);
  if (m_TextBuyALetter)
    m_TextBuyALetter->SetFlashMode(m_Credits != 0 ? kFlashRapid : kFlashNone);
}

void CCupOfJoe::ToggleSolutionEntry() {
  PlaySound(kSoundSolve);
  // Uses the state from before the flip: opening (false) unlocks the entry word and closing (true)
  // locks it. Moving the flip above this line would turn that round.
  m_Board.SetWordLocked(m_EntryWordName, m_SolutionEntry);
  m_SolutionEntry = !m_SolutionEntry;
  for (const std::string& name : m_WordNames)
    if (name != m_EntryWordName)
      m_Board.SetWordLocked(name, true);
  RefreshPrompts();
  m_InputMenu.SetVisible(m_SolutionEntry);
  const aVector2 at = m_SolutionEntry ? m_ThemeEntryPos : m_EntryWordHome;
  m_Board.SetWordPos(m_EntryWordName, at.x, at.y);
  if (m_SolutionEntry) {
    // Kept before editing begins, so that a cancelled or wrong answer can be replaced by the
    // letters uncovered so far.
    m_SavedEntryText = m_Board.GetWordText(m_EntryWordName);
    m_Board.BeginEdit(m_EntryWordName);
    return;
  }
  // After a win the board shows the full word, and putting the old text back would cover it again.
  if (!m_Won)
    m_Board.SetWord(m_EntryWordName, m_SavedEntryText);
  m_Board.SetWordLocked(m_EntryWordName, true);
}

bool CCupOfJoe::OnEnterSolution(const GUI::EventArgs& args) {
  if (m_Board.GetWordText(m_EntryWordName).find(kHidden) != std::string::npos) {
    ShowMessage("MSG_ANSWER_NOT_ENTERED");
    return false;
  }
  m_MessageMenu.SetVisible(false);
  PlaySound(kSoundCloseMessage);
  // The answer must be tested while the panel is open. ToggleSolutionEntry puts the saved text
  // back, and a test after it would read that instead of what was typed.
  CheckSolution();
  ToggleSolutionEntry();
  if (!m_Won) {
    ShowMessage("MSG_WRONGANSWER");
    // With no tokens left this was the last try, so a wrong answer goes the same way as conceding.
    if (m_OutOfTokens)
      OnCancel(args);
  }
  return true;
}

bool CCupOfJoe::OnReturnTyped(const GUI::EventArgs& args) {
  if (m_SolutionEntry)
    OnEnterSolution(args);
  return true;
}

bool CCupOfJoe::OnCancel(const GUI::EventArgs&) {
  if (m_OutOfTokens) {
    // The restart is left to Update, which holds back while a message is shown. The player thus
    // reads the notice before the board is cleared.
    m_RestartPending = true;
    ShowMessage("MSG_LOST");
    PlaySound(kSoundLost);
    return true;
  }
  m_MessageMenu.SetVisible(false);
  PlaySound(kSoundCloseMessage);
  ToggleSolutionEntry();
  return true;
}

// ---- the shuffle ----

std::int16_t CCupOfJoe::DrawTest(std::int16_t differentFrom) const {
  // Needs at least one test, which both callers make sure of, for the remainder by zero is
  // undefined. A single test may repeat itself, and an argument of -1 excludes none.
  const int count = static_cast<int>(m_Tests.size());
  int test = 0;
  do
    test = a_rand() % count;
  while (count > 1 && test == differentFrom);
  return static_cast<std::int16_t>(test);
}

bool CCupOfJoe::OnShuffleTick(const GUI::EventArgs&) {
  // Each step sets up a complete test, free letters included, and differs from the one before, so
  // the board visibly changes each time.
  if (!m_Tests.empty())
    StartTest(static_cast<std::uint16_t>(DrawTest(m_CurrentTest)));
  return true;
}

bool CCupOfJoe::OnShuffleFinish(const GUI::EventArgs&) {
  const std::size_t count = m_Tests.size();
  if (count > 0) {
    // A fixed test goes past the draw and leaves the history untouched.
    if (m_TargetTest >= 0 && static_cast<std::size_t>(m_TargetTest) < count) {
      StartTest(static_cast<std::uint16_t>(m_TargetTest));
    } else {
      const auto inHistory = [this](std::int16_t test) {
        return std::find(m_TestHistory.begin(), m_TestHistory.end(), test) != m_TestHistory.end();
      };
      // A history that already holds every test (a record of another data set) starts a new cycle.
      bool allChosen = true;
      for (std::size_t test = 0; test < count && allChosen; ++test)
        allChosen = inHistory(static_cast<std::int16_t>(test));
      if (allChosen)
        m_TestHistory.clear();
      std::int16_t previous = m_TestHistory.empty() ? 0 : m_TestHistory.back();
      std::int16_t test = 0;
      // Ends because at least one test is missing from the history, the full case having been
      // cleared above. Passing the last draw on keeps two draws in a row from being equal.
      do {
        test = DrawTest(previous);
        previous = test;
      } while (count > 1 && inHistory(test));
      StartTest(static_cast<std::uint16_t>(test));
      // The last test of a cycle opens the next history, so it cannot come up twice running. With
      // three tests the history grows to one, then two; the third draw clears it and leaves itself
      // as the only entry.
      if (m_TestHistory.size() + 1 >= count)
        m_TestHistory.clear();
      m_TestHistory.push_back(m_CurrentTest);
    }
  }
  ShowMessageText(m_TextFiveFreeLetters);
  PlaySound(kSoundFreeLetters);
  return true;
}

// ---- the end ----

void CCupOfJoe::Win() {
  // The effects of winning happen once, even if a typed answer and Solve both lead here. The call
  // after the block runs each time.
  if (!m_Won) {
    PlaySound(kSoundWon);
    m_Board.Reset();
    m_ShuffleTimer.Stop();
    bool nothingRevealed = false;
    // The letter 0 has no meaning here: the last argument opens every covered place.
    RevealLetter(0, nothingRevealed, true);
    m_Won = true;
    m_LampsLeft.Start();
    m_LampsRight.Start();
    if (m_Ticket) {
      m_Ticket->SetVisible(true);
      m_TicketRising = true;
    }
    for (CSpyItem* item : {OwnItem("MAINWINDOW_CAPTION"), m_TextWords, m_TextCommonTheme, m_TextBuyALetter})
      if (item)
        item->SetFlashMode(kFlashRapid);
    // Machine coins still held by the player are taken away by name. Tokens are not part of this
    // loop.
    if (CPersonage* personage = GetPersonage())
      for (int coin = 1; coin <= kLastMachineCoin; ++coin)
        personage->GetInventory().RemoveItem(a_format("MONEY%d", coin));
  }
  WithdrawSolve(*this);
}

void CCupOfJoe::Solve() {
  // While the shuffle runs, the board shows a passing test. A fixed test is put up in its place,
  // and otherwise the one on display is the one that gets solved.
  if (m_ShuffleTimer.IsActive()) {
    if (m_TargetTest >= 0 && static_cast<std::size_t>(m_TargetTest) < m_Tests.size())
      StartTest(static_cast<std::uint16_t>(m_TargetTest));
    else if ((m_CurrentTest < 0 || static_cast<std::size_t>(m_CurrentTest) >= m_Tests.size()) && !m_Tests.empty())
      // Solved before the first shuffle step: a won machine shows a whole test, not a blank board.
      StartTest(0);
  }
  // Closing the entry first brings the last word back to its home place, so that Win uncovers it
  // there and not on the panel.
  if (m_SolutionEntry)
    ToggleSolutionEntry();
  Win();
}

void CCupOfJoe::PutPickedItemToInventory() {
  // The ticket is recognised before the base completes the pick, while the state and m_PickingItem
  // still tell what is being taken.
  if (GetState() == kPickWaits && m_PickingItem && m_PickingItem->IsName(kTicket))
    if (CSpyItem* marker = OwnItem(kWinMarker))
      marker->SetVisible(true);
  CRoomBase::PutPickedItemToInventory();
}

// ---- the lifecycle ----

void CCupOfJoe::Reset() {
  m_OutOfTokens = false;
  // Before the lists are finished, the items and menus used below may not have been looked up, so
  // only the flag above is cleared.
  if (GetState() <= kListsMade)
    return;
  CRoomBase::Reset();
  m_CoinInFlight = nullptr;
  m_Board.Reset();
  // The shuffle starts with the reset, not with the visit, but its time passes in PlayUpdate,
  // which needs an active room.
  m_ShuffleTimer.Start();
  m_Credits = 0;
  m_FirstEnterPending = true;
  m_SymbolsFound = 0;
  m_Won = false;
  m_SolutionEntry = false;
  m_TicketRising = false;
  m_Flashes.clear();
  m_CoinPool.clear();
  // Every cloned coin goes back to the pool, even one the player still carries. GiveStartCoins
  // sorts those out before it hands any over. The history of tests is left alone, so a new game
  // does not repeat recent ones.
  for (CSpyItem* coin : m_Coins) {
    m_CoinPool.insert(coin);
    coin->SetVisible(false);
  }
  ResetLamps();
  RefreshPrompts();
  for (cMenu* menu : {&m_InputMenu, &m_MessageMenu}) {
    menu->SetVisible(false);
    menu->Reset();
  }
  m_Board.SetWordPos(m_EntryWordName, m_EntryWordHome.x, m_EntryWordHome.y);
  m_SavedEntryText.clear();
  // Undoes the swap to the concede button made when the tokens ran out.
  m_InputMenu.ReplaceItem(nullptr, GetItem("BTN_CANCEL"), GetItem("BTN_CANCEL_PRESSED"));
}

void CCupOfJoe::ResetLamps() {
  m_LampsLeft.Reset();
  m_LampsRight.Reset();
  m_SlotLamps.Reset();
  // One index runs through both columns, left one first. ColourLampItems counts the same way, so
  // each item keeps the place and the brightness of the same lamp.
  std::size_t item = 0;
  for (const cAnimatedLights* column : {static_cast<const cAnimatedLights*>(&m_LampsLeft), static_cast<const cAnimatedLights*>(&m_LampsRight)})
    for (const cAnimatedLights::Lamp& lamp : column->GetLamps())
      if (item < m_LampItems.size())
        m_LampItems[item++]->SetPosition(m_ScreenTransform.ToScreen(lamp.x, lamp.y), false);
  // Each lamp gets a random turn: a draw of 16384 out of 32767 is about half a circle.
  for (CSpyItem* lamp : m_LampItems)
    lamp->SetAngle(static_cast<float>(a_rand()) * kLampFullTurn / 32767.f, false);
  // The slot lamps run from the start, while the two columns wait for Win.
  m_SlotLamps.Start();
}

void CCupOfJoe::Enter(CSpyItem* entryItem) {
  CRoomBase::Enter(entryItem);
  if (GetState() != kActive)
    return;
  ShowLanguageWarning();
  if (CPersonage* personage = GetPersonage()) {
    CInventory& inventory = personage->GetInventory();
    // The names are gathered first and removed afterwards, since removing an item inside the loop
    // would change the list being walked.
    std::vector<std::string> dropped;
    for (const CSpyItem* item : inventory.GetItems())
      if (item && item->GetName().find("GETON") != std::string::npos)
        dropped.push_back(item->GetName());
    for (const std::string& name : dropped)
      inventory.RemoveItem(name);
  }
  // The start coins are given once per Reset, not on each visit. Restart relies on this: its Reset
  // sets the flag and its Enter pays out.
  if (m_FirstEnterPending) {
    m_FirstEnterPending = false;
    GiveStartCoins();
  }
}

void CCupOfJoe::ShowLanguageWarning() {
  CPersonage* personage = GetPersonage();
  const CGameIni* settings = CGameIni::getSingleton();
  CSpyGameDialogs* dialogs = GetDialogs();
  // Shown on the first visit to the room and for any language setting other than English.
  if (!personage || personage->GetRoomEnterCount(GetName()) != 1 || !settings || settings->GetLanguage() == kEnglish ||
      !dialogs || !m_WarningText)
    return;
  CDialogPickEvidence& dialog = dialogs->GetDialogPickEvidence();
  // Written in the ink of the dialog's own text, on its paper; the box is made tall enough
  // for every line of the warning at the width it is written in.
  if (const auto* ink = dynamic_cast<const GUI::StaticText*>(dialog.GetPart(CDialogPickEvidence::kText)))
    m_WarningText->SetTextColor(ink->GetNormalColor().ToArgb());
  // A provisional rectangle with the final width of 260, so that the lines wrap as they will in
  // the box and the height can be measured before the dialog is sized.
  m_WarningText->SetRect(aRect(0, 0, static_cast<std::uint16_t>(kWarningBoxWidth - kWarningShrinkWidth), 1));
  const auto textHeight = static_cast<unsigned>(std::ceil(m_WarningText->GetTextHeight()));
  // The box grows with the text: a warning 120 high needs a box of 200. The fixed height is just a
  // lower limit.
  dialog.SetContent(kWarningBoxWidth, std::max(kWarningBoxHeight, textHeight + kWarningShrinkHeight), std::u16string());
  dialog.Show();
  SetPanelBlocked(true);
  GetPropertys()->Set(CRoomPropertys::kInventoryShown, false);
  m_WarningShown = true;
  const aRect box = dialog.GetItemBoxPosition();
  // The dialog's script places the box: held to the 16-bit screen, a box too small leaves no room.
  m_WarningText->SetRect(aRect(a_truncTo<std::int16_t>(box.x + kWarningInset),
                               a_truncTo<std::int16_t>(box.y + kWarningInset),
                               a_truncTo<std::uint16_t>(box.width - kWarningShrinkWidth),
                               a_truncTo<std::uint16_t>(box.height - kWarningShrinkHeight)));
  m_WarningText->Update(0.f);
}

bool CCupOfJoe::UpdateLanguageWarning() {
  CSpyGameDialogs* dialogs = GetDialogs();
  // True lets the room go on. Without dialogs there is nothing to wait for.
  if (!dialogs)
    return true;
  CDialogPickEvidence& dialog = dialogs->GetDialogPickEvidence();
  if (m_WarningShown && dialog.GetState() == CDialogPickEvidence::kContinue) {
    dialog.Hide();
    SetPanelBlocked(false);
    GetPropertys()->Set(CRoomPropertys::kInventoryShown, true);
    m_WarningShown = false;
  }
  // Asks the dialog itself and not m_WarningShown, so the room also waits while this dialog is
  // open for some other reason.
  return !dialog.IsShown();
}

void CCupOfJoe::Restart() {
  // Cleared first, or Update would begin the game anew on every frame. Zoom and position are noted
  // before Reset and set again after it, so that the room stays where it was on the screen.
  m_RestartPending = false;
  const aVector2 zoom = GetZoom();
  const aVector2 position = GetPosition();
  Reset();
  SetZoom(zoom, false);
  SetPosition(position, nullptr);
  Enter(nullptr);
}

std::int32_t CCupOfJoe::Update(float dt, bool passive) {
  if (IsMessageShown(*this))
    return GetState();
  if (m_RestartPending)
    Restart();
  if (!UpdateLanguageWarning())
    return GetState();
  // Noted before PlayUpdate may close the panel. The machine then counts as busy for the rest of
  // this frame, and the click that dismisses the message does not buy a letter as well.
  m_MessageWasVisible = m_MessageMenu.IsVisible();
  if (!passive && IsActive())
    PlayUpdate(dt);
  return CRoomBase::Update(dt, passive);
}

void CCupOfJoe::PlayUpdate(float dt) {
  if (m_Won)
    RaiseTicket(dt);
  if (m_CoinInFlight)
    RollCoin(dt);
  if (m_InputMenu.IsVisible())
    m_InputMenu.UpdateItems(dt * kPanelTimeScale);
  if (m_MessageMenu.IsVisible()) {
    if (CSpyItem* panel = m_MessageMenu.GetBackground())
      panel->Update(dt * kPanelTimeScale);
    // With an item in hand the click belongs to that item and leaves the message open.
    if (!m_PickedItem && IsLeftButtonPressed()) {
      m_MessageMenu.SetVisible(false);
      PlaySound(kSoundCloseMessage);
    }
  }
  // What lies above moves in any case. The lamps, the shuffle and the flashes stand still while a
  // coin rolls or a message was open, so no shuffle time is lost behind a panel.
  if (m_MessageWasVisible || m_CoinInFlight)
    return;
  RunLamps(dt);
  m_ShuffleTimer.Update(dt);
  for (Flash& flash : m_Flashes)
    flash.age += dt;
  std::erase_if(m_Flashes, [this](const Flash& flash) { return flash.age > m_FlashTime; });
  // The left column returns the index after its last lamp, and the right column starts colouring
  // from there.
  ColourLampItems(m_LampsRight, ColourLampItems(m_LampsLeft, 0));
  for (std::size_t lamp = 0; lamp < m_SlotLampItems.size(); ++lamp) {
    // Brightness becomes the top byte of a white colour, so a lamp at 0.5 gets an alpha of 127.
    const auto alpha = static_cast<std::uint32_t>(std::clamp(m_SlotLamps.GetBrightness(lamp), 0.f, 1.f) * 255.f);
    m_SlotLampItems[lamp]->SetColor(alpha << 24 | 0x00FFFFFFu, false);
  }
}

void CCupOfJoe::RunLamps(float dt) {
  m_LampsLeft.Update(kColumnLampRate * dt);
  m_LampsRight.Update(kColumnLampRate * dt);
  m_SlotLamps.Update(kSlotLampRate * dt);
}

std::size_t CCupOfJoe::ColourLampItems(const cAnimatedLights& lamps, std::size_t first) {
  const std::size_t count = lamps.GetLamps().size();
  for (std::size_t lamp = 0; lamp < count && first + lamp < m_LampItems.size(); ++lamp) {
    // The colours step by 32 and repeat after eight lamps. Lamp 0 has red 255, green 102 and blue
    // 34; lamp 1 has red 31, green 134 and blue 66.
    const std::uint32_t blue = (34 + 32 * lamp) % 256;
    const std::uint32_t red = (blue + 256 - 35) % 256;
    const std::uint32_t green = (blue + 68) % 256;
    const auto alpha = static_cast<std::uint32_t>(std::clamp(lamps.GetBrightness(lamp), 0.f, 1.f) * 255.f);
    m_LampItems[first + lamp]->SetColor(alpha << 24 | red << 16 | green << 8 | blue, false);
  }
  return first + count;
}

// ---- the slot and the ticket ----

CSpyItem* CCupOfJoe::ShownCoin() const {
  if (!m_CoinInFlight)
    return nullptr;
  const std::string name = m_CoinInFlight->GetName();
  // A name beginning with T is a token, and it rolls in the guise of the coin template. The item
  // in flight and the item on screen can therefore differ, and code that ends the roll has to deal
  // with both.
  return !name.empty() && name[0] == 'T' && m_CoinTemplate ? m_CoinTemplate : m_CoinInFlight;
}

void CCupOfJoe::OnMouseClickWithItem(float dt) {
  if (IsMachineBusy())
    return;
  const bool slotOpen = !m_Won && !m_ShuffleTimer.IsActive() && m_PickedItem && m_MoneyHole && m_MoneyHoleLeft &&
                        m_MoneyHoleRight && IsLeftButtonPressed() && m_MoneyHole->IsVisible();
  if (slotOpen) {
    const aVector2 held = m_PickedItem->GetPosition();
    const aVector2 hole = m_MoneyHole->GetPosition();
    const float heldWidth = m_PickedItem->GetWidth();
    const float heldHeight = m_PickedItem->GetHeight();
    // Compares rectangles, so touching the slot is enough. With the hole at y 200 and 60 high, an
    // item 40 high is accepted from y 160 to 260. Across, it may reach from the left piece to the
    // far edge of the right one.
    const bool inSlot = hole.y - heldHeight <= held.y && held.y <= hole.y + m_MoneyHole->GetHeight() &&
                        m_MoneyHoleLeft->GetPosition().x - heldWidth <= held.x &&
                        held.x <= m_MoneyHoleRight->GetPosition().x + m_MoneyHoleRight->GetWidth();
    if (inSlot && IsTokenOrCoinName(m_PickedItem->GetName())) {
      DropCoin();
      return;
    }
  }
  CRoomBase::OnMouseClickWithItem(dt);
}

void CCupOfJoe::DropCoin() {
  // Relies on the checks of OnMouseClickWithItem: an item is held and the three parts of the slot
  // exist.
  CSpyItem* held = m_PickedItem;
  m_CoinInward = true;
  m_CoinInFlight = held;
  m_CoinFromLeft = m_FocusedItem == m_MoneyHoleLeft || GetItemCenter(*m_MoneyHole).x >= GetItemCenter(*held).x;
  CSpyItem* shown = ShownCoin();
  const float templateHeight = m_CoinTemplate ? m_CoinTemplate->GetHeight() : shown->GetHeight();
  const float y = GetItemCenter(*m_MoneyHole).y - templateHeight * 0.5f;
  const float holeX = m_MoneyHole->GetPosition().x;
  const float width = shown->GetWidth();
  // The coin starts outside the hole on its own side. With the hole at 400 and a coin 50 wide, one
  // from the left starts at 350 or further left, and one from the right at 450 or further right.
  const float x = m_CoinFromLeft ? std::min(held->GetPosition().x, holeX - width)
                                 : std::max(held->GetPosition().x, holeX + width);
  CSpyItemManager& items = GetItemManager();
  // The piece on the far side is raised after the coin, so that the coin disappears behind it.
  // Which piece that is depends on the side the coin comes from.
  if (m_CoinFromLeft) {
    items.BringToFront(shown, false);
    items.BringToFront(m_MoneyHoleRight, false);
    if (m_EnterToken)
      items.BringToFront(m_EnterToken, false);
  } else {
    BringSlotToFront(true);
    items.BringToFront(shown, false);
    items.BringToFront(m_MoneyHoleLeft, false);
    for (CSpyItem* lamp : m_SlotLampItems)
      items.BringToFront(lamp, false);
  }
  shown->SetPosition({x, y}, false);
  // The hand is emptied before the rolling item is made visible, for without a swap to the
  // template the two are the same item.
  SetPickedItem(nullptr, nullptr, nullptr);
  shown->SetVisible(true);
  held->SetInInventory(false);
}

void CCupOfJoe::BringSlotToFront(bool) {
  CSpyItemManager& items = GetItemManager();
  if (m_EnterToken)
    items.BringToFront(m_EnterToken, false);
  for (CSpyItem* lamp : m_SlotLampItems)
    items.BringToFront(lamp, false);
}

void CCupOfJoe::RollCoin(float dt) {
  CSpyItem* coin = ShownCoin();
  if (!coin)
    return;
  const float width = coin->GetWidth();
  const float height = coin->GetHeight();
  aVector2 at = coin->GetPosition();
  // A coin that cannot move (no slot, no speed) passes at once rather than block the machine.
  const bool stuck = !m_MoneyHole || !m_MoneyHoleLeft || m_CoinSpeed <= 0.f;
  if (!m_CoinInward) {
    // A paid coin stops once it lies a full width left of the left piece: with that piece at 300
    // and a width of 50, at x 250. It stays visible there, since only the flight is ended.
    if (stuck || !(m_MoneyHoleLeft->GetPosition().x - width < at.x)) {
      m_CoinInFlight = nullptr;
      return;
    }
  } else {
    const float holeX = m_MoneyHole ? m_MoneyHole->GetPosition().x : 0.f;
    // With the hole at 400 and a width of 50, a coin from the left is through after x 425, and one
    // from the right after passing x 380.
    const bool passed = stuck || (m_CoinFromLeft ? holeX + 0.5f * width < at.x : holeX - width / kCoinRightPass > at.x);
    if (passed) {
      // A machine coin goes back to the pool and can be paid out again. A token is used up.
      if (m_CoinInFlight->GetName()[0] != 'T')
        m_CoinPool.insert(m_CoinInFlight);
      coin->SetVisible(false);
      m_CoinInFlight->SetVisible(false);
      m_CoinInFlight = nullptr;
      AcceptCoin();
      return;
    }
  }
  // The two signs combine: inward from the left moves right, inward from the right moves left, and
  // a paid coin, marked as left but outward, moves left.
  const float step = m_CoinSpeed * dt * (m_CoinInward ? 1.f : -1.f) * (m_CoinFromLeft ? 1.f : -1.f);
  // Rolling without slipping turns by distance over radius, and the radius is half the height: a
  // step of 10 at height 40 turns the coin by 0.5 radians. The test keeps a height of zero out of
  // the division.
  if (height > 0.f)
    coin->SetAngle(coin->GetAngle() - 2.f * step / height, false);
  at.x += step;
  coin->SetPosition(at, false);
}

void CCupOfJoe::RaiseTicket(float dt) {
  if (!m_TicketRising || !m_Ticket)
    return;
  const aVector2 initial = m_Ticket->GetInitialPosition();
  // The initial position is in the room's own coordinates and the current one on the screen, so
  // the first is converted before the two are compared.
  const aVector2 start = m_ScreenTransform.ToScreen(initial.x, initial.y);
  aVector2 at = m_Ticket->GetPosition();
  // The ticket stops once it has risen by more than its width. Starting at y 500 with a width of
  // 90, it comes to rest just above 410.
  if (static_cast<float>(m_Ticket->GetWidth()) < start.y - at.y) {
    m_TicketRising = false;
    return;
  }
  at.y -= m_TicketSpeed * dt;
  m_Ticket->SetPosition(at, false);
}

// ---- input ----

bool CCupOfJoe::IsMachineBusy() const {
  return m_CoinInFlight || m_MessageMenu.IsVisible() || m_MessageWasVisible;
}

void CCupOfJoe::OnKeyboard(float dt) {
  // A held coin or token keeps the keys from the board, as it keeps the board's clicks.
  if (m_PickedItem || IsMachineBusy())
    return;
  cLettersBoard::EditInfo edit;
  m_Board.UpdateKeys(dt, edit);
}

void CCupOfJoe::OnMouseClick(float dt) {
  if (IsMachineBusy())
    return;
  cLettersBoard::EditInfo edit;
  m_Board.UpdateClick(edit);
  CRoomBase::OnMouseClick(dt);
  // Runs before the return below, so that the button takes on its disabled look during the shuffle
  // and after a win. When this click opens the solution entry, HandleBuying sees the new state and
  // sells no letter for it.
  HandleSolveButton();
  if ((m_Won || m_ShuffleTimer.IsActive()) && !m_SolutionEntry)
    return;
  HandleBuying();
  m_InputMenu.HandleMouse(m_FocusedItem);
  m_MessageMenu.HandleMouse(m_FocusedItem);
}

void CCupOfJoe::HandleSolveButton() {
  // The three pictures stand for one button and are swapped by visibility, so all of them must be
  // there.
  if (!m_SolveButton || !m_SolveButtonPushed || !m_SolveButtonDisabled)
    return;
  if (m_Won || m_ShuffleTimer.IsActive() || m_SolutionEntry) {
    if (!m_SolveButtonDisabled->IsVisible()) {
      m_SolveButtonDisabled->SetVisible(true);
      m_SolveButton->SetVisible(false);
      m_SolveButtonPushed->SetVisible(false);
    }
    return;
  }
  m_SolveButtonDisabled->SetVisible(false);
  const int button = GetMouseButtonState(0);
  // The pushed picture lasts as long as the button is held down, but the entry toggles only on the
  // frame of the press. Holding the button does not flip it again and again.
  const bool pressed = (m_FocusedItem == m_SolveButton || m_FocusedItem == m_SolveButtonPushed) &&
                       (button == A_KEY_PRESSED || button == A_KEY_HELD);
  m_SolveButtonPushed->SetVisible(pressed);
  m_SolveButton->SetVisible(!pressed);
  if (m_SolveButtonPushed->IsVisible() && IsLeftButtonPressed())
    ToggleSolutionEntry();
}

void CCupOfJoe::HandleBuying() {
  if (!IsLeftButtonPressed() || m_SolutionEntry)
    return;
  if (m_Credits > 0) {
    // The hit test looks at the selected word, so the alphabet has to be current. A click beside
    // it, or on a used cell, makes BuyLetter return false and leaves the credit in place.
    m_Board.SelectWord(kAlphabetWord);
    int x = 0;
    int y = 0;
    GetMousePosition(x, y);
    const int cell = m_Board.LetterAtInCurrentWord(static_cast<float>(x), static_cast<float>(y));
    bool nothingRevealed = true;
    if (BuyLetter(cell, nothingRevealed, true, true)) {
      if (!nothingRevealed) {
        // A hit is counted before CheckSolution, which may turn the count into a bonus coin. That
        // in turn must come before CheckOutOfTokens, so that a coin just won keeps the game going.
        ++m_SymbolsFound;
        CheckSolution();
      }
      if (!m_Won)
        CheckOutOfTokens();
      // Taken off after the check above, which allows for it by accepting a value of 1 as the last
      // credit.
      --m_Credits;
    }
    if (m_Credits != 0)
      return;
  }
  // Reached with no credit left: the alphabet closes until the next coin, and the prompt to buy
  // stops flashing.
  LockAlphabet();
  RefreshPrompts();
}

// ---- drawing ----

void CCupOfJoe::RenderItems() {
  CRoomBase::RenderItems();
  const float alpha = GetItemsAlpha();
  // Flashes are drawn before the board, so the letters stay readable on top. The test also keeps a
  // flash time of zero out of the division.
  if (m_FlashTime > 0.f)
    for (const Flash& flash : m_Flashes) {
      // Fades evenly with age: after 0.5 of 2 seconds the level is 0.75, an alpha of 191 when the
      // room itself is fully opaque.
      const float level = std::clamp(alpha * (1.f - flash.age / m_FlashTime), 0.f, 1.f);
      m_Board.FillCell(flash.x, flash.y, static_cast<std::uint32_t>(level * 255.f) << 24 | 0x0000FF00u);
    }
  m_Board.Render(alpha);
  if (m_MessageMenu.IsVisible())
    m_MessageMenu.Render(alpha);
  if (m_InputMenu.IsVisible()) {
    m_InputMenu.Render(alpha);
    // The panel has just covered the board, so the word being typed is drawn once more on top of
    // it.
    m_Board.RenderWord(alpha, m_EntryWordName);
  }
  if (m_DisabledScreen) {
    // Made visible for this one draw and hidden again, so that it lies over the board and is not
    // drawn among the ordinary items.
    m_DisabledScreen->SetVisible(true);
    m_DisabledScreen->SetAlpha(alpha, false);
    m_DisabledScreen->Render();
    m_DisabledScreen->SetVisible(false);
  }
  // Ticket first, then the hole, so that the hole covers the part of the ticket that has not come
  // out yet.
  if (m_Ticket && m_Ticket->IsVisible())
    for (CSpyItem* item : {m_Ticket, m_TicketHole})
      if (item) {
        item->SetAlpha(alpha, false);
        item->Render();
      }
  if (m_WarningShown)
    if (CResManager* resources = CResManager::getSingleton()) {
      aGDI& gdi = resources->GetGDI();
      // The drawing colour is shared by whoever draws next, so it is put back after the shade.
      const std::uint32_t colour = gdi.getColor();
      gdi.setColor(static_cast<std::uint32_t>(std::clamp(alpha * kWarningShade, 0.f, 1.f) * 255.f) << 24);
      gdi.drawRect(GetViewRect(), true);
      gdi.setColor(colour);
    }
}

void CCupOfJoe::RenderPickedItem() {
  if (m_WarningShown && m_WarningText)
    m_WarningText->Render();
  CRoomBase::RenderPickedItem();
}

// ---- the record ----

void CCupOfJoe::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  SaveMachine(payload, system);
}

void CCupOfJoe::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  // If the base part already failed, nothing of the machine has been touched and there is nothing
  // to restore.
  if (payload.failed())
    return;
  // The board, the lamps and the panels take their parts as they read them: a record that
  // fails further on puts the machine back from this copy of itself.
  std::vector<std::uint8_t> before;
  SaveWriter copy(before, std::size_t{1} << 26);
  SaveMachine(copy, system);
  LoadMachine(payload, system);
  if (payload.failed()) {
    SaveReader again(before.data(), before.data() + before.size());
    LoadMachine(again, system);
  }
}

void CCupOfJoe::SaveMachine(SaveWriter& out, SaveLoadSystem& system) const {
  // The record has no tags or names, so LoadMachine must read exactly this order and these types;
  // a field added here has to be added there at the same place. The word names, buttons and lamp
  // items are not written and come from AfterLoadInit.
  m_Board.Save(out, system);
  out.writeString(m_Alphabet);
  out.writeInt16(m_CurrentTest);
  out.writeString(m_EntryWordName);
  // The unsigned counter is stored by its bits: 40000 is written as -25536, and the cast in
  // LoadMachine turns it back into 40000.
  out.writeInt16(static_cast<std::int16_t>(m_SymbolsFound));
  out.writeInt32(m_TargetTest);
  out.writeInt16(static_cast<std::int16_t>(m_Credits));
  out.writeInt16(m_OpenAtStartChars);
  out.writeInt16(m_SymbolsPerCoin);
  out.writeBool(m_SolutionEntry);
  out.writeString(m_SavedEntryText);
  out.writeBool(m_Won);
  m_ShuffleTimer.Save(out, this);
  for (const CSpyItem* item : {m_MoneyHole, m_MoneyHoleLeft, m_MoneyHoleRight, m_CoinInFlight})
    SaveItemRef(out, item);
  out.writeBool(m_CoinFromLeft);
  out.writeFloat(m_CoinSpeed);
  out.writeBool(m_CoinInward);
  out.writeInt32(static_cast<std::int32_t>(m_CoinPool.size()));
  for (const CSpyItem* coin : m_CoinPool)
    SaveItemRef(out, coin);
  SaveItemList(out, m_Coins);
  SaveItemRef(out, m_Ticket);
  SaveItemRef(out, m_TicketHole);
  out.writeFloat(m_TicketSpeed);
  out.writeBool(m_TicketRising);
  out.writeInt32(static_cast<std::int32_t>(m_Flashes.size()));
  for (const Flash& flash : m_Flashes) {
    out.writeFloat(flash.x);
    out.writeFloat(flash.y);
    out.writeFloat(flash.age);
  }
  out.writeFloat(m_FlashTime);
  m_LampsLeft.Save(out);
  m_LampsRight.Save(out);
  m_SlotLamps.Save(out);
  m_InputMenu.Save(out, this);
  for (const float value : {m_ThemeEntryPos.x, m_ThemeEntryPos.y, m_EntryWordHome.x, m_EntryWordHome.y})
    out.writeFloat(value);
  m_MessageMenu.Save(out, this);
  out.writeFloat(m_LampRadius);
  SaveItemRef(out, m_CoinTemplate);
  SaveItemRef(out, m_CountInfo);
  out.writeBool(m_OutOfTokens);
  out.writeBool(m_MessageWasVisible);
  out.writeBool(m_RestartPending);
  out.writeInt32(static_cast<std::int32_t>(m_Tests.size()));
  for (const TestGroup& test : m_Tests) {
    out.writeInt32(static_cast<std::int32_t>(test.words.size()));
    for (const TestWord& word : test.words) {
      out.writeString(word.text);
      out.writeString(word.pattern);
    }
    out.writeString(test.autoShowLetters);
    out.writeString(test.disabledStartLetters);
  }
  out.writeBool(m_FirstEnterPending);
  out.writeInt32(static_cast<std::int32_t>(m_TestHistory.size()));
  for (const std::int16_t test : m_TestHistory)
    out.writeInt16(test);
}

void CCupOfJoe::LoadMachine(SaveReader& in, SaveLoadSystem& system) {
  // Most values go into locals and reach the members at the very end. The board, timer, lamps,
  // menus and the references taken by keepOrLoad change at once, which is why LoadSelf keeps a
  // copy to go back to.
  CItemRefLoader loader(GetRoomsManager());
  // A reference that still resolves replaces the room's own; one that does not keeps it.
  const auto keepOrLoad = [&](CSpyItem*& item) {
    if (CSpyItem* loaded = LoadItemRef(in))
      item = loaded;
  };
  m_Board.Load(in, system);
  if (in.failed())
    return;
  std::string alphabet = in.readString();
  const std::int16_t currentTest = in.readInt16();
  std::string entryWordName = in.readString();
  const auto symbolsFound = static_cast<std::uint16_t>(in.readInt16());
  const std::int32_t targetTest = in.readInt32();
  const auto credits = static_cast<std::uint16_t>(in.readInt16());
  const std::int16_t openAtStart = in.readInt16();
  const std::int16_t symbolsPerCoin = in.readInt16();
  const bool solutionEntry = in.readBool();
  std::string savedEntryText = in.readString();
  const bool won = in.readBool();
  if (in.failed())
    return;
  m_ShuffleTimer.Load(in, loader);
  if (in.failed())
    return;
  keepOrLoad(m_MoneyHole);
  keepOrLoad(m_MoneyHoleLeft);
  keepOrLoad(m_MoneyHoleRight);
  // Not read through keepOrLoad: here null has a meaning, that no coin is rolling, and an older
  // coin must not survive it.
  CSpyItem* coinInFlight = LoadItemRef(in);
  const bool coinFromLeft = in.readBool();
  const float coinSpeed = in.readFloat();
  const bool coinInward = in.readBool();
  CoinPool pool;
  const std::int32_t poolCount = in.readCount(kRefBytes);
  // A coin whose item no longer resolves is left out of the pool. Its place in the record is still
  // read, so the fields after it stay in step.
  for (std::int32_t coin = 0; coin < poolCount && !in.failed(); ++coin)
    if (CSpyItem* item = LoadItemRef(in))
      pool.insert(item);
  std::vector<CSpyItem*> coins;
  loader.LoadItemList(in, coins);
  keepOrLoad(m_Ticket);
  keepOrLoad(m_TicketHole);
  const float ticketSpeed = in.readFloat();
  const bool ticketRising = in.readBool();
  std::vector<Flash> flashes;
  const std::int32_t flashCount = in.readCount(kFlashBytes);
  for (std::int32_t index = 0; index < flashCount && !in.failed(); ++index) {
    Flash flash;
    flash.x = in.readFloat();
    flash.y = in.readFloat();
    flash.age = in.readFloat();
    // A value that is not finite would go straight into the drawing of the flash, so it fails the
    // whole record.
    if (!IsFinite(flash.x) || !IsFinite(flash.y) || !IsFinite(flash.age))
      in.fail();
    flashes.push_back(flash);
  }
  const float flashTime = in.readFloat();
  if (in.failed())
    return;
  m_LampsLeft.Load(in);
  m_LampsRight.Load(in);
  m_SlotLamps.Load(in);
  if (in.failed())
    return;
  m_InputMenu.Load(in, loader);
  aVector2 themeEntryPos;
  aVector2 entryWordHome;
  themeEntryPos.x = in.readFloat();
  themeEntryPos.y = in.readFloat();
  entryWordHome.x = in.readFloat();
  entryWordHome.y = in.readFloat();
  if (in.failed())
    return;
  m_MessageMenu.Load(in, loader);
  const float lampRadius = in.readFloat();
  keepOrLoad(m_CoinTemplate);
  keepOrLoad(m_CountInfo);
  const bool outOfTokens = in.readBool();
  const bool messageWasVisible = in.readBool();
  const bool restartPending = in.readBool();
  std::vector<TestGroup> tests;
  const std::int32_t testCount = in.readCount(kTestBytes);
  for (std::int32_t index = 0; index < testCount && !in.failed(); ++index) {
    TestGroup test;
    const std::int32_t wordCount = in.readCount(kCupWordBytes);
    for (std::int32_t word = 0; word < wordCount && !in.failed(); ++word) {
      TestWord entry;
      entry.text = in.readString();
      entry.pattern = in.readString();
      test.words.push_back(std::move(entry));
    }
    test.autoShowLetters = in.readString();
    test.disabledStartLetters = in.readString();
    tests.push_back(std::move(test));
  }
  const bool firstEnterPending = in.readBool();
  std::vector<std::int16_t> history;
  const std::int32_t historyCount = in.readCount(kHistoryBytes);
  for (std::int32_t index = 0; index < historyCount && !in.failed(); ++index)
    history.push_back(in.readInt16());
  if (in.failed())
    return;
  // Test numbers are checked against the tests just read, not m_Tests, which still holds the
  // room's earlier ones.
  const auto isTest = [&](std::int32_t test) { return test >= 0 && static_cast<std::size_t>(test) < tests.size(); };
  const std::initializer_list<float> numbers = {coinSpeed,       ticketSpeed,     flashTime,
                                                lampRadius,      themeEntryPos.x, themeEntryPos.y,
                                                entryWordHome.x, entryWordHome.y};
  // A current test of -1 is valid and means that none has been started. The other numbers are used
  // as indices or in movement and drawing later, so one bad value refuses the record.
  const bool sound = (currentTest == -1 || isTest(currentTest)) &&
                     std::all_of(history.begin(), history.end(), isTest) &&
                     std::all_of(numbers.begin(), numbers.end(), IsFinite);
  if (!sound) {
    in.fail();
    return;
  }
  // Everything has been read and checked, and no step from here on can fail, so these members
  // change together or not at all.
  m_Alphabet = std::move(alphabet);
  m_CurrentTest = currentTest;
  m_EntryWordName = std::move(entryWordName);
  m_SymbolsFound = symbolsFound;
  m_TargetTest = targetTest;
  m_Credits = credits;
  m_OpenAtStartChars = openAtStart;
  m_SymbolsPerCoin = symbolsPerCoin;
  m_SolutionEntry = solutionEntry;
  m_SavedEntryText = std::move(savedEntryText);
  m_Won = won;
  m_CoinInFlight = coinInFlight;
  m_CoinFromLeft = coinFromLeft;
  m_CoinSpeed = coinSpeed;
  m_CoinInward = coinInward;
  m_CoinPool = std::move(pool);
  m_Coins = std::move(coins);
  m_TicketSpeed = ticketSpeed;
  m_TicketRising = ticketRising;
  m_Flashes = std::move(flashes);
  m_FlashTime = flashTime;
  m_ThemeEntryPos = themeEntryPos;
  m_EntryWordHome = entryWordHome;
  m_LampRadius = lampRadius;
  m_OutOfTokens = outOfTokens;
  m_MessageWasVisible = messageWasVisible;
  m_RestartPending = restartPending;
  m_Tests = std::move(tests);
  m_FirstEnterPending = firstEnterPending;
  m_TestHistory = std::move(history);
}
