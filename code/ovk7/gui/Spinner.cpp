/*
 * Holds a number within a range and mirrors it as text in an edit box. Script properties go
 * through the setters, which ignore an unchanged value and fire an event after a change. SetValue
 * clamps, and ShowValue writes the formatted number into the box. The arrows go the other way:
 * they read the box's text, add or subtract the step and hand the result to SetValue. Until
 * Initialize has found the edit box, ShowValue does nothing, so properties may be applied earlier.
 */
#include "gui/Spinner.h"

#include "kernel/a_log.h"
#include "util/a_string.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace GUI {

namespace {

// The script's words for the input modes; a number names the mode directly.
std::int32_t InputModeFromText(const Property& slot) {
  const std::string& text = slot.GetValue();
  if (a_iequals(text, "integer") || a_iequals(text, "int") || a_iequals(text, "decimal"))
    return Spinner::kInteger;
  if (a_iequals(text, "hex") || a_iequals(text, "hexadecimal"))
    return Spinner::kHexadecimal;
  if (a_iequals(text, "float"))
    return Spinner::kFloatingPoint;
  return slot.AsInt();
}

// The value truncated toward zero, kept within the integers that the text shows; a value that
// is not a number shows as 0.
std::int64_t Truncated(float value, std::int64_t lowest, std::int64_t highest) {
  // NaN compares false with both bounds below and would reach the integer cast, which is undefined
  // for it.
  if (std::isnan(value))
    return 0;
  if (value <= static_cast<float>(lowest))
    return lowest;
  // The bounds are compared as floats. 2147483647 rounds up to 2147483648 as a float, so the test
  // must be >=: a value of exactly 2147483648 returns the highest integer instead of overflowing
  // the cast.
  if (value >= static_cast<float>(highest))
    return highest;
  return static_cast<std::int64_t>(value);
}

} // namespace

Spinner::Spinner(const std::string& name) : Widget(name) {
  AddProperty("Minimum", &m_slots.minimum);
  AddProperty("Maximum", &m_slots.maximum);
  AddProperty("Value", &m_slots.value);
  AddProperty("Step", &m_slots.step);
  AddProperty("InputMode", &m_slots.inputMode);
  AddEvent(EventMinimumValueChanged);
  AddEvent(EventMaximumValueChanged);
  AddEvent(EventValueChanged);
  AddEvent(EventStepChanged);
  AddEvent(EventInputModeChanged);
}

void Spinner::EndFillProperties() {
  Widget::EndFillProperties();
  if (m_slots.minimum.IsChanged())
    SetMinimum(m_slots.minimum.AsFloat());
  if (m_slots.maximum.IsChanged())
    SetMaximum(m_slots.maximum.AsFloat());
  if (m_slots.step.IsChanged())
    SetStep(m_slots.step.AsFloat());
  if (m_slots.inputMode.IsChanged())
    SetInputMode(InputModeFromText(m_slots.inputMode));
  if (m_slots.value.IsChanged())
    SetValue(m_slots.value.AsFloat());
}

void Spinner::Initialize() {
  Widget::Initialize();
  m_editbox = FindChild(GetName() + "_auto_editbox", true);
  m_incButton = FindChild(GetName() + "_auto_incbtn", true);
  m_decButton = FindChild(GetName() + "_auto_decbtn", true);
  if (!m_editbox)
    a_log("Spinner::Initialize - Editbox for spinner '%s' not found", GetName().c_str());
  if (!m_incButton)
    a_log("Spinner::Initialize - Increment button for spinner '%s' not found", GetName().c_str());
  if (!m_decButton)
    a_log("Spinner::Initialize - Decrement button for spinner '%s' not found", GetName().c_str());
  m_bindings.Bind(m_editbox, EventTextChanged, this, &Spinner::OnEditTextChanged);
  for (Widget* arrow : {m_incButton, m_decButton})
    if (arrow)
      arrow->SetMouseAutoRepeat(true);
  m_bindings.Bind(m_incButton, EventMouseDown, this, &Spinner::OnIncrement);
  m_bindings.Bind(m_decButton, EventMouseDown, this, &Spinner::OnDecrement);
  // The edit box starts out showing the value the script gave.
  ShowValue();
}

