/*
 * Drives the ToolTip balloon on top of the base class: it finds the widgets, lays out the button
 * row under the text, and turns clicks into a fade-out or a change of the profile's tips option.
 * Init comes first, as it keeps the widgets and the box's starting position that the layout needs.
 * The per-tip counters live in m_Tips, where ResetCounts and EndInvestigation renew them and the
 * save methods walk them in map order.
 */
#include "game/SpyGame/CTipManager.h"

#include "game/Profile.h"
#include "gui/Checkbox.h"
#include "gui/Server.h"
#include "kernel/a_log.h"

#include <algorithm>

namespace {

// A null parent is logged and passed on as null, so lookups can be chained: without ToolTip all
// five names are logged.
GUI::Widget* findUnder(const GUI::Widget* parent, const char* name) {
  GUI::Widget* widget = parent ? parent->FindChild(name, true) : nullptr;
  if (!widget)
    a_log("CTipManager::Init(). Widget '%s' not found", name);
  return widget;
}

GUI::Widget* checkMark(GUI::Widget* box) {
  return box ? box->FindChild(std::string(box->GetName()) + GUI::Checkbox::kCheckSuffix, true) : nullptr;
}

} // namespace

CTipManager::CTipManager() : SaveLoadEntity(kSaveKey) {}

CTipManager::~CTipManager() = default;

void CTipManager::Init(const std::string& path) {
  const GUI::Server* gui = dynamic_cast<GUI::Server*>(GUI::WidgetHost::Get());
  m_Window = findUnder(gui ? gui->GetRoot() : nullptr, "ToolTip");
  m_Balloon = findUnder(m_Window, "balloon");
  m_Text = findUnder(m_Balloon, "text");
  m_Close = findUnder(m_Window, "close");
  m_DontShow = findUnder(m_Window, "dont_show");
  // Kept before PlaceButtons moves the box, because each later layout is worked out from this
  // first position.
  m_BoxTop = m_DontShow ? m_DontShow->GetRect().y : 0;
  for (GUI::Widget* widget : {m_Window, m_Balloon, m_Close})
    m_Events.SubscribeCall(widget, GUI::Widget::EventClick,
                           [this](const GUI::EventArgs& args) { return OnClose(args); });
  m_Events.SubscribeCall(m_DontShow, GUI::Widget::EventClick,
                         [this](const GUI::EventArgs& args) { return OnDontShow(args); });
  Load(path);
}

// With the box 20 high and first placed at 10, the buttons add 20 + 10 = 30, and a balloon without
// them adds 10 / 2 = 5.
std::int32_t CTipManager::ExtraHeight(bool withButtons) const {
  return withButtons ? (m_DontShow ? m_DontShow->GetHeight() : 0) + m_BoxTop : m_BoxTop / 2;
}

void CTipManager::PlaceButtons(std::int32_t textTop, std::int32_t h, bool withButtons) {
  const std::int32_t boxTop = textTop + m_BoxTop + h;
  if (m_DontShow) {
    m_DontShow->SetPosition(m_DontShow->GetRect().x, boxTop);
    m_DontShow->SetVisible(withButtons);
    if (GUI::Widget* mark = checkMark(m_DontShow))
      mark->SetVisible(false);
  }
  if (m_Close) {
    m_Close->SetPosition(m_Close->GetRect().x, boxTop);
    m_Close->SetVisible(withButtons);
  }
}

void CTipManager::ShowUserTip(const std::u16string& text, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t quarter, std::int32_t textFormatting) {
  TipRecord& user = m_Tips[kUserTip];
  user.name = kUserTip;
  user.quarter = quarter;
  // Apart from -1, a value below 1 becomes 1, so 0 or -5 gives a width of 1.
  user.width = width == -1 ? m_Width0 : std::max(width, 1);
  user.textFormatting = textFormatting;
  ShowBalloon(user, x, y, false, text);
}

bool CTipManager::OnClose(const GUI::EventArgs& args) {
  if (!m_ShownTip)
    return true;
  const auto* clicked = dynamic_cast<const GUI::WidgetEventArgs*>(&args);
  const bool onClose = clicked && m_Close && clicked->widget == m_Close;
  if (onClose && m_FadeTimer > 0.f) {
    StartFadeOut();
    return true;
  }
  const bool closeShown = m_Close && m_Close->IsVisible(true);
  // With a FadeTime of 0.5 and a CloseAnywhereTime of 2, a click on the balloon counts from 2.5
  // while the close button shows, and from 0.5 without it.
  if (m_FadeTimer >= m_FadeTime + (closeShown ? m_CloseAnywhereTime : 0.f))
    StartFadeOut();
  return true;
}

void CTipManager::ShowTipsOption() {
  const bool off = !currentProfile().showTips;
  if (auto* box = dynamic_cast<GUI::Checkbox*>(m_DontShow))
    box->SetChecked(off);
  if (GUI::Widget* mark = checkMark(m_DontShow))
    mark->SetVisible(off);
}

bool CTipManager::OnDontShow(const GUI::EventArgs&) {
  if (m_FadeTimer > 0.f)
    currentProfile().showTips = !currentProfile().showTips;
  // The box turned itself on the click; it shows the option whether or not that counted.
  ShowTipsOption();
  return true;
}

void CTipManager::ResetCounts(bool newGame) {
  for (auto& [name, record] : m_Tips) {
    record.remaining = record.timesPerLevel;
    if (newGame) {
      record.levelsLeft = record.levelsCount;
      record.enabled = true;
    }
  }
}

void CTipManager::EndInvestigation() {
  HideTip();
  // A remaining count that differs from timesPerLevel marks a tip as used. With 3 per level, 2
  // remaining and 4 levels left, the tip goes back to 3 remaining and down to 3 levels; an unused
  // tip is unchanged.
  for (auto& [name, record] : m_Tips)
    if (record.remaining != record.timesPerLevel) {
      record.remaining = record.timesPerLevel;
      --record.levelsLeft;
    }
}

void CTipManager::SaveSelf(SaveLoadSystem&, SaveWriter& payload) {
  payload.writeInt32(static_cast<std::int32_t>(m_Tips.size()));
  for (const auto& [name, record] : m_Tips) {
    payload.writeBool(record.enabled);
    payload.writeInt32(record.remaining);
    payload.writeInt32(record.levelsLeft);
  }
}

// The records carry no names: they go to the tips in name order, as many as both have.
void CTipManager::LoadSelf(SaveLoadSystem&, SaveReader& payload) {
  const std::int32_t count = payload.readCount(kRecordBytes);
  if (payload.failed()) {
    a_log("CTipManager::LoadSelf(). Damaged record, the tips keep their counters");
    return;
  }
  std::int32_t index = 0;
  // With 12 saved records and 10 tips the last 2 records stay unread; with 8 records the last 2
  // tips keep their values.
  for (auto tip = m_Tips.begin(); tip != m_Tips.end() && index < count; ++tip, ++index) {
    tip->second.enabled = payload.readBool();
    tip->second.remaining = payload.readInt32();
    tip->second.levelsLeft = payload.readInt32();
  }
}
