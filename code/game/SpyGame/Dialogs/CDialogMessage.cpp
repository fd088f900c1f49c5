/*
 * Shows a message that slides up from the bottom edge of the screen, stays, and slides back when
 * its time is up or goes at once on a click. ShowMessage and ShowTimedMessage set the text and
 * call Show, which picks a place through ChooseHome and starts the slide; Update then moves the
 * window and counts the time. m_SlideValue runs from 0 (off the screen) to 1 (at home) and sets
 * both position and opacity. Suspend hides the message and freezes its time and slide until Resume
 * or another Show or Hide.
 */
#include "game/SpyGame/Dialogs/CDialogMessage.h"

#include "game/CResManager.h"
#include "gfx/aGraphServer.h"
#include "gui/Widget.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"

#include <algorithm>
#include <cmath>

namespace {

int screenHeight() {
  const aGraphServer* graphics = aGraphServer::getInstance();
  return graphics ? graphics->getGameHeight() : 768;
}

// Maps NaN and infinities to 0 and limits the rest: 1.7 gives 1, -0.2 gives 0.
float unitValue(float value) { return std::isfinite(value) ? std::fmin(std::fmax(value, 0.f), 1.f) : 0.f; }

} // namespace

CDialogMessage::CDialogMessage() : SaveLoadEntity(kSaveKey) {}

CDialogMessage::~CDialogMessage() = default;

void CDialogMessage::Create() {
  if (m_State != kNotCreated)
    return;
  FindWindow("Message");
  m_Text = FindInWindow("text");
  if (m_Window) {
    // The scripted place is kept apart from the home, because ChooseHome starts from it each time
    // and may move the home elsewhere.
    m_HomeX = m_ScriptedX = m_Window->GetRect().x;
    m_HomeY = m_ScriptedY = m_Window->GetRect().y;
    m_InitialAlpha = m_Window->GetAlpha(true);
    if (GUI::Widget* close = m_Window->FindChild("Close", true))
      close->SetVisible(false);
  }
  m_ScreenHeight = screenHeight();
  Subscribe(m_Window, GUI::Widget::EventClick, &CDialogMessage::OnClick);
  if (CResManager* resources = aSingleton<CResManager>::getSingleton())
    m_Sound = resources->GetSoundManager().GetSound("message_appear", "");
  CDialogBase::Create();
}

bool CDialogMessage::OnClick(const GUI::EventArgs&) {
  // A message hidden but rising would still hold the clicks of the place it rises through.
  Close();
  return true;
}

void CDialogMessage::Close() {
  // IsShown counts a slide-in as shown, so without this reset a closed message would still be
  // shown and Update would go on raising it.
  m_SlideState = kStill;
  Hide();
}

void CDialogMessage::Hide() {
  // A message hidden for good must not come back with a later Resume.
  m_Suspended = false;
  CDialogBase::Hide();
}

void CDialogMessage::Suspend() {
  if (!IsShown())
    return;
  // The base Hide is called directly, as this class's own would clear the suspension.
  CDialogBase::Hide();
  m_Suspended = true;
}

void CDialogMessage::Resume() {
  if (!m_Suspended)
    return;
  m_Suspended = false;
  // Windows that came up meanwhile (a tip) stay in front of it.
  ShowInPlace();
}

void CDialogMessage::CutRemainingTime(float seconds) {
  // The time can only get shorter: 9 seconds cut to 2 become 2, but 1 second stays 1.
  if (m_RemainingTime > seconds) {
    m_RemainingTime = seconds;
    m_Cut = true;
  }
}

void CDialogMessage::ShowText(const std::string& textKey, const std::string& textSection) {
  m_TextKey = textKey;
  m_Cut = false;
  if (m_Text)
    m_Text->SetText(GetLocalizedText(textKey, textSection));
}

void CDialogMessage::ShowMessage(const std::string& textKey, const std::string& textSection) {
  if (IsShown() && textKey == m_TextKey)
    return;
  ShowText(textKey, textSection);
  Show();
}

