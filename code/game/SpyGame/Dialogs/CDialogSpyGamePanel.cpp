/*
 * Runs the in-game side panel. Create looks up the widgets and binds their events, the setters and
 * Update change widget state, and the end-of-render handlers draw what lies over the widgets. A
 * click leaves its result in m_State until the window's next end of render resets it, so readers
 * must poll in between. Task lists are borrowed pointers: call SetPersonage first, then
 * SetPersonageTaskList, then SetTaskList, since each lays out what the one before it chose.
 * SaveSelf and LoadSelf share one fixed field order.
 */
#include "game/SpyGame/Dialogs/CDialogSpyGamePanel.h"

#include "game/CResManager.h"
#include "game/SpyGame/CInventory.h"
#include "gfx/aGDI.h"
#include "gfx/aParticleSystem.h"
#include "gui/FontPainter.h"
#include "gui/Server.h"
#include "gui/StaticText.h"
#include "gui/Widget.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/a_log.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>

namespace {

const std::u16string kBullet = u"- ";
// Glyph positions on whole pixels, as the bullet and the notepad texts are drawn.
constexpr std::uint32_t kWholePixels = GUI::StaticText::kSnapToPixels;
constexpr std::uint32_t kStrikeColor = 0xFF000000;
// The image of a pulsing button holds five glyphs stacked; the last is the glow.
constexpr int kPulseGlyphs = 5;

CResManager* Resources() { return aSingleton<CResManager>::getSingleton(); }

// The text of the key, or empty when the table lacks it.
std::u16string RawText(const std::string& key, const std::string& section) {
  const CResManager* resources = Resources();
  return resources ? resources->GetText(key, section) : std::u16string();
}

// The localized format with the score put in for its one integer conversion ("%d", "%i" or
// "%u" with flags and a width). The text comes from outside: any other conversion, or a
// second one, would read arguments that were never passed, so such a format shows the bare
// number instead (false).
bool FormatScore(const std::u16string& format, int score, std::u16string& out) {
  // Copies plain characters, turns "%%" into "%" and formats the one conversion through a spec
  // rebuilt from checked characters. "Score: %05d" with 42 gives "Score: 00042"; "%s", "%.2d",
  // "%ld" or a lone "%" at the end gives just "42".
  out.clear();
  bool used = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != u'%') {
      out += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == u'%') {
      out += u'%';
      ++i;
      continue;
    }
    std::u16string spec = u"%";
    std::size_t j = i + 1;
    while (j < format.size() && std::u16string_view(u"-+ #0123456789").find(format[j]) != std::u16string_view::npos)
      spec += format[j++];
    // The spec still lacks its conversion letter here, so the limit of 8 leaves room for "%" and
    // seven flag or width characters.
    if (used || j >= format.size() || std::u16string_view(u"diu").find(format[j]) == std::u16string_view::npos ||
        spec.size() > 8) {
      out = a_utf8ToWide(a_intToStr(score));
      return false;
    }
    spec += format[j];
    out += a_formatW(spec.c_str(), score);
    used = true;
    i = j;
  }
  return true;
}

bool VisibleOf(const GUI::Widget* widget) { return widget && widget->IsVisible(false); }
bool EnabledOf(const GUI::Widget* widget) { return widget && widget->IsEnabled(false); }

void SetVisibleIf(GUI::Widget* widget, bool visible) {
  if (widget)
    widget->SetVisible(visible);
}

bool AnyVisible(const CDialogSpyGamePanel::TaskList* list) {
  return list && std::any_of(list->begin(), list->end(), [](const CFindItemsGroup& group) { return group.visible; });
}

} // namespace

CDialogSpyGamePanel::CDialogSpyGamePanel() : SaveLoadEntity("<SpyGameInterface>") {}

CDialogSpyGamePanel::~CDialogSpyGamePanel() = default;

void CDialogSpyGamePanel::LogMissingOnce(const std::string& what) {
  // The set's insert reports true for a new name alone, which keeps lookups repeated during
  // rendering from filling the log.
  if (m_LoggedMissing.insert(what).second)
    a_log("CDialogSpyGamePanel: %s not found", what.c_str());
}

