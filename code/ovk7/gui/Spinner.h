#pragma once
// A number shown in an edit box and stepped by two arrow buttons that repeat while held.
// The parts are child widgets named after the spinner with the suffixes "_auto_editbox",
// "_auto_incbtn" and "_auto_decbtn", found in Initialize.
//
// Script properties: Minimum, Maximum, Step (numbers), InputMode ("integer", "hex" or
// "float", or the mode's number 0, 1, 2) and Value, applied in that order, the value last
// so that it is clamped to the range the same block gives.
#include "gui/PartBinding.h"
#include "gui/Widget.h"

namespace GUI {

class Spinner : public Widget {
public:
  enum InputMode : std::int32_t { kInteger = 0, kHexadecimal = 1, kFloatingPoint = 2 };

  static constexpr const char* EventMinimumValueChanged = "MinimumValueChanged";
  static constexpr const char* EventMaximumValueChanged = "MaximumValueChanged";
  static constexpr const char* EventValueChanged = "ValueChanged";
  static constexpr const char* EventStepChanged = "StepChanged";
  static constexpr const char* EventInputModeChanged = "InputModeChanged";

  explicit Spinner(const std::string& name);

  void EndFillProperties() override;
  std::string GetClassName() const override { return "Spinner"; }
  bool IsKindOf(const std::string& className) const override { return className == "Spinner"; }
  void Initialize() override;

  // ---- appended virtual operations ----
  // The edit box's text read as the input mode's number; 0 when unreadable.
  virtual float GetValueFromText() const;
  // The value as the input mode writes it: a decimal or upper-case hexadecimal integer
  // (truncated toward zero, and held at the ends of the 32-bit range), or a float with six
  // significant digits.
  virtual std::u16string FormatValue() const;
  // Step from what the edit box shows.
  virtual bool OnIncrement(const EventArgs& args);
  virtual bool OnDecrement(const EventArgs& args);
  // Typing alone does not change the value.
  virtual bool OnEditTextChanged(const EventArgs& args);
  virtual void OnMinimumValueChanged(WidgetEventArgs& args);
  virtual void OnMaximumValueChanged(WidgetEventArgs& args);
  virtual void OnValueChanged(WidgetEventArgs& args);
  virtual void OnStepChanged(WidgetEventArgs& args);
  virtual void OnInputModeChanged(WidgetEventArgs& args);

  // When v differs from the value: clamp it into minimum .. maximum, store it, rewrite the
  // edit box and fire "ValueChanged".
  void SetValue(float value);
  // Each fires its event when the value changes. A new range pulls the value into it; a new
  // input mode rewrites the edit box. A value that is not a number (NaN) changes nothing,
  // here and in SetValue.
  void SetMinimum(float minimum);
  void SetMaximum(float maximum);
  void SetStep(float step);
  void SetInputMode(std::int32_t mode);

  float GetValue() const { return m_value; }
  float GetMinimum() const { return m_minimum; }
  float GetMaximum() const { return m_maximum; }
  float GetStep() const { return m_step; }
  std::int32_t GetInputMode() const { return m_inputMode; }
  Widget* GetEditbox() const { return m_editbox; }

private:
  void Fire(void (Spinner::*handler)(WidgetEventArgs&));
  void ClampValue();
  void ShowValue();

  struct Slots {
    Property minimum, maximum, value, step, inputMode;
  } m_slots;

  Widget* m_incButton = nullptr;
  Widget* m_decButton = nullptr;
  Widget* m_editbox = nullptr;
  float m_minimum = 0.f;
  float m_maximum = 100.f;
  float m_value = 0.f;
  float m_step = 1.f;
  std::int32_t m_inputMode = kInteger;
  PartBindings m_bindings;
};

} // namespace GUI