void CDialogMessage::ShowTimedMessage(const std::string& textKey, const std::string& textSection, float seconds) {
  // The same text already on the screen just gets the new time, without a second slide or sound.
  const bool sameShown = IsShown() && textKey == m_TextKey;
  if (!sameShown)
    ShowText(textKey, textSection);
  m_RemainingTime = seconds;
  m_Timed = true;
  m_Cut = false;
  if (!sameShown)
    Show();
}

void CDialogMessage::SetPlacement(const aRect& area, OccupiedAreas occupied) {
  m_Area = area;
  m_Occupied = std::move(occupied);
}

// Looks for the place that covers the least of the occupied areas. It climbs from the scripted y
// in steps of kRiseStepPx and tries three x positions in each row: scripted, left edge and right
// edge of the area. The first place that covers nothing ends the search. If no place fits the
// area, the scripted one stays.
void CDialogMessage::ChooseHome() {
  m_HomeX = m_ScriptedX;
  m_HomeY = m_ScriptedY;
  if (!m_Window || !m_Occupied)
    return;
  const std::vector<aRect> occupied = m_Occupied();
  const int width = m_Window->GetWidth();
  const int height = m_Window->GetHeight();
  const int xs[] = {m_ScriptedX, m_Area.x, m_Area.right() - width};
  long long leastCovered = -1;
  for (int y = m_ScriptedY; y >= m_Area.y; y -= kRiseStepPx) {
    for (const int x : xs) {
      if (x < m_Area.x || x + width > m_Area.right())
        continue;
      const aRect place(x, y, width, height);
      long long covered = 0;
      for (const aRect& area : occupied) {
        const aRect common = place.intersection(area);
        // The overlaps are summed in pixels: one of 50 by 20 adds 1000. The cast comes before the
        // product so that it is computed in the wider type.
        covered += static_cast<long long>(common.width) * common.height;
      }
      // Less than, not equal: on a tie the earlier place wins, which is the lower row and, within
      // a row, the scripted x. The -1 marks that no place has been taken yet.
      if (leastCovered < 0 || covered < leastCovered) {
        leastCovered = covered;
        m_HomeX = x;
        m_HomeY = y;
      }
      if (covered == 0)
        return;
    }
  }
}

void CDialogMessage::PlaceAgain() {
  if (!m_Window || !IsShown())
    return;
  ChooseHome();
  // A slide under way goes on toward the new place; a message at rest stands there at once.
  m_Window->SetPosition(m_HomeX, m_SlideState == kStill ? m_HomeY : m_Window->GetRect().y);
}

void CDialogMessage::Show() {
  if (m_State == kNotCreated)
    return;
  m_Suspended = false;
  ChooseHome();
  // The top edge starts at the screen's height, so the window begins just below the visible part.
  if (m_Window)
    m_Window->SetPosition(m_HomeX, m_ScreenHeight);
  m_SlideState = kSlidingIn;
  m_SlideValue = 0.f;
  if (m_Sound)
    m_Sound->Play(false, false);
  CDialogBase::Show();
}

bool CDialogMessage::IsShown() const {
  // A message that is sliding in counts as shown even if the base class says otherwise; a
  // suspended one does not count.
  return !m_Suspended && (CDialogBase::IsShown() || m_SlideState == kSlidingIn);
}

void CDialogMessage::SetPersonage(const std::string& name) {
  m_Personage = name;
  const aImage* icon = nullptr;
  if (CResManager* resources = aSingleton<CResManager>::getSingleton()) {
    aImageManager& images = resources->GetImageManager();
    // The icon is asked for only if it exists; otherwise null is passed on and the last
    // personage's icon does not stay.
    if (images.HasImage(name + "_icon", ""))
      icon = images.GetImage(name + "_icon", "");
  }
  SetWidgetImage(m_Window ? m_Window->FindChild("PersIcon", true) : nullptr, icon);
}