GUI::Widget* CDialogSpyGamePanel::Find(GUI::Widget* parent, const char* name) {
  GUI::Widget* widget = parent ? parent->FindChild(name, true) : nullptr;
  if (!widget)
    LogMissingOnce(std::string("widget \"") + name + "\"");
  return widget;
}

// Parents are looked up before their children, and the widgets before the calls at the end that
// write to them. The hints flag is set to allowed first, yet "Hints" still ends up disabled,
// because SetHintsCount(0) finds no hints left.
void CDialogSpyGamePanel::Create() {
  if (m_State != kNotCreated)
    return;
  GUI::Server* gui = GetGui();
  m_Window = Find(gui ? gui->GetRoot() : nullptr, "SpyGameInterface");
  Widgets& w = m_Widgets;
  w.gamePanel = Find(m_Window, "GamePanel");
  w.blockWidget = Find(m_Window, "BlockWidget");
  if (m_Window) {
    m_Window->SetNotifyRender(true);
    Subscribe(m_Window, GUI::Widget::EventEndRender, &CDialogSpyGamePanel::OnWindowEndRender);
  }

  w.continuePanel = Find(m_Window, "ContinueBtnPanel");
  w.continueButton = Find(w.continuePanel, "Continue");
  BindDrawingButton(w.continueButton, kResultBack, &CDialogSpyGamePanel::OnContinueEndRender);
  // Needs the Continue panel and button found just above, since both give the stars their place
  // and size.
  CreateMagicStars();

  w.backPanel = Find(m_Window, "BackBtnPanel");
  w.backButton = Find(w.backPanel, "Back");
  BindDrawingButton(w.backButton, kResultBack, &CDialogSpyGamePanel::OnBackEndRender);

  w.solvePanel = Find(m_Window, "SolveBtnPanel");
  w.solve = Find(w.solvePanel, "Solve");
  BindResult(w.solve, GUI::Widget::EventClick, kResultSolve);

  w.hints = Find(m_Window, "Hints");
  w.hintsCount = Find(w.hints, "HintsCount");
  Subscribe(w.hints, GUI::Widget::EventClick, &CDialogSpyGamePanel::OnHintsClick);

  w.clues = Find(m_Window, "Clues");
  BindDrawingButton(w.clues, kResultClues, &CDialogSpyGamePanel::OnCluesEndRender);

  w.map = Find(m_Window, "Map");
  BindResult(w.map, GUI::Widget::EventClick, kResultMap);
  BindResult(Find(m_Window, "Menu"), GUI::Widget::EventClick, kResultMenu);
  w.arrowLeft = Find(m_Window, "ArrowLeft");
  BindResult(w.arrowLeft, GUI::Widget::EventClick, kResultScrollLeft);
  w.arrowRight = Find(m_Window, "ArrowRight");
  BindResult(w.arrowRight, GUI::Widget::EventClick, kResultScrollRight);

  w.blockInventory = Find(m_Window, "BlockInventory");
  w.fotos = Find(m_Window, "PersonagesFotos");
  w.titles = Find(m_Window, "PersonagesTitles");
  w.notepads = Find(m_Window, "PersonagesNotepads");
  w.levelNumber = Find(m_Window, "LevelNumber");
  w.gameScore = Find(m_Window, "GameScore");

  m_PulsePhase = 0.f;
  m_PersonageTasks = m_RoomTasks = nullptr;
  m_Text = m_Text2 = nullptr;
  m_HintsAllowed = true;
  m_NewEvidence = m_NewCard = false;
  m_Inventory = nullptr;

  m_LineBox = std::make_shared<GUI::StaticText>("ItemTasks");
  m_LineBox->Initialize();
  // Just the height is fixed here; DrawTaskList sets the width, font and position from the notepad
  // widget each time it draws.
  m_LineBox->SetSize(m_LineBox->GetWidth(), kLineBoxHeight);

  CDialogBase::Create();
  SetScore(0);
  SetHintsCount(0);
  SetVisibleIf(w.blockWidget, false);
}

