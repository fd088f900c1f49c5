#include "gui/PropertySet.h"

#include "kernel/a_log.h"
#include "util/a_checked.h"

#include <algorithm>

namespace GUI {

namespace {

// "%x" into 32 bits (the number readers follow scanf, a_scanInt).
bool readHex(const char*& cursor, std::uint32_t& value) {
  unsigned long read = 0;
  if (!a_scanHex(cursor, read))
    return false;
  value = static_cast<std::uint32_t>(read);
  return true;
}

} // namespace

std::int32_t Property::AsInt() const {
  const char* cursor = m_value.c_str();
  long value = 0;
  a_scanInt(cursor, value);
  return static_cast<std::int32_t>(value);
}

float Property::AsFloat() const {
  const char* cursor = m_value.c_str();
  float value = 0.f;
  a_scanFloat(cursor, value);
  return value;
}

bool Property::AsBool() const { return AsInt() != 0; }

aRect Property::AsRect() const {
  const char* cursor = m_value.c_str();
  long fields[4] = {0, 0, 0, 0};
  for (long& field : fields)
    if (!a_scanInt(cursor, field))
      break;
  // "%hi" stores each number cut to 16 bits.
  return aRect(static_cast<std::int16_t>(fields[0]), static_cast<std::int16_t>(fields[1]),
               static_cast<std::int16_t>(fields[2]), static_cast<std::int16_t>(fields[3]));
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
      return reinterpret_cast<Property*>(source.slots + found->value);
    }
  }
  return nullptr;
}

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
  if (m_single.Entries().empty())
    m_sources.push_back({nullptr, nullptr});
  m_single.Add(name, slot);
}

void PropertySet::AddProperties(const PropertyTable& table, void* slots) {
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
}

std::string PropertySet::Get(const std::string& name) const {
  const Property* found = Find(name);
  if (!found) {
    a_log("PropertySet::Get - property '%s' not found", name.c_str());
    return {};
  }
  return found->m_value;
}

float PropertySet::CheckedFloat(const Property& slot, float minimum, float maximum, float fallback) const {
  const float value = slot.AsFloat();
  if (value >= minimum && value <= maximum)
    return value;
  std::string named = "?";
  ForEachSlot([&](std::string_view name, const Property& registered) {
    if (&registered == &slot && named == "?")
      named = name;
  });
  return a_checkedFloat(value, minimum, maximum, fallback, "GUI property", named);
}

const Property* PropertySet::FindProperty(const std::string& name) const { return Find(name); }

} // namespace GUI
