/*
 * Runs a puzzle in which every m_WhatSymbol-th letter of a sentence must be put, in order, into a
 * row of answer cells. AfterLoadInit reads the texts and clones an item per character, LayOut
 * places them, and clicks go through ClickAtFocusedItem to AssignLetter and TakeBackLetter. The
 * state lives in the items' user data: a sentence letter holds "0" while free and "1" once placed,
 * and a filled cell holds the name of its letter. m_SelectedSlot is the cell that receives the
 * next letter. A right answer and Solve both end in CompleteRiddle.
 */
#include "game/SpyGame/Rooms/Puzzles/CDecodingRiddle.h"

#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"
#include "kernel/a_types.h"
#include "util/a_string.h"

#include <cmath>

namespace {

const bool kDecodingRiddleRegistered = CDecodingRiddle::RoomTypeRegistration();

constexpr const char* kResetSound = "click_reset_button";
constexpr const char* kPrintSound = "symbol_print";
constexpr int kBackspaceKey = 14;
constexpr int kDeleteKey = 211;
constexpr const char* kFreeLetter = "0";
constexpr const char* kPlacedLetter = "1";

// The looks of a cell: text colour, then the colour of the box behind it.
struct Look {
  std::uint32_t text;
  std::uint32_t item;
};
constexpr Look kNormalLook{0xFF000000, 0x01FFFFFF};
// The text colour differs slightly from the blink look's and clearly from the normal one, so the
// first blink after a selection goes to the normal look.
constexpr Look kSelectedLook{0xFFFEFEFE, 0xFF000000};
// The blink's second phase; its first is the normal look.
constexpr Look kBlinkLook{0xFFFFFFFF, 0xFF000000};

std::u16string TextOf(const CSpyItem& item) {
  return item.GetMainObject() ? item.GetMainObject()->GetText() : std::u16string();
}

// A cell is empty only when it shows the underscore; an item without a main object has no text and
// so does not count as empty.
bool IsEmptyCell(const CSpyItem& item) { return TextOf(item) == u"_"; }

} // namespace

bool CDecodingRiddle::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CDecodingRiddle>(); }

CSpyItem* CDecodingRiddle::Symbol(const char* stem, std::size_t number) const {
  const std::string name = stem + std::to_string(number);
  return const_cast<CDecodingRiddle*>(this)->GetItemManager().FindItem(name);
}

void CDecodingRiddle::Play(aSound* sound) const {
  if (!sound)
    return;
  // A sound still running is stopped first, so quick clicks restart it from the beginning.
  if (sound->IsPlaying())
    sound->Stop();
  sound->Play(false, false);
}

// ---- looks ----

void CDecodingRiddle::SetSymbolColors(CSpyItem* item, std::uint32_t textColor, std::uint32_t itemColor) {
  if (!item || !item->GetMainObject())
    return;
  SetItemTextColor(*item, textColor);
  item->GetMainObject()->SetColor(itemColor);
}

void CDecodingRiddle::SetSelectedLook() {
  SetSymbolColors(m_SelectedSlot, kSelectedLook.text, kSelectedLook.item);
  m_BlinkTimer = 0.f;
}

void CDecodingRiddle::SetNormalLook() {
  SetSymbolColors(m_SelectedSlot, kNormalLook.text, kNormalLook.item);
  m_BlinkTimer = 0.f;
}

bool CDecodingRiddle::IsLetterSymbol(const CSpyItem* item) {
  if (!item)
    return false;
  // One sign from kNotLetters anywhere in the text is enough to rule the item out.
  const std::u16string text = TextOf(*item);
  for (const char sign : std::string(kNotLetters))
    if (text.find(static_cast<char16_t>(sign)) != std::u16string::npos)
      return false;
  return true;
}

// ---- set-up ----

void CDecodingRiddle::ReadPuzzleData() {
  aOptionsFile settings = GetRoomIni();
  if (!settings.selectSection("PuzzleData") || !settings.hasKey("TextFieldRect"))
    return;
  std::vector<std::string> values;
  settings.getList("TextFieldRect", values);
  // Anything but four values leaves the rectangle as it was.
  if (values.size() != 4)
    return;
  m_TextFieldRect = a_dataRect(values, aRect(), DataRange::Source(settings, "PuzzleData"), "TextFieldRect");
}

