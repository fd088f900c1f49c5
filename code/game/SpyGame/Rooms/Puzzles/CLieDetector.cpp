/*
 * Runs an interview: the player picks a question from a menu, watches the chart and the fidgets
 * react, then judges the answer as truth or lie. m_Phase, stepped by Update, leads from fading a
 * subject in through the interview to the subject's end, and from there to the next subject or the
 * win. Within the interview three timers hand over in a ring: m_MenuDelay opens the menu,
 * m_AnswerTimer runs up to the answer, m_ResponseTimer limits the judging, and EndQuestion starts
 * the menu's delay again. AfterLoadInit must have built the subjects, chart, menu and fidgets
 * before Reset can start the first subject.
 */
#include "game/SpyGame/Rooms/Puzzles/CLieDetector.h"

#include "game/CResManager.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/Puzzles/CAsksDialog.h"
#include "game/SpyGame/Rooms/Puzzles/CFidgetAnims.h"
#include "game/SpyGame/Rooms/Puzzles/CLieDetectorMachine.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>

namespace {

const bool kLieDetectorRegistered = CLieDetector::RoomTypeRegistration();

constexpr const char* kSubjectFormat = "subject%d";
constexpr const char* kBtnLie = "#N_BTN_LIE";
constexpr const char* kBtnTruth = "#N_BTN_TRUTH";
constexpr const char* kResponse = "#N_RESPONSE";
constexpr const char* kResponseArrow = "#N_RESPONSE_ARROW";
constexpr const char* kLieDetectorMarker = "WINPUZZLE";
constexpr const char* kPolygraphSound = "polygraph";
// The message after each of the two subjects.
constexpr const char* kSubjectMessages[] = {"MarenMessage1", "MarenMessage2"};
constexpr const char* kLieDetectorHint = "Hint";
// The saved fade flags of a subject.
constexpr std::size_t kSubjectBytes = 2;

// The interview's steps in the log, one line each, so that a player's walk (or a replay) can
// follow it: the room's name, then the subject's number from 1 or the question's key.
constexpr const char* kLogSubjectIn = "CLieDetector: room '%s', subject %d faces the chart";
// No blank before the second %s: each offered key brings its own leading one.
constexpr const char* kLogOffers = "CLieDetector: room '%s' offers%s";
constexpr const char* kLogAsks = "CLieDetector: room '%s' asks %s";
constexpr const char* kLogAnswers = "CLieDetector: room '%s' answers %s";
constexpr const char* kLogJudged = "CLieDetector: room '%s' judged %s %s";
constexpr const char* kLogUnjudged = "CLieDetector: room '%s' let %s pass unjudged";
constexpr const char* kLogSubjectDone = "CLieDetector: room '%s', subject %d done";

bool HasSection(const aOptionsFile& ini, const std::string& name) {
  const auto& sections = ini.getSections();
  return std::any_of(sections.begin(), sections.end(), [&](const auto& section) { return section.name == name; });
}

// Indices count from 0 and sections from 1, so index 0 gives "subject1".
std::string SubjectSection(std::int32_t index) { return a_format(kSubjectFormat, index + 1); }

} // namespace

bool CLieDetector::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CLieDetector>(); }

CLieDetector::CLieDetector() = default;

// The members go before the base, whose items the menu and the fidgets borrow.
CLieDetector::~CLieDetector() {
  m_Fidgets.reset();
  m_AsksDialog.reset();
  m_Machine.reset();
}

// Alpha goes to 0 before the item is made visible, so that it is not seen at an older alpha.
// fadingIn and fadingOut are kept exclusive, as StepFades looks at fadingIn first.
void CLieDetector::SSubject::StartFadeIn() {
  if (item) {
    item->SetAlpha(0.f, false);
    item->SetVisible(true);
  }
  fadingIn = true;
  fadingOut = false;
}

void CLieDetector::ShowRoomMessage(const std::string& textKey) {
  if (CSpyGameDialogs* dialogs = GetDialogs())
    dialogs->ShowMessage(textKey, GetName(), true);
}

// ---- set-up ----

