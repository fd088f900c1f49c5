/*
 * Shows one tip at a time in a balloon that fades in, holds and fades out. Load gathers styles,
 * sound, geometry and the tips file into m_Tips; TryShowTip checks and spends a tip's counter,
 * ShowBalloon lays out and places the balloon, and Update runs the rest of its life. m_ShownTip
 * points into m_Tips and marks that a tip is up. m_FadeTimer holds the phase in its sign: from
 * zero up it counts fade-in and hold, below zero the fade-out. The derived manager must set the
 * widget pointers before Load, since the geometry is read through them.
 */
#include "game/SpyGame/CTipManagerBase.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/Profile.h"
#include "gfx/aGraphServer.h"
#include "gui/Server.h"
#include "gui/StaticText.h"
#include "gui/Window.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"
#include "util/a_checked.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A balloon wider than this is taken at this width.
constexpr std::int32_t kWidestBalloon = 4096;

// A time of the file's [General]; what is no time at all (or negative) is none, logged.
float readSeconds(const aOptionsFile& file, const char* key) {
  const std::string source = file.getName() + " [General]";
  const float seconds = a_dataFloat(file.getSectionValue("General", key), 0.f, source, key);
  return a_clampedFloat(seconds, 0.f, DataRange::kSeconds.maximum, 0.f, source, key);
}

} // namespace

TipRecord* CTipManagerBase::FindTip(const std::string& name) {
  auto found = m_Tips.find(name);
  if (found == m_Tips.end()) {
    a_log("CTipManager::FindTip - tip '%s' not defined", name.c_str());
    return nullptr;
  }
  return &found->second;
}

void CTipManagerBase::Load(const std::string& path) {
  GUI::Server* gui = dynamic_cast<GUI::Server*>(GUI::WidgetHost::Get());
  for (std::size_t corner = 0; corner < m_Styles.size(); ++corner)
    m_Styles[corner] = gui ? gui->GetStyle(a_format("tip_style%u", static_cast<unsigned>(corner))) : nullptr;
  if (CResManager* resources = aSingleton<CResManager>::getSingleton())
    m_Sound = resources->GetSoundManager().GetSound("show_tip", "");
  if (m_Balloon) {
    // The balloon's starting position serves as an offset, not as a place on the screen:
    // ShowBalloon uses x as the distance from the balloon's side edge to the anchor, and y as
    // extra height on the side that faces the anchor.
    m_X0 = m_Balloon->GetRect().x;
    m_Y0 = m_Balloon->GetRect().y;
    m_Width0 = m_Balloon->GetWidth();
    m_Height0 = m_Balloon->GetHeight();
  }
  m_TextTop = m_Text ? m_Text->GetRect().y : 0;
  if (m_Window)
    m_Window->SetVisible(false);

  aOptionsFile file(path);
  m_FadeTime = readSeconds(file, "FadeTime");
  m_CloseAnywhereTime = readSeconds(file, "CloseAnywhereTime");
  // The first section holds the times, so the loop starts at the section after it.
  file.firstSection();
  for (file.nextSection(); !file.isSectionEnd(); file.nextSection()) {
    const std::string name = file.getSectionName();
    // A section name met twice reuses the same record: a missing Quarter or count keeps the
    // earlier value, while X, Y and Width fall back to their defaults.
    TipRecord& record = m_Tips[name];
    record.name = name;
    record.quarter = file.getInt("Quarter", record.quarter);
    if (record.quarter < -1 || record.quarter > 3)
      record.quarter = -1; // a corner the balloon has no style for: chosen from the anchor
    record.timesPerLevel = file.getInt("TimesPerLevel", record.timesPerLevel);
    record.levelsCount = file.getInt("LevelsCount", record.levelsCount);
    record.x = file.getInt("X", 0);
    record.y = file.getInt("Y", 0);
    record.width = std::clamp(file.getInt("Width", m_Width0), 1, kWidestBalloon);
  }
  // Free texts need a record even when the file has no such section; its width of 0 then becomes
  // the balloon's own.
  TipRecord& user = m_Tips[kUserTip];
  user.name = kUserTip;
  user.width = user.width > 0 ? user.width : m_Width0;
  // Until a game starts, every tip may show as in a new game.
  for (auto& [name, record] : m_Tips) {
    record.remaining = record.timesPerLevel;
    record.levelsLeft = record.levelsCount;
    record.enabled = true;
  }
}

bool CTipManagerBase::TryShowTip(const std::string& name, std::int32_t x, std::int32_t y, const std::u16string& text) {
  TipRecord* record = FindTip(name);
  if (!record || record->levelsLeft == 0 || record->remaining == 0)
    return false;
  // Counters of -1 pass the zero tests above; counting down from there gives -2, -3 and so on,
  // away from the zero that would block the tip.
  --record->remaining;
  if (!record->enabled || !currentProfile().showTips)
    return false;
  ShowBalloon(*record, x, y, true, text);
  return true;
}

std::int32_t CTipManagerBase::ChooseCorner(const TipRecord& record, std::int32_t x, std::int32_t y) {
  if (record.quarter >= 0 && record.quarter <= 3)
    return record.quarter;
  // The two bits add up to the corner: an anchor at 600, 100 gives 1, and 600, 500 gives 3. On the
  // borders, x 512 is already right while y 384 is still upper.
  return (x >= kRightHalfX ? 1 : 0) | (y > kLowerHalfY ? 2 : 0);
}