void CDialogSpyGamePanel::BindDrawingButton(GUI::Widget* button, std::int32_t result, EventMember onEndRender) {
  if (!button)
    return;
  button->SetNotifyRender(true);
  BindResult(button, GUI::Widget::EventClick, result);
  Subscribe(button, GUI::Widget::EventEndRender, onEndRender);
}

// Works on a copy of the "MagicStars" resource, so moving and resizing the emitter does not alter
// the shared particle system. Without the resource, the panel or the button there are no stars,
// and the users of m_MagicStars check for null.
void CDialogSpyGamePanel::CreateMagicStars() {
  const GUI::Widget* panel = m_Widgets.continuePanel;
  const GUI::Widget* button = m_Widgets.continueButton;
  CResManager* resources = Resources();
  const aParticleSystem* stars = resources ? resources->FindParticle("MagicStars", "") : nullptr;
  if (!stars || !panel || !button)
    return;
  m_MagicStars = std::make_shared<aParticleSystem>(*stars);
  const aRect area = panel->GetAbsoluteRect();
  const float halfWidth = button->GetWidth() / 2.f;
  const float halfHeight = button->GetHeight() / 2.f;
  // The centre is the panel's corner plus half the button's size, which takes the button to start
  // at that corner.
  m_MagicStars->moveTo(aVector2{area.x + halfWidth, area.y + halfHeight});
  aParticleSystem::Params& params = m_MagicStars->editParams();
  params.emitterSize[0] = halfWidth;
  params.emitterSize[1] = halfHeight;
  // Emission grows with the button's area but never falls below 12 a second: a 400x100 button
  // gives 200 * 50 / 400 = 25, a 200x80 one gives 10 and is raised to 12.
  params.emitPerSec = std::max(12, static_cast<int>(std::lround(halfWidth * halfHeight / 400.f)));
  m_MagicStars->killAll();
  m_MagicStars->fire();
}

void CDialogSpyGamePanel::Update(float dt) {
  // The stars come before the "BlockWidget" check so that they keep moving while the panel is
  // covered; the pulse phase, the hint press and the text visibility all stand still then.
  if (m_MagicStars && VisibleOf(m_Widgets.continueButton) && EnabledOf(m_Widgets.continueButton))
    m_MagicStars->update(dt);
  if (VisibleOf(m_Widgets.blockWidget))
    return;
  m_PulsePhase += dt * kPulseSpeed;
  // The overshoot is dropped, not carried over, so the phase stays in the range [0, 2) that
  // DrawButtonPulse and LoadSelf rely on. At 0.7 a second a full glow takes about 2.9 seconds.
  if (m_PulsePhase >= 2.f)
    m_PulsePhase = 0.f;
  GUI::Widget* hints = m_Widgets.hints;
  const aInputServer* input = g_application ? g_application->getInputServer() : nullptr;
  // The mouse is polled directly because this result belongs to a disabled button, while
  // OnHintsClick serves the enabled one. It overwrites any result a click left in m_State earlier
  // in the frame.
  if (hints && input && !hints->IsEnabled(false)) {
    int x = 0, y = 0;
    input->getMousePos(x, y);
    if (hints->GetRect().contains(x, y) && input->getMouseButtonState(0) == A_KEY_PRESSED)
      m_State = kResultHintDisabled;
  }
  RefreshTextVisibility();
}

void CDialogSpyGamePanel::RefreshTextVisibility() {
  // The personage's title widget follows both lists: one visible group in either keeps it shown.
  // Two unbound or empty lists hide it.
  SetVisibleIf(m_Text, AnyVisible(m_PersonageTasks) || AnyVisible(m_RoomTasks));
}

void CDialogSpyGamePanel::SetHintsCount(int count) {
  m_HintsCount = count;
  // Just zero disables the button; a negative count leaves it enabled. SetHintsAllowed tests the
  // same two conditions, so the calls may come in either order.
  if (m_Widgets.hints)
    m_Widgets.hints->SetEnabled(count != 0 && m_HintsAllowed);
  SetTextNow(m_Widgets.hintsCount, a_utf8ToWide(a_intToStr(count)));
}