void CLieDetector::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (ready) {
    m_Subjects.clear();
    const aOptionsFile& ini = GetRoomIni();
    // The first missing number ends the list: with "subject1", "subject2" and "subject4" in the
    // ini, two subjects are read.
    for (std::int32_t index = 0; HasSection(ini, SubjectSection(index)); ++index) {
      const std::string section = SubjectSection(index);
      SSubject subject;
      ReadSubjectAsks(section, subject);
      const std::string itemName = ini.getSectionValue(section, "item");
      subject.item = OwnItem(itemName.c_str());
      m_Subjects.push_back(std::move(subject));
    }
    BuildChartAndMenu();
    BuildFidgets(0);
    GetPropertys()->Set(CRoomPropertys::kSolveAllowed, true);
  }
}

// Questions are numbered from 1 until a text is missing. Each character of the two flag strings
// belongs to one question, and a string that is too short reads as '0'. With prefix "a" and
// answersKey "10", "a_ask1" is answered by "a_answer1" and is true, "a_ask2" is a lie, and so is
// "a_ask3".
void CLieDetector::ReadSubjectAsks(const std::string& section, SSubject& subject) {
  const aOptionsFile& ini = GetRoomIni();
  const std::string answersKey = ini.getSectionValue(section, "answersKey");
  const std::string fidgetAsks = ini.getSectionValue(section, "fidgetAsks");
  const std::string prefix = ini.getSectionValue(section, "prefix");
  const auto flag = [](const std::string& flags, std::size_t at) { return at < flags.size() && flags[at] == '1'; };
  for (std::size_t number = 1;; ++number) {
    const std::string askKey = a_format("%s_ask%zu", prefix.c_str(), number);
    if (!HasRoomText(askKey, GetName()))
      break;
    subject.asks[askKey] = {a_format("%s_answer%zu", prefix.c_str(), number), flag(answersKey, number - 1),
                            flag(fidgetAsks, number - 1)};
  }
}

// Replaces the chart and the menu outright, so that Reset starts without anything left from an
// earlier run. The new menu holds no question of a subject until LoadSubjectAsks fills it.
void CLieDetector::BuildChartAndMenu() {
  aOptionsFile ini = GetRoomIni();
  m_Machine = std::make_unique<CLieDetectorMachine>(ini, GetSound(kPolygraphSound));
  m_AsksDialog = std::make_unique<CAsksDialog>(CResManager::getSingleton(), GetItemManager(), *this);
}

// The index need not belong to a subject: NextSubject may pass one beyond the last, and a loaded
// record -1, which names section "subject0".
void CLieDetector::BuildFidgets(std::int32_t subject) {
  m_Fidgets = std::make_unique<CFidgetAnims>(*this, GetRoomsManager(), GetRoomIni(), SubjectSection(subject));
}

void CLieDetector::Reset() {
  CRoomBase::Reset();
  BuildChartAndMenu();
  // NextSubject takes -1 as the sign that nobody has to fade out first, and moves on to subject 0.
  m_CurrentSubject = -1;
  NextSubject();
  m_MenuDelay = kMenuDelaySeconds;
}

// Moves the index on at once, while the old subject is still to be seen. Going from 0 to 1,
// subject 0 is set fading out and m_CurrentSubject is already 1, which is how StepFades knows whom
// to bring in once subject 0 is gone. The new subject's questions are loaded right away, but the
// menu waits for the interview phase.
void CLieDetector::NextSubject() {
  const std::int32_t old = m_CurrentSubject;
  m_CurrentSubject = old + 1;
  if (m_AsksDialog) {
    if (old == -1 && !m_Subjects.empty()) {
      m_Subjects.front().StartFadeIn();
      m_Phase = kChangingSubject;
    } else if (old >= 0) {
      if (static_cast<std::size_t>(old) < m_Subjects.size() && m_Subjects[static_cast<std::size_t>(old)].item) {
        m_Subjects[static_cast<std::size_t>(old)].fadingIn = false;
        m_Subjects[static_cast<std::size_t>(old)].fadingOut = true;
      }
      m_Phase = kChangingSubject;
    }
    LoadSubjectAsks();
  }
  BuildFidgets(m_CurrentSubject);
}

void CLieDetector::LoadSubjectAsks() {
  if (!m_AsksDialog || m_CurrentSubject < 0 || static_cast<std::size_t>(m_CurrentSubject) >= m_Subjects.size())
    return;
  m_AsksDialog->ClearAsks();
  for (const auto& [askKey, answer] : m_Subjects[static_cast<std::size_t>(m_CurrentSubject)].asks)
    m_AsksDialog->AddAsk(askKey);
}