void CDialogMessage::PlaceWindow() {
  if (!m_Window)
    return;
  m_Window->SetAlpha(m_SlideValue);
  // Screen height 768, home 600 and value 0.5 give 768 - 168 * 0.5 = 684; value 1 gives 600.
  const float y = static_cast<float>(m_ScreenHeight) - static_cast<float>(m_ScreenHeight - m_HomeY) * m_SlideValue;
  m_Window->SetPosition(m_Window->GetRect().x, static_cast<int>(y));
}

void CDialogMessage::Update(float dt) {
  if (m_Suspended)
    return;
  if (IsShown() && m_Timed) {
    m_RemainingTime -= dt;
    if (m_RemainingTime <= 0.f) {
      m_Timed = false;
      if (IsShown() && m_SlideState == kStill) {
        m_SlideState = kSlidingOut;
        m_SlideValue = 1.f;
      }
    }
  }
  if (m_SlideState == kSlidingIn) {
    m_SlideValue += dt * kSlideSpeed;
    if (m_SlideValue >= 1.f) {
      // A long frame can overshoot; without the limit the window would rise past its home.
      m_SlideValue = 1.f;
      m_SlideState = kStill;
    }
    PlaceWindow();
  } else if (m_SlideState == kSlidingOut) {
    m_SlideValue -= dt * kSlideSpeed;
    if (m_SlideValue <= 0.f) {
      m_SlideValue = 0.f;
      m_SlideState = kStill;
      // The dialog is hidden only at the end of the slide, so it stays visible on its way down;
      // PlaceWindow below then leaves it transparent at the bottom edge.
      CDialogBase::Hide();
    }
    PlaceWindow();
  }
}

// LoadSelf reads these fields in the same order and with the same types, so both must change
// together. The text itself is written besides its key, and loading uses that text without looking
// up the key.
void CDialogMessage::SaveSelf(SaveLoadSystem&, SaveWriter& payload) {
  payload.writeInt32(m_State);
  payload.writeFloat(m_RemainingTime);
  payload.writeBool(m_Timed);
  payload.writeFloat(m_SlideValue);
  payload.writeInt32(m_SlideState);
  const std::u16string text = m_Text ? m_Text->GetText() : std::u16string();
  payload.writeWString(text);
  payload.writeString(m_TextKey);
  payload.writeString(m_Personage);
  payload.writeInt32(m_Text ? m_Text->GetRect().x : 0);
  payload.writeInt32(m_Text ? m_Text->GetRect().y : 0);
}

void CDialogMessage::LoadSelf(SaveLoadSystem&, SaveReader& payload) {
  // Everything is read into locals first, so that a damaged record changes nothing.
  const std::int32_t state = payload.readInt32();
  const float remaining = payload.readFloat();
  const bool timed = payload.readBool();
  const float slideValue = payload.readFloat();
  const std::int32_t slideState = payload.readInt32();
  const std::u16string text = payload.readWString();
  const std::string key = payload.readString();
  const std::string personage = payload.readString();
  const std::int32_t textX = payload.readInt32();
  const std::int32_t textY = payload.readInt32();
  if (payload.failed()) {
    a_log("CDialogMessage::LoadSelf(). Damaged record, the message keeps its state");
    return;
  }
  // A NaN would fail the test for time being up in Update, and a timed message would never end.
  m_RemainingTime = std::isfinite(remaining) ? remaining : 0.f;
  m_Timed = timed;
  m_SlideValue = unitValue(slideValue);
  m_SlideState = slideState >= kStill && slideState <= kSlidingOut ? slideState : kStill;
  if (m_Text) {
    m_Text->SetText(text);
    m_Text->SetPosition(std::clamp(textX, -32768, 32767), std::clamp(textY, -32768, 32767));
  }
  m_TextKey = key;
  SetPersonage(personage);
  // A message saved as shown slides in again from the bottom edge; its remaining time is kept, as
  // Show does not touch it.
  if (state == kShown)
    Show();
  else
    Hide();
}