void CDialogSpyGamePanel::SetHintsAllowed(bool allowed) {
  m_HintsAllowed = allowed;
  if (m_Widgets.hints)
    m_Widgets.hints->SetEnabled(allowed && m_HintsCount != 0);
}

void CDialogSpyGamePanel::SetScore(int score) {
  m_Score = score;
  if (!m_Widgets.gameScore)
    return;
  const std::u16string format = RawText("game_score", "");
  std::u16string text;
  // A missing "game_score" text leaves the widget empty without a log entry; a text with an
  // unusable format is logged and the bare number is shown.
  if (!format.empty() && !FormatScore(format, score, text))
    a_log("CDialogSpyGamePanel::SetScore(). Text 'game_score' is not a format of one number");
  SetTextNow(m_Widgets.gameScore, text);
}

void CDialogSpyGamePanel::SetInvestigationNumber(int number) {
  SetTextNow(m_Widgets.levelNumber, GetLocalizedText("investigation", "") + u" " + a_utf8ToWide(a_intToStr(number)));
}

// Hides every photo and notepad whose name differs, even when none matches. It does not rebind the
// task lists: m_Text and m_Text2 keep pointing into the earlier notepad until the list setters run
// again.
void CDialogSpyGamePanel::SetPersonage(const std::string& name) {
  struct Group {
    GUI::Widget* parent;
    const char* message;
  };
  const Group groups[] = {
      {m_Widgets.fotos, "CDialogSpyGamePanel::SetPersonage(). Foto for personage '%s' not exist"},
      {m_Widgets.notepads, "CDialogSpyGamePanel::SetPersonage(). Notepad for personage '%s' not exist"},
  };
  bool matched = false;
  for (const Group& group : groups) {
    // Reset for each group, so after the loop the flag speaks for the notepads, the last group.
    // Reordering the groups would let the photo decide whether the personage changes.
    matched = false;
    if (group.parent)
      for (GUI::Widget* child : group.parent->GetChildren()) {
        const bool same = child->GetName() == name;
        child->SetVisible(same);
        matched = matched || same;
      }
    if (!matched)
      a_log(group.message, name.c_str());
  }
  if (matched)
    m_Personage = name;
}

// Compares names without regard to case, unlike SetPersonage, and takes the first notepad that
// fits. The result depends on m_Personage, so the personage must be set before.
GUI::Widget* CDialogSpyGamePanel::FindNotepadText(const char* name) {
  GUI::Widget* notepad = nullptr;
  if (m_Widgets.notepads)
    for (GUI::Widget* child : m_Widgets.notepads->GetChildren())
      if (a_iequals(child->GetName(), m_Personage)) {
        notepad = child;
        break;
      }
  GUI::Widget* text = notepad ? notepad->FindChild(name, false) : nullptr;
  if (!text)
    LogMissingOnce("notepad text \"" + m_Personage + "/" + name + "\"");
  return text;
}

// Adds the notepad container's corner to the widget's own, then the height of the title. With the
// container at (10, 20), the widget at (5, 30) and a title 18 high, the lines start at (15, 68);
// with an empty title they start at (15, 50).
aVector2 CDialogSpyGamePanel::PlaceTaskTitle(GUI::Widget* widget, const std::string& titleKey,
                                             const std::string& textSection) {
  aVector2 point{0.f, 0.f};
  if (!widget)
    return point;
  const aRect origin = m_Widgets.notepads ? m_Widgets.notepads->GetRect() : aRect();
  point.x = static_cast<float>(origin.x + widget->GetRect().x);
  point.y = static_cast<float>(origin.y + widget->GetRect().y);
  if (titleKey.empty()) {
    SetTextNow(widget, std::u16string());
    return point;
  }
  // The title has to be written before its height is read, or the lines would be placed below the
  // previous title.
  SetTextNow(widget, GetLocalizedText(titleKey, textSection));
  if (auto* text = dynamic_cast<GUI::StaticText*>(widget))
    point.y += text->GetTextHeight();
  return point;
}