// Call only after IsSubjectAsk has accepted m_CurrentAsk: at() throws on a subject out of range,
// and the lookup by [] would add an empty answer for an unknown key.
CLieDetector::SAnswer& CLieDetector::GetAnswer() {
  return m_Subjects.at(static_cast<std::size_t>(m_CurrentSubject)).asks[m_CurrentAsk];
}

bool CLieDetector::IsSubjectAsk(const std::string& askKey) const {
  if (m_CurrentSubject < 0 || static_cast<std::size_t>(m_CurrentSubject) >= m_Subjects.size())
    return false;
  return m_Subjects[static_cast<std::size_t>(m_CurrentSubject)].asks.count(askKey) != 0;
}

// Wider than IsSubjectAsk: it is for checking a saved record, whose keys may come from a subject
// already finished.
bool CLieDetector::IsAnyAsk(const std::string& askKey) const {
  return std::any_of(m_Subjects.begin(), m_Subjects.end(),
                     [&](const SSubject& subject) { return subject.asks.count(askKey) != 0; });
}

void CLieDetector::SetButtonsVisible(bool visible) {
  for (const char* name : {kBtnLie, kBtnTruth})
    if (CSpyItem* item = OwnItem(name))
      item->SetVisible(visible);
}

void CLieDetector::SetResponseVisible(bool visible) {
  for (const char* name : {kResponse, kResponseArrow})
    if (CSpyItem* item = OwnItem(name))
      item->SetVisible(visible);
}

// ---- play ----

std::int32_t CLieDetector::Update(float dt, bool passive) {
  const std::int32_t state = CRoomBase::Update(dt, passive);
  const CSpyGameDialogs* dialogs = GetDialogs();
  // While a message or a dialog is up, phases, fades and timers all stand still. This is also what
  // holds a finished subject in place until the player has closed the message CheckSubjectDone
  // opened.
  if (IsMessageShown(*this) || (dialogs && dialogs->GetDialogSpeakPersonages().IsShown()))
    return state;
  if (m_Phase == kSubjectDone) {
    NextSubject();
  } else if (m_Phase == kLastSubjectDone) {
    // The phase stays at kLastSubjectDone, so this branch runs again on later updates; whatever is
    // added here must bear repeating.
    m_Won = true;
    if (CSpyItem* marker = OwnItem(kLieDetectorMarker))
      marker->SetVisible(true);
    WithdrawSolve(*this);
  }
  if (m_Won)
    return state;
  if (m_Phase == kInterview)
    StepInterview(dt);
  else if (m_Phase == kChangingSubject)
    StepFades(dt);
  return state;
}

// At most one of the three timers runs in a step, in the order menu, answer, response. A timer
// that would reach zero is set to exactly 0 and its event fires in that step, so each event comes
// once.
void CLieDetector::StepInterview(float dt) {
  if (m_Machine)
    m_Machine->Update(dt);
  if (m_Fidgets)
    m_Fidgets->Update(dt);
  if (m_AsksDialog) {
    m_AsksDialog->Update();
    const std::string chosen = m_AsksDialog->TakeChosenAsk();
    // A key that is not the current subject's is dropped, which keeps GetAnswer from being asked
    // for an answer that does not exist.
    if (!chosen.empty() && IsSubjectAsk(chosen)) {
      m_AsksDialog->Hide();
      m_CurrentAsk = chosen;
      m_AnswerTimer = kAnswerSeconds;
      m_ReactionStarted = false;
      a_log(kLogAsks, GetName().c_str(), m_CurrentAsk.c_str());
    }
  }
  if (m_MenuDelay > 0.f) {
    if (m_MenuDelay - dt > 0.f) {
      m_MenuDelay -= dt;
    } else {
      m_MenuDelay = 0.f;
      if (m_AsksDialog) {
        m_AsksDialog->Refresh();
        m_AsksDialog->Show();
        std::string offered;
        for (const CAsksDialog::SAskLine& line : m_AsksDialog->GetLines())
          if (!line.askKey.empty())
            offered += " " + line.askKey;
        a_log(kLogOffers, GetName().c_str(), offered.c_str());
      }
    }
  } else if (m_AnswerTimer > 0.f) {
    if (m_AnswerTimer - dt > 0.f) {
      // The reaction comes late in the wait, so that the chart moves shortly before the answer. A
      // fidget lengthens the wait by what Start returns: with 0.5 s left and 2 s returned, 2.5 s
      // less this step remain. That can lift the timer above the threshold again, and
      // m_ReactionStarted keeps the reaction from starting a second time.
      if (m_AnswerTimer <= kReactionAtSeconds && !m_ReactionStarted && IsSubjectAsk(m_CurrentAsk)) {
        const SAnswer& answer = GetAnswer();
        if (m_Machine) {
          if (answer.isTruth)
            m_Machine->SetTruth();
          else
            m_Machine->SetLie();
        }
        if (answer.fidget && m_Fidgets)
          m_AnswerTimer += m_Fidgets->Start();
        m_ReactionStarted = true;
      }
      m_AnswerTimer -= dt;
    } else {
      m_AnswerTimer = 0.f;
      ShowAnswer();
    }
  } else if (m_ResponseTimer > 0.f) {
    if (m_ResponseTimer - dt > 0.f) {
      m_ResponseTimer -= dt;
    } else {
      // Time ran out without a judgement. The question is not removed from the menu's list, so the
      // subject is not done until it has been judged rightly. EndQuestion leaves m_CurrentAsk
      // alone, so the log can still name it.
      EndQuestion();
      a_log(kLogUnjudged, GetName().c_str(), m_CurrentAsk.c_str());
    }
  }
}

