#pragma once
// A polygraph interview. Two subjects are questioned one after the other: the player picks a
// question from the menu, the subject answers after a pause in which the chart reacts (more
// to a lie than to a truth) and the subject may fidget, and the player then judges the
// answer with LIE or TRUTH within 15 seconds. A right judgement closes the question, a wrong
// one or the time running out leaves it open for a later turn of the menu. When a subject's
// questions are all closed a message follows and the next subject fades in; after the
// second the puzzle is solved.
//
// room.ini: [LieDetector] places the chart; [subject1], [subject2] each name the subject's
// picture item, the prefix of its texts, answersKey and fidgetAsks (one character per
// question, '1' for a true answer or a fidget) and its fidgetAnim1, 2, ... The questions are
// the room texts "<prefix>_ask1", 2, ... up to the first missing one, answered by
// "<prefix>_answer1", ... Items: the menu's (CAsksDialog), "#N_BTN_LIE", "#N_BTN_TRUTH",
// "#N_RESPONSE", "#N_RESPONSE_ARROW", "WINPUZZLE". Texts: "MarenMessage1", "MarenMessage2",
// "Hint".
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CAsksDialog;
class CFidgetAnims;
class CLieDetectorMachine;

class CLieDetector : public CRoomBase {
public:
  enum Phase : std::int32_t {
    kSubjectDone = 1,     // the next update moves to the next subject
    kLastSubjectDone = 2, // the next update solves the puzzle
    kInterview = 3,
    kChangingSubject = 4, // the subjects' pictures fade
  };

  static constexpr float kAnswerSeconds = 1.f;
  // The chart is told of the answer when this much of the wait is left.
  static constexpr float kReactionAtSeconds = 0.5f;
  static constexpr float kJudgeSeconds = 15.f;
  static constexpr float kMenuDelaySeconds = 1.f;
  // Alpha per second of a subject's fade.
  static constexpr float kFadePerSecond = 0.5f;

  struct SAnswer {
    std::string answerKey;
    bool isTruth = false;
    bool fidget = false;
  };
  struct SSubject {
    std::map<std::string, SAnswer> asks; // by ask key, in byte order
    CSpyItem* item = nullptr;
    bool fadingIn = false;
    bool fadingOut = false;
    // Shown at alpha 0 and fading in.
    void StartFadeIn();
  };

  CLieDetector();
  ~CLieDetector() override;

  static std::string GetClassStaticName() { return "LieDetector"; }
  static CRoomBase* Create() { return new CLieDetector(); }
  static bool RoomTypeRegistration();

  // After the room record: the answer, judgement and menu timers (float32), the current ask
  // (string), the reaction and won flags (bytes), the subject and phase (int32), the subjects'
  // fade flags (int32 count, two bytes each), then the chart's, the menu's and the fidgets'
  // records. A cut record, a subject or phase the room cannot have, or a question no subject
  // has fails the reader and changes nothing; fade flags of subjects past the room's are
  // dropped. A question of another subject is never answered or judged.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // Once the resources are loaded: the subjects, and a chart, a menu and the first subject's
  // fidgets for a record to load into; then Solve is offered.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // A new chart and menu, and the first subject fading in; the menu comes 1 s after it.
  void Reset() override;
  std::int32_t Update(float dt, bool passive) override;
  // The chart over the room.
  void Render() override;
  // Every question closed: the last subject's message, then the win.
  void Solve() override;
  // The room's "Hint" text in the tip balloon.
  void ShowHint() override;
  bool HasHints() override;
  // LIE and TRUTH judge the current answer; then the base.
  bool ClickAtFocusedItem() override;

  void NextSubject();
  // The menu's open questions become the current subject's.
  void LoadSubjectAsks();
  // The questions of a subject section; the flags past the end of answersKey or fidgetAsks
  // count as lie and no fidget.
  void ReadSubjectAsks(const std::string& section, SSubject& subject);
  // The current question's answer (inserted empty when the subject has no such question).
  SAnswer& GetAnswer();
  void SetButtonsVisible(bool visible);
  void SetResponseVisible(bool visible);
  // With no question left: the subject's message, and the move to the next subject or the win.
  void CheckSubjectDone();

  CLieDetectorMachine* GetMachine() const { return m_Machine.get(); }
  CAsksDialog* GetAsksDialog() const { return m_AsksDialog.get(); }
  CFidgetAnims* GetFidgets() const { return m_Fidgets.get(); }
  const std::vector<SSubject>& GetSubjects() const { return m_Subjects; }
  float GetAnswerTimer() const { return m_AnswerTimer; }
  float GetResponseTimer() const { return m_ResponseTimer; }
  float GetMenuDelay() const { return m_MenuDelay; }
  const std::string& GetCurrentAsk() const { return m_CurrentAsk; }
  bool IsReactionStarted() const { return m_ReactionStarted; }
  bool IsWon() const { return m_Won; }
  std::int32_t GetCurrentSubject() const { return m_CurrentSubject; }
  std::int32_t GetPhase() const { return m_Phase; }

private:
  void BuildChartAndMenu();
  void BuildFidgets(std::int32_t subject);
  void ShowRoomMessage(const std::string& textKey);
  void StepInterview(float dt);
  void StepFades(float dt);
  void ShowAnswer();
  // Buttons and answer hidden, the menu back in a second.
  void EndQuestion();
  void SaveOwn(SaveWriter& out) const;
  void LoadOwn(SaveReader& in);
  // A question of the current subject; of any subject.
  bool IsSubjectAsk(const std::string& askKey) const;
  bool IsAnyAsk(const std::string& askKey) const;

  std::unique_ptr<CLieDetectorMachine> m_Machine;
  std::unique_ptr<CAsksDialog> m_AsksDialog;
  std::unique_ptr<CFidgetAnims> m_Fidgets;
  std::vector<SSubject> m_Subjects;
  float m_AnswerTimer = 0.f;
  float m_ResponseTimer = 0.f;
  float m_MenuDelay = 0.f;
  std::string m_CurrentAsk;
  bool m_ReactionStarted = false;
  bool m_Won = false;
  std::int32_t m_CurrentSubject = -1;
  std::int32_t m_Phase = kChangingSubject;
};