void CDecodingRiddle::CreateSymbolItems() {
  CSpyItemManager& items = GetItemManager();
  if (!items.HasItem(kTemplateItem))
    return;
  const aVector2 origin{0.f, 0.f};
  const auto clone = [&](const char* stem, std::size_t count) {
    // Numbering starts at 1, so character p of a text belongs to item p + 1. The clones stay
    // hidden until LayOut gives them a place and a text.
    for (std::size_t number = 1; number <= count; ++number)
      if (CSpyItem* item = items.CloneItem(kTemplateItem, stem + std::to_string(number), &origin, nullptr))
        item->SetVisible(false);
  };
  clone(kLetterStem, m_Text.size());
  clone(kCellStem, m_ArrangedText.size());
}

void CDecodingRiddle::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  if (GetState() != kListsMade)
    return;
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  // The base may stop short of the initialised state, and then nothing of the puzzle is read or
  // created.
  if (GetState() != kInitialised)
    return;
  aOptionsFile ext = GetRoomExtIni();
  if (ext.selectSection("Room")) {
    m_ResPostfix = ext.getInt("ResPostfix", 0);
    m_WhatSymbol = ext.getInt("WhatSymbol", 0);
  }
  ReadPuzzleData();
  const std::string section = GetName();
  m_Text = GetRoomText(a_format("Text_%d", m_ResPostfix), section);
  m_ArrangedText = GetRoomText(a_format("ArrangedText_%d", m_ResPostfix), section);
  m_HintKeys.clear();
  // The hints end at the first missing number: with Hint1 and Hint3 but no Hint2, only the first
  // is kept. The section goes into the stored key, so ShowHint can look it up with an empty
  // section.
  for (int number = 1;; ++number) {
    const std::string key = a_format("Hint%d_%d", number, m_ResPostfix);
    if (!HasRoomText(key, section))
      break;
    m_HintKeys.push_back(section + ":" + key);
  }
  // Must follow the reading of both texts, whose lengths decide how many letters and cells are
  // cloned.
  CreateSymbolItems();
  m_ResetSound = GetSound(kResetSound);
  m_PrintSound = GetSound(kPrintSound);
}

// Places the sentence and then the answer row from left to right, sharing one running position. It
// also empties the puzzle: letters become free, cells show an underscore, and everything takes the
// normal look.
void CDecodingRiddle::LayOut() {
  const CSpyItemManager& items = GetItemManager();
  if (!items.HasItem(kTemplateItem))
    return;
  const CSpyItem* model = items.GetItem(kTemplateItem);
  const int w = model->GetWidth();
  const int h = model->GetHeight();
  const int left = m_TextFieldRect.x;
  const int right = m_TextFieldRect.x + m_TextFieldRect.width;
  int x = left;
  int y = m_TextFieldRect.y;
  const auto place = [&](CSpyItem& item, const std::u16string& text) {
    // The check comes before placing, so an item may end exactly at the right edge; only one that
    // would pass it starts a new line.
    if (right < x + w) {
      x = left;
      y += h + kLineGap;
    }
    item.SetPositionXY(a_truncTo<std::int16_t>(x), a_truncTo<std::int16_t>(y), false);
    item.SetText(text);
    item.SetVisible(true);
  };
  for (std::size_t p = 0; p < m_Text.size(); ++p) {
    CSpyItem* letter = GetLetter(p + 1);
    if (!letter) {
      x += w;
      continue;
    }
    place(*letter, m_Text.substr(p, 1));
    letter->SetUserData(kFreeLetter);
    SetSymbolColors(letter, kNormalLook.text, kNormalLook.item);
    if (m_Text[p] == u' ') {
      // A space ends the line when the word after it would not fit up to the next space.
      const std::size_t next = m_Text.find(u' ', p + 1);
      // The count covers this space, the next word and the space after it, or runs to the end of
      // the text for the last word. With width 20, right edge 200 and this space at x 120, a
      // three-letter word gives 5 cells; 120 + 100 passes 200, so the word starts on the next
      // line.
      const std::size_t cells = next != std::u16string::npos ? next - p + 1 : m_Text.size() - p;
      if (right < x + w * static_cast<int>(cells)) {
        x = left;
        y += h + kLineGap;
        continue;
      }
    }
    x += w;
  }
  x = left;
  y += h + kAnswerGap;
  for (std::size_t j = 1; j <= m_ArrangedText.size(); ++j) {
    if (CSpyItem* cell = GetCell(j)) {
      place(*cell, u"_");
      cell->SetUserData(kFreeLetter);
      SetSymbolColors(cell, kNormalLook.text, kNormalLook.item);
    }
    x += w;
  }
}