void CDialogSpyGamePanel::SetPersonageTaskList(const std::string& titleKey, const TaskList* taskList,
                                               const std::string& textSection) {
  m_PersonageTasks = taskList;
  m_PersonageSection = textSection;
  m_Text = FindNotepadText("text");
  m_PersonageTitleKey = titleKey;
  // The start point is stored under the personage's name, where OnWindowEndRender looks it up for
  // the current personage.
  m_ListPositions[m_Personage] = PlaceTaskTitle(m_Text, titleKey, textSection);
  RefreshTextVisibility();
}

void CDialogSpyGamePanel::SetTaskList(const std::string& titleKey, const TaskList* taskList,
                                      const std::string& textSection) {
  m_RoomTasks = taskList;
  m_RoomSection = textSection;
  // Before a personage is shown there is no notepad to write the list in.
  if (m_Personage.empty()) {
    m_Text2 = nullptr;
    return;
  }
  m_Text2 = FindNotepadText("text2");
  PlaceTaskTitle(m_Text2, titleKey, textSection);
  RefreshTextVisibility();
  auto* title2 = dynamic_cast<GUI::StaticText*>(m_Text2);
  if (!m_Text || !title2)
    return;
  // Puts the personage's title 5 pixels under the room's: with "text2" at y 40 and a title 17.6
  // high, "text" moves to 40 + 18 + 5 = 63.
  m_Text->SetPosition(m_Text->GetRect().x,
                      m_Text2->GetRect().y + static_cast<int>(std::lround(title2->GetTextHeight())) + 5);
  // The move made the stored start point stale, so the title is placed again to renew it. With no
  // personage list bound there are no lines to move.
  if (m_PersonageTasks)
    m_ListPositions[m_Personage] = PlaceTaskTitle(m_Text, m_PersonageTitleKey, m_PersonageSection);
}

void CDialogSpyGamePanel::ClearTaskLists() {
  // Both pointers are cleared first so that SetTaskList does not write the old personage title
  // back. The room's list goes before the personage's because it moves "text", and
  // SetPersonageTaskList then records the point at the new place.
  m_PersonageTasks = m_RoomTasks = nullptr;
  if (!m_Personage.empty()) {
    SetTaskList("", nullptr, "");
    SetPersonageTaskList("", nullptr, "");
  }
  m_NewEvidence = m_NewCard = false;
}

void CDialogSpyGamePanel::SetBlockWidgetVisible(bool visible) { SetVisibleIf(m_Widgets.blockWidget, visible); }

bool CDialogSpyGamePanel::IsBlockWidgetVisible() const { return VisibleOf(m_Widgets.blockWidget); }

bool CDialogSpyGamePanel::HitTest(short x, short y) const {
  if (m_Widgets.gamePanel && m_Widgets.gamePanel->GetAbsoluteRect().contains(x, y))
    return true;
  for (const GUI::Widget* control : {m_Widgets.backPanel, m_Widgets.solve, m_Widgets.continuePanel})
    if (VisibleOf(control) && control->GetAbsoluteRect().contains(x, y))
      return true;
  return false;
}

aRect CDialogSpyGamePanel::GetInventoryArea() {
  // A panel not created yet has no strip; only a created panel's script can lack one.
  if (!m_Window)
    return aRect();
  const GUI::Widget* area = Find(m_Window, "InventoryArea");
  return area ? area->GetAbsoluteRect() : aRect();
}

void CDialogSpyGamePanel::SetInventoryArrows(bool left, bool right) {
  SetVisibleIf(m_Widgets.arrowLeft, left);
  SetVisibleIf(m_Widgets.arrowRight, right);
}

aVector2 CDialogSpyGamePanel::GetPersonageListPosition(const std::string& personage) const {
  auto found = m_ListPositions.find(personage);
  return found == m_ListPositions.end() ? aVector2{0.f, 0.f} : found->second;
}

