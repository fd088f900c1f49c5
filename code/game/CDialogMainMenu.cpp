/*
 * Drives the main menu from loading to per-frame work. Control runs AddToLoadLists, Create, Show,
 * then Update and the render events for each frame, and Hide; m_State makes Create do nothing
 * until the lists step has run. Create looks up the widgets, ties button clicks to result codes
 * and fires the particle effects. Update moves the video, effects and ambient sounds forward in
 * time, while drawing happens apart from it, in the two handlers hung on the background's render
 * events.
 */
#include "game/CDialogMainMenu.h"

#include "game/CGameIni.h"
#include "game/CResManager.h"
#include "gfx/aParticleSystem.h"
#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/aFileServer.h"
#include "util/a_string.h"

#include <utility>

namespace {

// The array index ties a place to its effect: index 0, at (510, 141), belongs to "menu1", so
// reordering or inserting entries moves the effects.
struct EffectPlace {
  int x;
  int y;
};

// Where "menu1" .. "menu10" burn, in screen pixels.
constexpr EffectPlace kEffectPlaces[] = {{510, 141}, {531, 147}, {738, 751}, {511, 343}, {502, 279},
                                         {716, 502}, {185, 455}, {526, 635}, {515, 198}, {499, 277}};

} // namespace

CDialogMainMenu::CDialogMainMenu() { m_State = kListsNotQueued; }

CDialogMainMenu::~CDialogMainMenu() = default;

void CDialogMainMenu::AddToLoadLists() {
  if (m_State != kListsNotQueued)
    return;
  const CGameIni* settings = aSingleton<CGameIni>::getSingleton();
  aFileServer* files = aFileServer::getInstance();
  CResManager* resources = aSingleton<CResManager>::getSingleton();
  // Each condition only decides whether sounds are queued. The state below advances either way, so
  // a menu without ambience can still be created.
  if (settings && settings->ambient && files && files->isFileExist(kAmbientFile) && resources)
    m_Ambient.CreateResLoadingLists(kAmbientFile, kAmbientList, &resources->GetSoundManager());
  m_State = kNotCreated;
}

void CDialogMainMenu::Create() {
  if (m_State != kNotCreated)
    return;
  m_Window = FindUnderRoot("MainMenu");
  // Asked for just the two widgets whose render events are subscribed to below.
  if (m_Window)
    m_Window->SetNotifyRender(true);
  m_UserName = FindInWindow("UserName");
  m_Greeting = FindInWindow("WelcomeText");
  m_Background = FindInWindow("Background");
  if (m_Background)
    m_Background->SetNotifyRender(true);
  m_Play = FindInWindow("Play");
  m_Options = FindInWindow("Options");
  m_Credits = FindInWindow("Credits");
  m_Exit = FindInWindow("Exit");
  m_ChangeProfile = FindInWindow("ChangeProfile");

  BindResult(m_Window, GUI::Widget::EventBeginRender, kShown);
  BindResult(m_Background, GUI::Widget::EventBeginRender, kShown);
  // The order on screen comes from these two events: the video goes under whatever the background
  // draws, the effects over it.
  Subscribe(m_Background, GUI::Widget::EventBeginRender, &CDialogMainMenu::OnDrawVideo);
  Subscribe(m_Background, GUI::Widget::EventEndRender, &CDialogMainMenu::OnDrawEffects);
  const std::pair<GUI::Widget*, std::int32_t> buttons[] = {{m_Play, kPlay},
                                                           {m_Options, kOptions},
                                                           {m_Credits, kCredits},
                                                           {m_Exit, kExit},
                                                           {m_ChangeProfile, kChangeProfile}};
  for (const auto& [button, result] : buttons)
    BindResult(button, GUI::Widget::EventClick, result);

  // A missing effect is skipped and leaves no gap, so positions in m_MenuEffects need not match
  // kEffectPlaces: without "menu3", "menu4" sits at index 2. The pointers are borrowed, so the
  // systems must stay loaded while this dialog updates and renders them.
  m_MenuEffects.clear();
  if (CResManager* resources = aSingleton<CResManager>::getSingleton())
    for (std::size_t i = 0; i < std::size(kEffectPlaces); ++i)
      if (aParticleSystem* effect = resources->FindParticle(a_format("menu%d", static_cast<int>(i + 1)), "")) {
        effect->fireAt(aVector2{static_cast<float>(kEffectPlaces[i].x), static_cast<float>(kEffectPlaces[i].y)});
        m_MenuEffects.push_back(effect);
      }
  m_Ambient.CreateSounds();
  CDialogBase::Create();
}

bool CDialogMainMenu::OnDrawVideo(const GUI::EventArgs&) {
  m_Video.draw(kVideoX, kVideoY);
  return true;
}

bool CDialogMainMenu::OnDrawEffects(const GUI::EventArgs&) {
  for (aParticleSystem* effect : m_MenuEffects)
    effect->render();
  return true;
}

void CDialogMainMenu::Show() {
  m_Video.open(kVideo, true);
  // Zero time works the freshly opened video once without advancing the clock, ahead of the first
  // timed Update.
  m_Video.update(0.f);
  if (GUI::Server* gui = GetGui())
    gui->EnableCustomCursor(false);
  m_Ambient.Play();
  CDialogBase::Show();
}

// Undoes Show's cursor and ambience changes. The video is left as it is, since the next Show opens
// it anew.
void CDialogMainMenu::Hide() {
  m_Ambient.Stop();
  if (GUI::Server* gui = GetGui())
    gui->EnableCustomCursor(true);
  CDialogBase::Hide();
}

void CDialogMainMenu::Update(float dt) {
  m_Video.update(dt);
  for (aParticleSystem* effect : m_MenuEffects)
    effect->update(dt);
  m_Ambient.Update(dt);
}

// Looks the widget up by name at each call, so it also reaches widgets with no member pointer,
// such as "logo". Without a window or a match it does nothing.
void CDialogMainMenu::SetVisible(const char* name, bool visible) const {
  if (GUI::Widget* widget = m_Window ? m_Window->FindChild(name, true) : nullptr)
    widget->SetVisible(visible);
}

void CDialogMainMenu::SetMenuVisible(bool visible) {
  for (const char* name : {"logo", "Play", "Options", "Credits", "ChangeProfile", "Exit"})
    SetVisible(name, visible);
  // The welcome text follows the buttons here, so a caller that wants them to differ must call
  // SetWelcomeVisible after this method.
  SetWelcomeVisible(visible);
}

void CDialogMainMenu::SetWelcomeVisible(bool visible) { SetVisible("Welcome", visible); }

// Before Create has found the widget the name is dropped, not remembered, so it has to be set
// after creation. The same holds for SetGreeting.
void CDialogMainMenu::SetUserName(const std::string& name) {
  if (m_UserName)
    m_UserName->SetText(a_cp1251ToWide(name));
}

void CDialogMainMenu::SetGreeting(bool returning) {
  if (m_Greeting)
    m_Greeting->SetText(GetLocalizedText(returning ? kWelcomeBack : kWelcomeNew, ""));
}