float Spinner::GetValueFromText() const {
  if (!m_editbox)
    return 0.f;
  const std::string text = a_wideToUtf8(m_editbox->GetText());
  switch (m_inputMode) {
  case kInteger: {
    int number = 0;
    // sscanf returns the number of fields it read and stops at the first character that does not
    // fit: "12abc" gives 12, "abc" or an empty box gives 0.
    return std::sscanf(text.c_str(), "%d", &number) == 1 ? static_cast<float>(number) : 0.f;
  }
  case kHexadecimal: {
    unsigned number = 0;
    return std::sscanf(text.c_str(), "%x", &number) == 1 ? static_cast<float>(number) : 0.f;
  }
  case kFloatingPoint: {
    float number = 0.f;
    return std::sscanf(text.c_str(), "%f", &number) == 1 ? number : 0.f;
  }
  default: return 0.f;
  }
}

std::u16string Spinner::FormatValue() const {
  switch (m_inputMode) {
  case kInteger: {
    // 2.9 shows as 2 and -2.9 as -2. As the arrows start from the shown text, a step of 1 up from
    // 2.9 gives 3.
    const auto number = Truncated(m_value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    return a_utf8ToWide(a_format("%d", static_cast<int>(number)));
  }
  case kHexadecimal: {
    // A negative value shows its 32-bit two's complement.
    const auto number = Truncated(m_value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max());
    // 255 shows as FF, and -1 becomes 0xFFFFFFFF and shows as FFFFFFFF.
    return a_utf8ToWide(a_format("%X", static_cast<unsigned>(static_cast<std::uint32_t>(number))));
  }
  case kFloatingPoint: return a_utf8ToWide(a_format("%g", static_cast<double>(m_value)));
  default: return {};
  }
}

bool Spinner::OnIncrement(const EventArgs&) {
  SetValue(GetValueFromText() + m_step);
  return true;
}

bool Spinner::OnDecrement(const EventArgs&) {
  SetValue(GetValueFromText() - m_step);
  return true;
}

// Nothing is read back here, so text written by ShowValue cannot loop back into SetValue.
bool Spinner::OnEditTextChanged(const EventArgs&) { return true; }

void Spinner::OnMinimumValueChanged(WidgetEventArgs& args) { LaunchEvent(EventMinimumValueChanged, args); }
void Spinner::OnMaximumValueChanged(WidgetEventArgs& args) { LaunchEvent(EventMaximumValueChanged, args); }
void Spinner::OnValueChanged(WidgetEventArgs& args) { LaunchEvent(EventValueChanged, args); }
void Spinner::OnStepChanged(WidgetEventArgs& args) { LaunchEvent(EventStepChanged, args); }
void Spinner::OnInputModeChanged(WidgetEventArgs& args) { LaunchEvent(EventInputModeChanged, args); }

void Spinner::SetValue(float value) {
  // A value that is not a number (a typed "nan", a script's) leaves the value as it is.
  if (value == m_value || std::isnan(value))
    return;
  // std::clamp needs its lower bound not above its upper one, so the minimum wins over a smaller
  // maximum: 200 and 100 give 200. This also covers the moment when a script has set a new minimum
  // but not yet the maximum.
  m_value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
  // The box is rewritten before the event, so a listener reading it finds the new number.
  ShowValue();
  Fire(&Spinner::OnValueChanged);
}

void Spinner::SetMinimum(float minimum) {
  if (minimum == m_minimum || std::isnan(minimum))
    return;
  m_minimum = minimum;
  // Listeners of this event still see the old value; if the new minimum moves it, "ValueChanged"
  // follows from ClampValue.
  Fire(&Spinner::OnMinimumValueChanged);
  ClampValue();
}

void Spinner::SetMaximum(float maximum) {
  if (maximum == m_maximum || std::isnan(maximum))
    return;
  m_maximum = maximum;
  Fire(&Spinner::OnMaximumValueChanged);
  ClampValue();
}

void Spinner::SetStep(float step) {
  if (step == m_step || std::isnan(step))
    return;
  m_step = step;
  Fire(&Spinner::OnStepChanged);
}

void Spinner::SetInputMode(std::int32_t mode) {
  if (mode == m_inputMode)
    return;
  m_inputMode = mode;
  ShowValue();
  Fire(&Spinner::OnInputModeChanged);
}

void Spinner::Fire(void (Spinner::*handler)(WidgetEventArgs&)) {
  // A call through a pointer to a virtual member still picks the override, so a derived class can
  // step in before the event is launched.
  WidgetEventArgs args(this);
  (this->*handler)(args);
}

void Spinner::ClampValue() {
  // SetValue(m_value) would return at once because nothing differs, so the clamped number is
  // worked out here first and passed on only when it is another one.
  const float clamped = std::clamp(m_value, m_minimum, std::max(m_minimum, m_maximum));
  if (clamped != m_value)
    SetValue(clamped);
}

void Spinner::ShowValue() {
  if (m_editbox)
    m_editbox->SetText(FormatValue());
}

} // namespace GUI