void CDecodingRiddle::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  // Goes before the selection below, because it puts each cell back to the normal look and an
  // underscore.
  LayOut();
  m_Solved = false;
  m_Completing = false;
  m_SelectedSlot = GetCell(1);
  m_BlinkTimer = 0.f;
  OfferSolve(*this);
}

// ---- play ----

void CDecodingRiddle::ReleaseSlotLetter() {
  if (!m_SelectedSlot || IsEmptyCell(*m_SelectedSlot))
    return;
  // Only a letter of the sentence is freed, whatever a record put in the cell.
  const std::string held = m_SelectedSlot->GetUserData();
  if (held.rfind(kLetterStem, 0) != 0 || !GetItemManager().HasItem(held))
    return;
  CSpyItem* letter = GetItemManager().GetItem(held);
  letter->SetUserData(kFreeLetter);
  SetItemTextColor(*letter, kFreeTextColor);
}

void CDecodingRiddle::SelectNextEmptySlot() {
  const std::size_t count = m_ArrangedText.size();
  // If the selected cell is not found, this start value makes the search begin at cell 1.
  std::size_t selected = count;
  for (std::size_t j = 1; j <= count; ++j)
    if (GetCell(j) && GetCell(j) == m_SelectedSlot) {
      selected = j;
      break;
    }
  for (std::size_t step = 1; step <= count; ++step) {
    // Walks on from the selected cell and wraps round. With 5 cells and cell 4 selected the order
    // is 5, 1, 2, 3, 4, so the selected cell itself is tried last. If none is empty, the selection
    // stays where it is.
    const std::size_t j = (selected + step - 1) % count + 1;
    CSpyItem* cell = GetCell(j);
    if (cell && IsEmptyCell(*cell)) {
      m_SelectedSlot = cell;
      SetSelectedLook();
      return;
    }
  }
}

void CDecodingRiddle::AssignLetter(CSpyItem* letter) {
  // Only a free letter is accepted, so one sentence letter cannot fill two cells; a placed one has
  // to go through TakeBackLetter first.
  if (!m_SelectedSlot || !letter || letter->GetUserData() != kFreeLetter)
    return;
  ReleaseSlotLetter();
  m_SelectedSlot->SetText(TextOf(*letter));
  m_SelectedSlot->SetUserData(letter->GetName());
  // The old cell loses its highlight here, before SelectNextEmptySlot moves m_SelectedSlot on.
  SetNormalLook();
  letter->SetUserData(kPlacedLetter);
  SetItemTextColor(*letter, kPlacedTextColor);
  SelectNextEmptySlot();
}

void CDecodingRiddle::TakeBackLetter(CSpyItem* letter) {
  for (std::size_t j = 1; CSpyItem* cell = GetCell(j); ++j) {
    // A letter does not know its cell, so the cells are searched for the one that holds its name.
    if (cell->GetUserData() != letter->GetName())
      continue;
    cell->SetText(u"_");
    cell->SetUserData("");
    SetSymbolColors(cell, kNormalLook.text, kNormalLook.item);
    SetSymbolColors(letter, kNormalLook.text, kNormalLook.item);
    letter->SetUserData(kFreeLetter);
    return;
  }
}

void CDecodingRiddle::ClearSelectedSlot() {
  if (!m_SelectedSlot)
    return;
  ReleaseSlotLetter();
  m_SelectedSlot->SetText(u"_");
  m_SelectedSlot->SetUserData("");
  SetNormalLook();
}