void CTipManagerBase::ShowBalloon(TipRecord& record, std::int32_t x, std::int32_t y, bool withButtons,
                                  const std::u16string& text) {
  if (!m_Window || !m_Balloon)
    return;
  m_ShownTip = &record;
  const std::int32_t corner = ChooseCorner(record, x, y);
  const std::int32_t width = record.width;
  m_Balloon->SetWidth(width);

  std::int32_t h = 0;
  if (m_Text) {
    if (auto* laidOut = dynamic_cast<GUI::StaticText*>(m_Text))
      laidOut->SetHorzFormatting(record.textFormatting);
    // m_TextTop is the margin at the sides as well as above and below. The text is laid out at its
    // final width in a very tall box first, because its height is known only after wrapping; then
    // the box shrinks to it.
    m_Text->SetSize(std::max(width - 2 * m_TextTop, 1), 10000);
    std::u16string shown = text;
    if (shown.empty())
      if (const CResManager* resources = aSingleton<CResManager>::getSingleton())
        shown = resources->GetText(kTextPrefix + record.name, "");
    m_Text->SetText(shown);
    auto* laidOut = dynamic_cast<GUI::StaticText*>(m_Text);
    h = laidOut ? static_cast<std::int32_t>(std::lround(laidOut->GetTextHeight())) : 0;
    m_Text->SetHeight(h);
  }
  // With a text of 40, a margin of 10, m_Y0 of 20 and no extra, the height is 40 + 20 + 20 = 80,
  // unless the starting height is greater.
  const std::int32_t height = std::max(h + 2 * m_TextTop + m_Y0 + ExtraHeight(withButtons), m_Height0);
  m_Balloon->SetHeight(height);
  if (auto* balloon = dynamic_cast<GUI::Window*>(m_Balloon))
    balloon->SetStyles(m_Styles[static_cast<std::size_t>(corner)], nullptr, nullptr);

  const std::int32_t anchorX = x == -1 ? record.x : x;
  const std::int32_t anchorY = y == -1 ? record.y : y;
  // The anchor lies m_X0 inside the balloon's near side edge. With anchor 600, m_X0 30 and width
  // 200, a balloon to the left starts at 430 and ends at 630; one to the right starts at 570.
  const std::int32_t left = (corner & 1) ? anchorX + m_X0 - width : anchorX - m_X0;
  const std::int32_t top = (corner & 2) ? anchorY - height : anchorY;
  // A balloon below its anchor has the m_Y0 strip on top, so the text moves down by it; above the
  // anchor the strip is at the bottom.
  const std::int32_t textTop = (corner & 2) ? m_TextTop : m_TextTop + m_Y0;
  if (m_Text)
    m_Text->SetPosition(m_Text->GetRect().x, textTop);
  PlaceButtons(textTop, h, withButtons);

  m_Balloon->SetAlpha(0.f);
  m_Balloon->SetPosition(left, top);
  // The tip's life in the log, for whoever follows the game from it: shown, closing on any
  // click once it has stood long enough, hidden.
  a_log("Tip '%s' shown", record.name.c_str());
  m_Window->SetVisible(true);
  m_Window->BringToFront();
  if (m_Sound)
    m_Sound->Play(false, false);
  m_FadeTimer = 0.f;
}

void CTipManagerBase::HideTip() {
  if (!m_ShownTip)
    return;
  a_log("Tip '%s' hidden", m_ShownTip->name.c_str());
  if (m_Window)
    m_Window->SetVisible(false);
  m_ShownTip = nullptr;
}

void CTipManagerBase::StartFadeOut() {
  // The fade-out starts from the opacity reached so far: with a fade time of 1, a timer of 0.25
  // becomes -0.25 and the balloon stays at a quarter, while a timer of 3 becomes -1, fully opaque.
  m_FadeTimer = m_FadeTimer < m_FadeTime ? -m_FadeTimer : -m_FadeTime;
  // Nothing left to fade (no fade time, or not yet begun): the balloon goes at once, where a
  // timer of zero would leave it fading in again.
  if (!(m_FadeTimer < 0.f))
    HideTip();
}

void CTipManagerBase::Update(float dt) {
  if (!m_ShownTip)
    return;
  if (m_FadeTimer < 0.f) {
    m_FadeTimer += dt;
    if (m_FadeTimer >= 0.f)
      HideTip();
    else if (m_Balloon)
      m_Balloon->SetAlpha(-m_FadeTimer / m_FadeTime);
    return;
  }
  // CloseOnInput may have hidden the tip or begun its fade-out, so nothing below may touch the
  // timer or m_ShownTip after it returns true.
  if (CloseOnInput())
    return;
  // The comparison also guards the division: the timer is not negative here, so a fade time of
  // zero goes straight to full opacity.
  if (m_Balloon)
    m_Balloon->SetAlpha(m_FadeTimer < m_FadeTime ? m_FadeTimer / m_FadeTime : 1.f);
  // The timer stops once it reaches the sum, so the log line comes once per showing. With times
  // 0.5 and 2 that is at 2.5 seconds.
  if (m_FadeTimer < m_FadeTime + m_CloseAnywhereTime) {
    m_FadeTimer += dt;
    if (m_FadeTimer >= m_FadeTime + m_CloseAnywhereTime)
      a_log("Tip '%s' closes on a click", m_ShownTip->name.c_str());
  }
}
