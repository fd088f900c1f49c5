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

void PropertySet::BeginFillProperties() {
  for (auto& [name, slot] : m_properties)
    slot->m_changed = false;
}

void PropertySet::AddProperty(const std::string& name, Property* slot) {
  if (!slot)
    return;
  if (!m_properties.emplace(name, slot).second)
    a_log("PropertySet::AddProperty - property '%s' already exists", name.c_str());
}

void PropertySet::Set(const std::string& name, const std::string& value) {
  auto found = m_properties.find(name);
  if (found == m_properties.end()) {
    a_log("PropertySet::Set - property '%s' not found", name.c_str());
    return;
  }
  found->second->m_value = value;
  found->second->m_changed = true;
}

std::string PropertySet::Get(const std::string& name) const {
  auto found = m_properties.find(name);
  if (found == m_properties.end()) {
    a_log("PropertySet::Get - property '%s' not found", name.c_str());
    return {};
  }
  return found->second->m_value;
}

float PropertySet::CheckedFloat(const Property& slot, float minimum, float maximum, float fallback) const {
  const float value = slot.AsFloat();
  if (value >= minimum && value <= maximum)
    return value;
  const auto named = std::find_if(m_properties.begin(), m_properties.end(),
                                  [&slot](const auto& entry) { return entry.second == &slot; });
  return a_checkedFloat(value, minimum, maximum, fallback, "GUI property",
                        named == m_properties.end() ? std::string("?") : named->first);
}

const Property* PropertySet::FindProperty(const std::string& name) const {
  auto found = m_properties.find(name);
  return found == m_properties.end() ? nullptr : found->second;
}

} // namespace GUI