void CLieDetector::ShowAnswer() {
  if (CSpyItem* response = OwnItem(kResponse))
    response->SetText(IsSubjectAsk(m_CurrentAsk) ? GetRoomText(GetAnswer().answerKey, GetName()) : std::u16string());
  SetButtonsVisible(true);
  SetResponseVisible(true);
  // From here on a click on either button counts, until this timer is back at 0.
  m_ResponseTimer = kJudgeSeconds;
  a_log(kLogAnswers, GetName().c_str(), m_CurrentAsk.c_str());
}

// The common end of a judged and an unjudged question. Zeroing the response timer also closes the
// judging to further clicks, and the menu's delay starts the next round.
void CLieDetector::EndQuestion() {
  m_ResponseTimer = 0.f;
  SetButtonsVisible(false);
  SetResponseVisible(false);
  m_MenuDelay = kMenuDelaySeconds;
}

// Alpha moves by dt * kFadePerSecond and is clamped at both ends. The end of a fade-in opens the
// interview; the end of a fade-out starts the current subject's fade-in. As that subject stands
// later in the list, this same loop already gives it its first step.
void CLieDetector::StepFades(float dt) {
  for (SSubject& subject : m_Subjects) {
    if (!subject.item)
      continue;
    if (subject.fadingIn) {
      const float alpha = subject.item->GetAlpha() + dt * kFadePerSecond;
      if (alpha >= 1.f) {
        subject.item->SetAlpha(1.f, false);
        subject.fadingIn = false;
        m_Phase = kInterview;
        // The subject's number comes from its place in the vector: the first element gives 0 + 1 =
        // 1.
        a_log(kLogSubjectIn, GetName().c_str(), static_cast<int>(&subject - m_Subjects.data()) + 1);
      } else {
        subject.item->SetAlpha(alpha, false);
      }
    } else if (subject.fadingOut) {
      const float alpha = subject.item->GetAlpha() - dt * kFadePerSecond;
      if (alpha <= 0.f) {
        subject.item->SetAlpha(0.f, false);
        subject.fadingOut = false;
        subject.item->SetVisible(false);
        // The index may lie past the last subject; then nobody fades in and the phase stays as it
        // is.
        if (m_CurrentSubject >= 0 && static_cast<std::size_t>(m_CurrentSubject) < m_Subjects.size())
          m_Subjects[static_cast<std::size_t>(m_CurrentSubject)].StartFadeIn();
      } else {
        subject.item->SetAlpha(alpha, false);
      }
    }
  }
}