void CDecodingRiddle::ClearAndStepBack() {
  if (!m_SelectedSlot)
    return;
  ClearSelectedSlot();
  CSpyItem* previous = nullptr;
  for (std::size_t j = 1; CSpyItem* cell = GetCell(j); ++j) {
    if (cell == m_SelectedSlot) {
      // The first cell has no previous one and stays selected. The newly selected cell keeps its
      // look until the blink timer, just set to zero, runs out.
      if (previous)
        m_SelectedSlot = previous;
      return;
    }
    previous = cell;
  }
}

void CDecodingRiddle::ClearAll() {
  for (std::size_t i = 1; CSpyItem* letter = GetLetter(i); ++i) {
    SetSymbolColors(letter, kNormalLook.text, kNormalLook.item);
    letter->SetUserData(kFreeLetter);
  }
  for (std::size_t j = 1; CSpyItem* cell = GetCell(j); ++j) {
    SetSymbolColors(cell, kNormalLook.text, kNormalLook.item);
    cell->SetText(u"_");
    cell->SetUserData("");
  }
  // Back to the first cell, as after Reset, so the answer is filled from the start again.
  m_SelectedSlot = GetCell(1);
}

bool CDecodingRiddle::ClickAtFocusedItem() {
  CSpyItem* focused = m_FocusedItem;
  if (focused && !m_Solved) {
    const std::string name = focused->GetName();
    if (name == kClearButton) {
      Play(m_ResetSound);
      ClearAll();
    } else if (name.find(kLetterStem) != std::string::npos && m_SelectedSlot && IsLetterSymbol(focused)) {
      if (!m_Completing)
        Play(m_PrintSound);
      // Clicking a placed letter moves it: it is taken out of its cell and then, free again,
      // assigned to the selected one. CompleteRiddle relies on this to fetch letters from wrong
      // cells.
      if (focused->GetUserData() == kPlacedLetter)
        TakeBackLetter(focused);
      AssignLetter(focused);
      // While CompleteRiddle is making the clicks this check is skipped, otherwise the last one
      // would call CompleteRiddle again from inside itself.
      if (!m_Completing && IsSolved())
        CompleteRiddle();
    } else if (name.find(kCellStem) != std::string::npos && focused != m_SelectedSlot) {
      SetNormalLook();
      m_SelectedSlot = focused;
      SetSelectedLook();
    }
  }
  // The base gets the click in every case, also after the puzzle has handled it or is solved.
  return CRoomBase::ClickAtFocusedItem();
}

std::int32_t CDecodingRiddle::Update(float dt, bool passive) {
  if (m_SelectedSlot) {
    m_BlinkTimer += dt;
    if (m_BlinkTimer >= kBlinkSeconds) {
      // The current text colour serves as the blink's phase, so no separate flag is kept: normal
      // text turns to the blink look, any other colour to the normal look.
      const bool black = GetItemTextColor(*m_SelectedSlot) == kNormalLook.text;
      const Look look = black ? kBlinkLook : kNormalLook;
      SetItemTextColor(*m_SelectedSlot, look.text);
      m_SelectedSlot->SetColor(look.item, false);
      m_BlinkTimer = 0.f;
    }
  }
  return CRoomBase::Update(dt, passive);
}

void CDecodingRiddle::OnKeyboard(float) {
  // Each press counts, in the order typed; without a selected cell none does anything.
  for (const TypedKey& typed : GetTypedKeys()) {
    // Backspace clears the cell and moves to the one before it; Delete clears it and stays.
    if (typed.scanCode == kBackspaceKey)
      ClearAndStepBack();
    else if (typed.scanCode == kDeleteKey)
      ClearSelectedSlot();
  }
}

// ---- the answer ----

std::vector<CSpyItem*> CDecodingRiddle::CollectKeyLetters() const {
  std::vector<CSpyItem*> keys;
  if (m_WhatSymbol <= 0)
    return keys;
  std::int32_t counted = 0;
  for (std::size_t i = 1; CSpyItem* letter = GetLetter(i); ++i) {
    if (!IsLetterSymbol(letter))
      continue;
    // With m_WhatSymbol at 3 the 3rd, 6th and 9th letters are collected. Signs that are not
    // letters are passed over without being counted.
    if (++counted == m_WhatSymbol) {
      keys.push_back(letter);
      counted = 0;
    }
  }
  return keys;
}

