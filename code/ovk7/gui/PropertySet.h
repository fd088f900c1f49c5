#pragma once
// Named text properties that configure GUI objects (widgets, styles, mouse cursors).
#include "kernel/a_types.h"
#include "util/a_string.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace GUI {

// One property slot. It lives inside the object that declares it (as a member) and is
// registered with that object's PropertySet under a name.
class Property {
public:
  const std::string& GetValue() const { return m_value; }
  // True when the slot was assigned through PropertySet::Set since the last BeginFillProperties.
  bool IsChanged() const { return m_changed; }

  // Conversions of the slot's text, with the rules of the C library's formatted input
  // ("%i", "%f", "%x" ...). A number that cannot be read gives the value stated.
  // "%i": a leading "0x" reads hexadecimal and a leading "0" octal; 0 when unreadable.
  std::int32_t AsInt() const;
  // "%f"; 0 when unreadable.
  float AsFloat() const;
  // "%i" is non-zero; false when unreadable (so "true" is false).
  bool AsBool() const;
  // "%hi %hi %hi %hi" as x, y, width, height; numbers that are missing read as 0.
  aRect AsRect() const;
  // "%f %f" into the two floats; one that cannot be read keeps the caller's value.
  void AsFloat2(float& first, float& second) const;
  // "%x" (no prefix needed: "FFFF0000"); 0 when unreadable.
  std::uint32_t AsHex() const;
  // "%x %x %x %x"; missing values are 0.
  std::array<std::uint32_t, 4> AsHex4() const;

private:
  friend class PropertySet;

  std::string m_value;
  bool m_changed = false;
};

// A table from property name (compared without regard to ASCII case) to the slots of
// the derived object. Set only stores text: the object turns the slots into its fields
// in EndFillProperties, normally only the slots whose changed flag is set.
class PropertySet {
public:
  PropertySet() = default;
  virtual ~PropertySet() = default;
  // The table points into the object itself, so a copy would point into the original.
  PropertySet(const PropertySet&) = delete;
  PropertySet& operator=(const PropertySet&) = delete;

  // Clears the changed flag of every registered slot.
  virtual void BeginFillProperties();
  // Converts the changed slots into fields; nothing in the base.
  virtual void EndFillProperties() {}

  // Registers a slot under a name. A null slot is ignored; a name already present is
  // logged and the first registration stays.
  void AddProperty(const std::string& name, Property* slot);
  // Stores the text in the slot and marks it changed; an unknown name is logged.
  void Set(const std::string& name, const std::string& value);
  // The slot's text; an unknown name is logged and gives "".
  std::string Get(const std::string& name) const;
  // The slot registered under the name, or null; never logs.
  const Property* FindProperty(const std::string& name) const;
  // The slot's AsFloat when it is a number within [minimum, maximum]; otherwise the
  // fallback (the property's default), with a log line naming the property and the value
  // (a_checkedFloat). For values that become sizes, times, integers or colours.
  float CheckedFloat(const Property& slot, float minimum, float maximum, float fallback) const;

private:
  std::map<std::string, Property*, aLessNoCase> m_properties;
};

} // namespace GUI
