#pragma once
// Named text properties that configure GUI objects (widgets, styles, mouse cursors).
#include "gui/NameTable.h"
#include "kernel/a_types.h"
#include "util/a_string.h"

#include <array>
#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GUI {

class PropertySet;

// One property slot. It lives inside the object that declares it (as a member) and is
// registered with that object's PropertySet under a name. It belongs to its object: a copy
// would point back at the original's set.
class Property {
public:
  Property() = default;
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;

  const std::string& GetValue() const { return m_value; }
  // True when the slot was assigned through PropertySet::Set since the last BeginFillProperties.
  bool IsChanged() const { return m_changed; }

  // Conversions of the slot's text. A number that cannot be read gives the value stated.
  // Integers follow the data's one rule (a_isIntHeldIn): blanks, a sign and decimal digits
  // ("0x10", "1e3", "nan", "12px" and "" are none); one that is no integer gives 0, and one
  // beyond what its field holds stays at the field's end. A text given through Set that is
  // refused or held so is logged by the set with its property's name and the text.
  // A 32-bit integer.
  std::int32_t AsInt() const;
  // "%f"; 0 when unreadable.
  float AsFloat() const;
  // AsInt is non-zero (so "true" is false).
  bool AsBool() const;
  // Up to four integers separated by blanks: x and y within 16 signed bits, width and height
  // within 16 unsigned bits; numbers that are missing read as 0, words after the fourth are
  // not read.
  aRect AsRect() const;
  // "%f %f" into the two floats; one that cannot be read keeps the caller's value.
  void AsFloat2(float& first, float& second) const;
  // "%x" (no prefix needed: "FFFF0000"); 0 when unreadable.
  std::uint32_t AsHex() const;
  // "%x %x %x %x"; missing values are 0.
  std::array<std::uint32_t, 4> AsHex4() const;

private:
  friend class PropertySet;

  // The integer of one word within [minimum, maximum], as AsInt describes.
  std::int64_t IntegerOf(std::string_view word, std::int64_t minimum, std::int64_t maximum) const;

  std::string m_value;
  bool m_changed = false;
  // The set whose Set gave the text; null while the slot holds its first, empty text.
  const PropertySet* m_filledBy = nullptr;
};

// The properties one class declares, made once for all its objects: each name with the
// place of its slot in the class's slot record, so that an object registers them all in
// one step (AddProperties) instead of name by name.
class PropertyTable {
public:
  template <class Slots, std::size_t N>
  explicit PropertyTable(const std::pair<const char*, Property Slots::*> (&entries)[N]) {
    const Slots record{};
    const auto* start = reinterpret_cast<const char*>(&record);
    for (const auto& [name, member] : entries)
      Add(name, reinterpret_cast<const char*>(&(record.*member)) - start);
  }
  PropertyTable(const PropertyTable&) = delete;
  PropertyTable& operator=(const PropertyTable&) = delete;

private:
  friend class PropertySet;
  // A name twice in the table is logged; the first stays.
  void Add(const char* name, std::ptrdiff_t offset);

  NameTable<std::ptrdiff_t> m_names;
  // Compared with the names registered before it, when first used.
  mutable bool m_checked = false;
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

  // Registers a slot under a name, which must outlive the set (the classes' own literals).
  // A null slot is ignored; a name already present is logged and the first registration
  // stays.
  void AddProperty(const char* name, Property* slot);
  // Registers every property of the table, whose slots lie in the object's slot record of
  // the table's class. A name already present stays as it was (logged when the table is
  // first used: a class registers its table after the same ones every time).
  void AddProperties(const PropertyTable& table, void* slots);
  // Stores the text in the slot and marks it changed; an unknown name is logged.
  void Set(const std::string& name, std::string value);
  // The slot's text; an unknown name is logged and gives "".
  std::string Get(const std::string& name) const;
  // The slot registered under the name, or null; never logs.
  const Property* FindProperty(const std::string& name) const;
  // The slot's AsFloat when it is a number within [minimum, maximum]; otherwise the
  // fallback (the property's default), with a log line naming the property and the value
  // (a_checkedFloat). For values that become sizes, times, integers or colours.
  float CheckedFloat(const Property& slot, float minimum, float maximum, float fallback) const;
  // What the object's log lines about its properties name it by; the widget names itself.
  virtual std::string GetLogSource() const { return "GUI property"; }

private:
  friend class Property;

  // The name the slot is registered under; "?" for a slot of another set.
  std::string NameOf(const Property& slot) const;
  // Where names are looked up, in the order registered: a class's table with its object's
  // slot record, or (table null) the slots added one by one.
  struct Source {
    const NameTable<std::ptrdiff_t>* table;
    char* slots;
  };
  Property* Find(std::string_view name) const;
  template <class Visit> void ForEachSlot(Visit visit) const;

  std::vector<Source> m_sources;
  NameTable<Property*> m_single;
};

} // namespace GUI