bool CLieDetector::ClickAtFocusedItem() {
  // Kept from before the base call, so that the judgement goes by the item clicked, even if the
  // base's handling moves the focus.
  const CSpyItem* focused = m_FocusedItem;
  const bool result = CRoomBase::ClickAtFocusedItem();
  const bool lie = focused && focused->IsName(kBtnLie);
  const bool truth = focused && focused->IsName(kBtnTruth);
  // A button is judged only while an answer of the subject's stands to be judged.
  if ((!lie && !truth) || m_ResponseTimer <= 0.f || !IsSubjectAsk(m_CurrentAsk) || m_Won)
    return result;
  // One of the two buttons was clicked, so truth being false means the lie button. A lie judged
  // with it compares false == false and is right; the truth button on the same answer gives false
  // == true and is wrong.
  const bool right = GetAnswer().isTruth == truth;
  // Only a right judgement takes the question off the list; after a wrong one it stays there to be
  // asked again.
  if (m_AsksDialog && right)
    m_AsksDialog->RemoveAsk(m_CurrentAsk);
  a_log(kLogJudged, GetName().c_str(), m_CurrentAsk.c_str(), right ? "right" : "wrong");
  EndQuestion();
  m_ReactionStarted = false;
  // Comes after EndQuestion, so that the buttons and the response are already hidden when the
  // closing message opens.
  CheckSubjectDone();
  return result;
}

// A subject is done when the menu has no question left. The phase set here is acted on by Update
// after the message has closed. Only indices 0 and 1 are handled, matching the two entries of
// kSubjectMessages; another index leaves the phase untouched.
void CLieDetector::CheckSubjectDone() {
  if (!m_AsksDialog || m_AsksDialog->GetAsksCount() != 0)
    return;
  if (m_CurrentSubject == 0) {
    m_Phase = kSubjectDone;
    ShowRoomMessage(kSubjectMessages[0]);
  } else if (m_CurrentSubject == 1) {
    m_Phase = kLastSubjectDone;
    ShowRoomMessage(kSubjectMessages[1]);
  } else {
    return;
  }
  a_log(kLogSubjectDone, GetName().c_str(), m_CurrentSubject + 1);
}

// Jumps to the end of the interview without winning on the spot: the win is set in Update, once
// the last message has been closed. The questions must be cleared first, as CheckSubjectDone
// returns early while the menu still counts any.
void CLieDetector::Solve() {
  CRoomBase::Solve();
  if (m_AsksDialog) {
    m_AsksDialog->ClearAsks();
    m_AsksDialog->Hide();
  }
  // An answer that was up goes with the interview.
  m_AnswerTimer = 0.f;
  m_ResponseTimer = 0.f;
  SetButtonsVisible(false);
  SetResponseVisible(false);
  m_CurrentSubject = static_cast<std::int32_t>(m_Subjects.size()) - 1;
  // Set beforehand for the cases where CheckSubjectDone returns without choosing a phase, such as
  // a third subject being the last.
  m_Phase = kLastSubjectDone;
  CheckSubjectDone();
}

// The hint lists are emptied before the base runs, which leaves the room's own hint text as the
// one to show.
void CLieDetector::ShowHint() {
  for (auto& list : m_HintLists)
    list.clear();
  CRoomBase::ShowHint();
  ShowRoomHint(*this, GetRoomText(kLieDetectorHint, GetName()));
}

// The base's answer is dropped: a hint is on offer until the puzzle is won.
bool CLieDetector::HasHints() {
  CRoomBase::HasHints();
  return !m_Won;
}

// The chart is drawn after the base, and so on top of the room's picture.
void CLieDetector::Render() {
  CRoomBase::Render();
  if (CResManager* resources = CResManager::getSingleton(); resources && m_Machine)
    m_Machine->Render(resources->GetGDI());
}

// ---- the record ----

void CLieDetector::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  SaveOwn(payload);
}

// LoadOwn reads these fields in exactly this order. The chart, menu and fidgets are written
// without any mark of whether they exist, so a record fits only a room that has built the same
// ones.
void CLieDetector::SaveOwn(SaveWriter& out) const {
  out.writeFloat(m_AnswerTimer);
  out.writeFloat(m_ResponseTimer);
  out.writeFloat(m_MenuDelay);
  out.writeString(m_CurrentAsk);
  out.writeBool(m_ReactionStarted);
  out.writeBool(m_Won);
  out.writeInt32(m_CurrentSubject);
  out.writeInt32(m_Phase);
  out.writeInt32(static_cast<std::int32_t>(m_Subjects.size()));
  for (const SSubject& subject : m_Subjects) {
    out.writeBool(subject.fadingIn);
    out.writeBool(subject.fadingOut);
  }
  if (m_Machine)
    m_Machine->Save(out);
  if (m_AsksDialog)
    m_AsksDialog->Save(out);
  if (m_Fidgets)
    m_Fidgets->Save(out);
}