bool CDialogSpyGamePanel::OnHintsClick(const GUI::EventArgs&) {
  // The last hint takes the count from 1 to 0 and disables the button at once. The result is set
  // after the count, so whoever reads it must not lower the count again.
  SetHintsCount(m_HintsCount - 1);
  m_State = kResultHint;
  return true;
}

bool CDialogSpyGamePanel::OnWindowEndRender(const GUI::EventArgs&) {
  // Ends the life of a click's result: one not polled before this render finishes is lost.
  m_State = kShown;
  // A copy of the stored point, since drawing moves it downwards; moving the stored one would make
  // the list slide further down with each frame. A personage without an entry gets one at (0, 0).
  aVector2 point = m_ListPositions[m_Personage];
  if (m_Text) {
    DrawTaskList(m_Text, m_PersonageSection, m_PersonageTasks, point);
    // The same point is passed on, so the room's lines begin where the personage's ended. Neither
    // list is drawn without m_Text.
    if (m_Text2)
      DrawTaskList(m_Text2, m_RoomSection, m_RoomTasks, point);
  }
  if (m_Inventory)
    m_Inventory->Render();
  if (!m_InventoryEnabled && m_Widgets.blockInventory) {
    // The cover is shown just for this one manual render, after the inventory, so that it lies on
    // top of it. Left visible, it would also be drawn with the window's other widgets, beneath the
    // inventory.
    m_Widgets.blockInventory->SetVisible(true);
    m_Widgets.blockInventory->Render();
    m_Widgets.blockInventory->SetVisible(false);
  }
  return true;
}

bool CDialogSpyGamePanel::OnContinueEndRender(const GUI::EventArgs&) {
  if (m_MagicStars)
    m_MagicStars->render();
  return true;
}

// Back keeps its render notification with nothing drawn after it.
bool CDialogSpyGamePanel::OnBackEndRender(const GUI::EventArgs&) { return true; }

bool CDialogSpyGamePanel::OnCluesEndRender(const GUI::EventArgs&) {
  if (m_NewCard)
    DrawButtonPulse(m_Widgets.clues, 0, 0);
  return true;
}

void CDialogSpyGamePanel::DrawButtonPulse(GUI::Widget* widget, int dx, int dy) {
  if (!widget || !widget->IsEnabled(false))
    return;
  const aInputServer* input = g_application ? g_application->getInputServer() : nullptr;
  // Pointing at the button stops the glow, with the mouse shifted back by the same offset the glow
  // is drawn at. While "BlockWidget" is visible the mouse is ignored and the glow holds its level,
  // as Update does not advance the phase.
  if (input && !VisibleOf(m_Widgets.blockWidget)) {
    int x = 0, y = 0;
    input->getMousePos(x, y);
    if (widget->GetRect().contains(x - dx, y - dy))
      return;
  }
  const GUI::Property* property = widget->FindProperty("image");
  const std::string name = property ? widget->Get("image") : std::string();
  CResManager* resources = Resources();
  aImage* image = resources && !name.empty() && resources->GetImageManager().HasImage(name, "")
                     ? resources->GetImageManager().GetImage(name, "")
                     : nullptr;
  if (!image) {
    LogMissingOnce("pulse image of \"" + widget->GetName() + "\"");
    return;
  }
  const int glyphHeight = image->getHeight() / kPulseGlyphs;
  // Selects the last of the stacked glyphs: an image 200 high has glyphs of 40, so the source
  // starts at y 160.
  const aRect source(0, static_cast<std::int16_t>(glyphHeight * (kPulseGlyphs - 1)),
                     static_cast<std::int16_t>(image->getWidth()), static_cast<std::int16_t>(glyphHeight));
  // Folds the phase into a rise and a fall: 0.5 and 1.5 both give level 0.5 and alpha 127, and 1
  // gives the full 255. The alpha goes in the top byte over white, so the image keeps its own
  // colours.
  const float level = m_PulsePhase < 1.f ? m_PulsePhase : 2.f - m_PulsePhase;
  const std::uint32_t alpha = static_cast<std::uint32_t>(std::clamp(static_cast<int>(level * 255.f), 0, 255));
  image->drawPartAt(static_cast<std::int16_t>(widget->GetRect().x + dx),
                    static_cast<std::int16_t>(widget->GetRect().y + dy), source, alpha << 24 | 0xFFFFFFu);
}

