/*
 * Stores configuration text in named slots and turns it into numbers on request. Set looks a slot
 * up through the list of sources, writes text and changed flag, and leaves the set's own address
 * in the slot, so that a later integer conversion can log a refused word under the property's
 * name. A source is either a class's shared table of offsets paired with one object's slot record,
 * or the slots added one by one. Lookups take the sources in order, so the earliest registration
 * of a name wins.
 */
#include "gui/PropertySet.h"

#include "kernel/a_log.h"
#include "util/a_checked.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace GUI {

namespace {

// "%x" into 32 bits (the number readers follow scanf, a_scanInt).
bool readHex(const char*& cursor, std::uint32_t& value) {
  // unsigned long has 64 bits on some platforms; the cast then keeps the low 32, so a read value
  // of 0x1FFFFFFFF becomes 0xFFFFFFFF.
  unsigned long read = 0;
  if (!a_scanHex(cursor, read))
    return false;
  value = static_cast<std::uint32_t>(read);
  return true;
}

} // namespace

std::int64_t Property::IntegerOf(std::string_view word, std::int64_t minimum, std::int64_t maximum) const {
  std::int64_t value = 0;
  // A good word returns here without a log line; only a refused or out-of-range one goes on to the
  // step that holds it.
  if (a_isIntIn(word, minimum, maximum, value))
    return value;
  // No integer stays 0; one beyond the range takes its nearer end.
  a_isIntHeldIn(word, minimum, maximum, value);
  // Only Set fills m_filledBy, so a slot that was never set has nobody to name it and its empty
  // text gives 0 silently.
  if (m_filledBy)
    a_logNotInt(m_filledBy->GetLogSource(), m_filledBy->NameOf(*this), word, minimum, maximum, value);
  return value;
}

std::int32_t Property::AsInt() const {
  return static_cast<std::int32_t>(
      IntegerOf(m_value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

float Property::AsFloat() const {
  const char* cursor = m_value.c_str();
  float value = 0.f;
  a_scanFloat(cursor, value);
  return value;
}

bool Property::AsBool() const { return AsInt() != 0; }

aRect Property::AsRect() const {
  using Place = std::numeric_limits<std::int16_t>;
  using Size = std::numeric_limits<std::uint16_t>;
  // Given through Set, "-5 10 70000 20" becomes -5, 10, 65535, 20, and the third word is logged.
  constexpr std::pair<std::int64_t, std::int64_t> kRanges[] = {
      {Place::min(), Place::max()}, {Place::min(), Place::max()}, {0, Size::max()}, {0, Size::max()}};
  std::vector<std::string> words;
  a_split(m_value, words, " \t");
  std::int64_t fields[4] = {0, 0, 0, 0};
  for (std::size_t index = 0; index < std::size(fields) && index < words.size(); ++index)
    fields[index] = IntegerOf(words[index], kRanges[index].first, kRanges[index].second);
  return aRect(static_cast<int>(fields[0]), static_cast<int>(fields[1]), static_cast<int>(fields[2]),
               static_cast<int>(fields[3]));
}

void Property::AsFloat2(float& first, float& second) const {
  const char* cursor = m_value.c_str();
  if (a_scanFloat(cursor, first))
    a_scanFloat(cursor, second);
}

std::uint32_t Property::AsHex() const {
  const char* cursor = m_value.c_str();
  std::uint32_t value = 0;
  readHex(cursor, value);
  return value;
}

std::array<std::uint32_t, 4> Property::AsHex4() const {
  const char* cursor = m_value.c_str();
  std::array<std::uint32_t, 4> values{};
  // Each read moves the cursor on and the first failure ends the loop: "FF 10" gives 255, 16, 0,
  // 0.
  for (std::uint32_t& value : values)
    if (!readHex(cursor, value))
      break;
  return values;
}

void PropertyTable::Add(const char* name, std::ptrdiff_t offset) {
  if (!m_names.Add(name, offset))
    a_log("PropertySet::AddProperty - property '%s' already exists", name);
}

Property* PropertySet::Find(std::string_view name) const {
  for (const Source& source : m_sources) {
    if (!source.table) {
      if (const auto* found = m_single.Find(name))
        return found->value;
    } else if (const auto* found = source.table->Find(name)) {
      // The table holds byte offsets from the start of a slot record, so the same entry leads to a
      // different slot for each object. The record given to AddProperties must be of the class the
      // table was built from, or the offset lands on something else.
      return reinterpret_cast<Property*>(source.slots + found->value);
    }
  }
  return nullptr;
}

// Visits every registration, including a table's slot whose name an earlier source already holds
// and which Find therefore never returns.
template <class Visit> void PropertySet::ForEachSlot(Visit visit) const {
  for (const Source& source : m_sources) {
    if (!source.table) {
      for (const auto& entry : m_single.Entries())
        visit(entry.name, *entry.value);
    } else {
      for (const auto& entry : source.table->Entries())
        visit(entry.name, *reinterpret_cast<Property*>(source.slots + entry.value));
    }
  }
}

void PropertySet::BeginFillProperties() {
  ForEachSlot([](std::string_view, Property& slot) { slot.m_changed = false; });
}

void PropertySet::AddProperty(const char* name, Property* slot) {
  if (!slot)
    return;
  if (Find(name)) {
    a_log("PropertySet::AddProperty - property '%s' already exists", name);
    return;
  }
  // The source for single slots is pushed once, before the first of them is added; later ones join
  // it at that place in the order.
  if (m_single.Entries().empty())
    m_sources.push_back({nullptr, nullptr});
  m_single.Add(name, slot);
}

void PropertySet::AddProperties(const PropertyTable& table, void* slots) {
  // The flag belongs to the shared table, so only the first object pays for the comparison. It has
  // to run before the push below, after which Find would meet every name in the table itself.
  if (!table.m_checked) {
    table.m_checked = true;
    for (const auto& entry : table.m_names.Entries())
      if (Find(entry.name))
        a_log("PropertySet::AddProperty - property '%s' already exists", std::string(entry.name).c_str());
  }
  m_sources.push_back({&table.m_names, static_cast<char*>(slots)});
}

void PropertySet::Set(const std::string& name, std::string value) {
  Property* found = Find(name);
  if (!found) {
    a_log("PropertySet::Set - property '%s' not found", name.c_str());
    return;
  }
  found->m_value = std::move(value);
  found->m_changed = true;
  found->m_filledBy = this;
}

std::string PropertySet::Get(const std::string& name) const {
  const Property* found = Find(name);
  if (!found) {
    a_log("PropertySet::Get - property '%s' not found", name.c_str());
    return {};
  }
  return found->m_value;
}

// Compares addresses, not text. The test for "?" keeps the first name when one slot is registered
// under several.
std::string PropertySet::NameOf(const Property& slot) const {
  std::string named = "?";
  ForEachSlot([&](std::string_view name, const Property& registered) {
    if (&registered == &slot && named == "?")
      named = name;
  });
  return named;
}

float PropertySet::CheckedFloat(const Property& slot, float minimum, float maximum, float fallback) const {
  const float value = slot.AsFloat();
  // A NaN fails both comparisons and so goes the same way as a value out of range. NameOf walks
  // all the slots, which is why it is called only on that path.
  if (value >= minimum && value <= maximum)
    return value;
  return a_checkedFloat(value, minimum, maximum, fallback, GetLogSource(), NameOf(slot));
}

const Property* PropertySet::FindProperty(const std::string& name) const { return Find(name); }

} // namespace GUI