bool CDecodingRiddle::IsSolved() const {
  const std::vector<CSpyItem*> keys = CollectKeyLetters();
  // A room without key letters, as when m_WhatSymbol is 0, never counts as solved.
  if (keys.empty())
    return false;
  for (std::size_t j = 1; j <= m_ArrangedText.size(); ++j) {
    const CSpyItem* cell = GetCell(j);
    // Names are compared, not characters, so the same character from another place in the sentence
    // is wrong. Key letters beyond the number of cells are ignored.
    if (!cell || j > keys.size() || cell->GetUserData() != keys[j - 1]->GetName())
      return false;
  }
  return true;
}

// Fills the cells by playing the clicks itself: each cell is selected in turn, its key letter
// focused and clicked. After a right answer by the player this only puts the same letters back.
// m_Completing keeps the clicks silent and stops them from starting another completion.
void CDecodingRiddle::CompleteRiddle() {
  m_Completing = true;
  CSpyItem* const focused = m_FocusedItem;
  const std::vector<CSpyItem*> keys = CollectKeyLetters();
  std::size_t j = 1;
  for (; j <= m_ArrangedText.size(); ++j) {
    CSpyItem* cell = GetCell(j);
    if (!cell || j > keys.size())
      break;
    m_SelectedSlot = cell;
    m_FocusedItem = keys[j - 1];
    ClickAtFocusedItem();
  }
  // The focus was borrowed for the clicks and goes back to the player's item, also when the loop
  // stopped early.
  m_FocusedItem = focused;
  m_Completing = false;
  // Stopped short: the riddle stays as it is, and playable.
  if (j <= m_ArrangedText.size())
    return;
  // Set only after the loop, because ClickAtFocusedItem ignores letters once the riddle is solved.
  m_Solved = true;
  if (GetItemManager().HasItem(kMarker))
    GetItem(kMarker)->SetVisible(true);
  WithdrawSolve(*this);
}

void CDecodingRiddle::Solve() {
  CRoomBase::Solve();
  CompleteRiddle();
}

void CDecodingRiddle::ShowHint() {
  for (auto& list : m_HintLists)
    list.clear();
  CRoomBase::ShowHint();
  if (m_HintKeys.empty())
    return;
  // A loaded index may lie past the room's hints.
  if (m_HintIndex >= m_HintKeys.size())
    m_HintIndex = 0;
  const std::u16string text = GetRoomText(m_HintKeys[m_HintIndex], "");
  ++m_HintIndex;
  ShowRoomHint(*this, text);
  // Wraps after the last hint, so with three hints the fourth request shows the first again.
  if (m_HintIndex >= m_HintKeys.size())
    m_HintIndex = 0;
}

// ---- the record ----

void CDecodingRiddle::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  // LoadSelf reads these three values in the same order, after the base's part.
  payload.writeFloat(m_BlinkTimer);
  payload.writeByte(m_HintIndex);
  payload.writeString(m_SelectedSlot ? m_SelectedSlot->GetName() : std::string());
}

void CDecodingRiddle::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  const float blinkTimer = payload.readFloat();
  const std::uint8_t hintIndex = payload.readByte();
  const std::string selected = payload.readString();
  // The values are held in locals until all are read, so a broken record changes none of these
  // fields. A NaN timer would never reach the blink limit and the cell would stop blinking.
  if (payload.failed() || !std::isfinite(blinkTimer)) {
    payload.fail();
    return;
  }
  m_BlinkTimer = blinkTimer;
  m_HintIndex = hintIndex;
  // The name has to begin with the cell stem and belong to an existing item; any other leaves no
  // cell selected, and letter clicks do nothing until a cell is clicked.
  const bool isCell = selected.rfind(kCellStem, 0) == 0 && GetItemManager().HasItem(selected);
  m_SelectedSlot = isCell ? GetItemManager().GetItem(selected) : nullptr;
}