// Lays each visible group out in the one shared line box, which takes its look from the given
// widget. The point is both input and output: it moves down past each group, which lets a second
// list carry on below the first.
void CDialogSpyGamePanel::DrawTaskList(GUI::Widget* widget, const std::string& textSection, const TaskList* taskList,
                                       aVector2& point) {
  if (!widget || !taskList || taskList->empty() || !m_LineBox)
    return;
  auto* style = dynamic_cast<GUI::StaticText*>(widget);
  aFont* font = widget->GetFont(true);
  if (!style || !font) {
    LogMissingOnce("font of the task list \"" + widget->GetName() + "\"");
    return;
  }
  GUI::FontPainter* painter = GUI::FontPainter::Get();
  const float fontSize = widget->GetFontSize(true);
  const std::uint32_t color = style->GetNormalColor().ToArgb();
  // The font and size must be prepared before the bullet is measured, as its width sets the indent
  // of the text and narrows the box.
  painter->Prepare(*font, fontSize);
  float bulletWidthF = 0.f, bulletHeight = 0.f;
  painter->TextSize(*font, kBullet, bulletWidthF, bulletHeight);
  const int bulletWidth = static_cast<int>(std::lround(bulletWidthF));

  GUI::StaticText& box = *m_LineBox;
  box.SetTextColor(color);
  box.SetPosition(bulletWidth + a_truncTo<int>(point.x), box.GetRect().y);
  box.SetSize(widget->GetWidth() - bulletWidth, box.GetHeight());
  box.SetFont(font);
  box.SetFontSize(fontSize);
  box.SetSnapToPixels((style->GetDrawFlags() & kWholePixels) != 0);
  box.SetLineSpacing(style->GetLineSpacing());

  aGDI* gdi = Resources() ? &Resources()->GetGDI() : nullptr;
  if (gdi)
    gdi->setColor(kStrikeColor);
  const float lineSpacing = style->GetLineSpacing();
  // The rounded line pitch, spacing included, is shared by the line count and the strike lines
  // below. A pitch of 20 puts the strike 20 / 2 + 3 = 13 pixels below the top of its line.
  const int lineHeight = static_cast<int>(std::lround(painter->LineHeight(*font) + lineSpacing));
  const int strikeOffset = lineHeight / 2 + 3;
  const int groupGap = a_truncTo<int>(lineSpacing + 1.f);

  for (const CFindItemsGroup& group : *taskList) {
    if (!group.visible)
      continue;
    box.SetPosition(box.GetRect().x, a_truncTo<int>(point.y));
    std::string key;
    // A named group picks its text by how many are still open: "cup" with 3 open reads "cup_3". A
    // finished group has 0 open but uses "cup_1", the text it is then struck through in. An
    // unnamed group uses its first item's name.
    if (!group.name.empty())
      key = group.name + "_" + a_intToStr(group.openCount == 0 ? 1 : group.openCount);
    else if (!group.items.empty())
      key = group.items.front().name;
    std::u16string text = RawText(key, textSection);
    // A key without a text is shown as "@" and the key, so the line still appears and names what
    // the table lacks.
    if (text.empty())
      text = u"@" + a_utf8ToWide(key);
    box.SetText(text);
    box.Update(0.f);
    // Prepared again in each pass, so the bullet gets this font and size whatever the box's own
    // work did to the painter.
    painter->Prepare(*font, fontSize);
    painter->DrawText(*font, point.x, point.y, kBullet, color, kWholePixels);
    box.Draw();
    const float textHeight = box.GetTextHeight();
    if (group.openCount == 0 && gdi && lineHeight > 0) {
      // The text's height holds the spacing between its lines, not after the last.
      const int lines = a_truncTo<int>((textHeight + lineSpacing) / static_cast<float>(lineHeight));
      for (int k = 0; k < lines; ++k) {
        const float y = point.y + static_cast<float>(k * lineHeight + strikeOffset);
        gdi->drawLine(point.x, y, point.x + static_cast<float>(widget->GetWidth()), y);
      }
    }
    point.y += textHeight + static_cast<float>(groupGap);
  }
}