void CLieDetector::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // The chart, the menu and the fidgets each take their part only when it is whole; what an
  // earlier part took is put back from this copy when a later part fails.
  std::vector<std::uint8_t> before;
  SaveWriter copy(before, std::size_t{1} << 24);
  // Must be taken before LoadOwn, which overwrites the fields the copy is made from.
  SaveOwn(copy);
  LoadOwn(payload);
  if (payload.failed()) {
    // payload stays failed, so the caller still learns of the damage. Restoring through LoadOwn
    // also rebuilds the fidgets of the old subject if the failed record had switched them.
    SaveReader restore(before.data(), before.data() + before.size());
    LoadOwn(restore);
  }
}

void CLieDetector::LoadOwn(SaveReader& in) {
  const float answerTimer = in.readFloat();
  const float responseTimer = in.readFloat();
  const float menuDelay = in.readFloat();
  std::string currentAsk = in.readString();
  const bool reactionStarted = in.readBool();
  const bool won = in.readBool();
  const std::int32_t currentSubject = in.readInt32();
  const std::int32_t phase = in.readInt32();
  // Sized by the room, not by the record. With three saved subjects and two in the room, the third
  // pair is still read, to keep the reader in step, and then dropped; a subject the record lacks
  // ends up not fading.
  std::vector<std::pair<bool, bool>> fades(m_Subjects.size());
  const std::int32_t savedSubjects = in.readCount(kSubjectBytes);
  for (std::int32_t at = 0; at < savedSubjects && !in.failed(); ++at) {
    const bool fadingIn = in.readBool();
    const bool fadingOut = in.readBool();
    if (static_cast<std::size_t>(at) < fades.size())
      fades[static_cast<std::size_t>(at)] = {fadingIn, fadingOut};
  }
  // Infinity would never count down to zero, and NaN fails every comparison, so either would stall
  // the interview for good.
  const bool timersFit = std::isfinite(answerTimer) && std::isfinite(responseTimer) && std::isfinite(menuDelay);
  // -1 is the index before the first subject, and the size itself is the one NextSubject reaches
  // by stepping past the last.
  const bool subjectFits = currentSubject >= -1 && currentSubject <= static_cast<std::int32_t>(m_Subjects.size());
  // A new phase must lie between these two values, or records holding it are refused.
  const bool phaseFits = phase >= kSubjectDone && phase <= kChangingSubject;
  if (in.failed() || !timersFit || !subjectFits || !phaseFits) {
    in.fail();
    return;
  }
  // The last question asked, and the menu's lines, keep their keys past their subject's end.
  if (!currentAsk.empty() && !IsAnyAsk(currentAsk)) {
    in.fail();
    return;
  }
  // Nothing of the room has been changed up to here, so the refusals above need no undoing. The
  // old index is kept to tell below whether the fidgets belong to another subject.
  const std::int32_t oldSubject = m_CurrentSubject;
  m_CurrentSubject = currentSubject;
  m_AnswerTimer = answerTimer;
  m_ResponseTimer = responseTimer;
  m_MenuDelay = menuDelay;
  m_CurrentAsk = std::move(currentAsk);
  m_ReactionStarted = reactionStarted;
  m_Won = won;
  m_Phase = phase;
  for (std::size_t at = 0; at < fades.size(); ++at) {
    m_Subjects[at].fadingIn = fades[at].first;
    m_Subjects[at].fadingOut = fades[at].second;
  }
  if (m_Machine)
    m_Machine->Load(in);
  if (m_AsksDialog && !in.failed())
    m_AsksDialog->Load(in, [this](const std::string& askKey) { return IsAnyAsk(askKey); });
  if (m_Fidgets && !in.failed()) {
    // The fidgets of the loaded subject, whose animations the record's indices refer to.
    if (currentSubject != oldSubject)
      BuildFidgets(currentSubject);
    m_Fidgets->Load(in);
  }
}