// LoadSelf reads these fields in exactly this order, and kRecordBytes is their sum: one float and
// two 32-bit integers make 12 bytes, thirteen flags make 13. A field added here has to be added in
// both other places. The personage and the task lists are not in the record.
void CDialogSpyGamePanel::SaveSelf(SaveLoadSystem&, SaveWriter& payload) {
  const Widgets& w = m_Widgets;
  payload.writeFloat(m_PulsePhase);
  payload.writeInt32(m_HintsCount);
  payload.writeBool(m_HintsAllowed);
  payload.writeBool(m_InventoryEnabled);
  payload.writeBool(m_NewEvidence);
  payload.writeBool(m_NewCard);
  payload.writeInt32(m_Score);
  payload.writeBool(VisibleOf(m_Window));
  // Stored inverted, true for a hidden cover; LoadSelf negates it again.
  payload.writeBool(w.blockWidget && !w.blockWidget->IsVisible(true));
  payload.writeBool(VisibleOf(w.backButton));
  payload.writeBool(VisibleOf(w.solve));
  payload.writeBool(VisibleOf(w.continueButton));
  payload.writeBool(EnabledOf(w.map));
  payload.writeBool(EnabledOf(w.clues));
  payload.writeBool(VisibleOf(w.arrowLeft));
  payload.writeBool(VisibleOf(w.arrowRight));
}

void CDialogSpyGamePanel::LoadSelf(SaveLoadSystem&, SaveReader& payload) {
  // The size is checked before anything is touched, so a short record cannot leave the panel half
  // loaded.
  if (payload.remaining() < kRecordBytes) {
    payload.fail();
    a_log("CDialogSpyGamePanel::LoadSelf(). Damaged record, the panel keeps its state");
    return;
  }
  // Unbinds the lists, so their owners must bind them again after a load. It also clears the
  // evidence and card flags, and therefore has to run before those are read from the record.
  ClearTaskLists();
  const float phase = payload.readFloat();
  // Not-a-number, infinite and out-of-range phases fall back to 0, since the glow's level is
  // computed from this value.
  m_PulsePhase = std::isfinite(phase) && phase >= 0.f && phase < 2.f ? phase : 0.f;
  SetHintsCount(payload.readInt32());
  m_HintsAllowed = payload.readBool();
  // SetHintsCount above still worked with the old permission; this call settles the button's state
  // with both loaded values.
  SetHintsAllowed(m_HintsAllowed);
  m_InventoryEnabled = payload.readBool();
  m_NewEvidence = payload.readBool();
  m_NewCard = payload.readBool();
  SetScore(payload.readInt32());
  if (payload.readBool())
    Show();
  else
    Hide();
  Widgets& w = m_Widgets;
  SetVisibleIf(w.blockWidget, !payload.readBool());
  // These three flags were taken from the buttons inside, but are applied to the panels that hold
  // them.
  SetVisibleIf(w.backPanel, payload.readBool());
  SetVisibleIf(w.solvePanel, payload.readBool());
  SetVisibleIf(w.continuePanel, payload.readBool());
  // Read into a variable first, so the byte is consumed even when the widget is missing and the
  // fields after it stay aligned.
  const bool mapEnabled = payload.readBool();
  if (w.map)
    w.map->SetEnabled(mapEnabled);
  const bool cluesEnabled = payload.readBool();
  if (w.clues)
    w.clues->SetEnabled(cluesEnabled);
  SetVisibleIf(w.arrowLeft, payload.readBool());
  SetVisibleIf(w.arrowRight, payload.readBool());
}
