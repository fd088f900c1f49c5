#pragma once
// The engine's small value types: colour, rectangle, float clamp and the lock.
#include "kernel/a_log.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>

// A 32-bit colour, 0xAARRGGBB when read as one number (files write it in that form).
class aColor {
public:
  constexpr aColor() = default;
  constexpr explicit aColor(std::uint32_t argb) : m_value(argb) {}
  constexpr aColor(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
      : m_value(std::uint32_t{a} << 24 | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b) {}

  constexpr std::uint32_t value() const { return m_value; }
  constexpr void setValue(std::uint32_t argb) { m_value = argb; }
  constexpr std::uint8_t alpha() const { return static_cast<std::uint8_t>(m_value >> 24); }
  constexpr std::uint8_t red() const { return static_cast<std::uint8_t>(m_value >> 16); }
  constexpr std::uint8_t green() const { return static_cast<std::uint8_t>(m_value >> 8); }
  constexpr std::uint8_t blue() const { return static_cast<std::uint8_t>(m_value); }

  // Channel values 0..1 stored as truncate(value * 255). Above 1 throws aException and
  // leaves the colour unchanged; below 0 stores 0.
  void SetNormalAlpha(float alpha) {
    A_HARD_ASSERT_AT(alpha <= 1.f, "kernel/a_types.h", 261);
    setByte(24, alpha);
  }
  void SetNormalRed(float red) {
    A_HARD_ASSERT_AT(red <= 1.f, "kernel/a_types.h", 263);
    setByte(16, red);
  }
  void SetNormalGreen(float green) {
    A_HARD_ASSERT_AT(green <= 1.f, "kernel/a_types.h", 265);
    setByte(8, green);
  }
  void SetNormalBlue(float blue) {
    A_HARD_ASSERT_AT(blue <= 1.f, "kernel/a_types.h", 267);
    setByte(0, blue);
  }

  constexpr bool operator==(const aColor&) const = default;

private:
  void setByte(int shift, float normal) {
    const double scaled = static_cast<double>(normal) * 255.0;
    // NaN and negative values store 0 (a negative must not wrap to a large byte).
    const std::uint32_t byte = scaled > 0.0 ? static_cast<std::uint32_t>(scaled) & 0xFFu : 0u;
    m_value = (m_value & ~(0xFFu << shift)) | byte << shift;
  }

  std::uint32_t m_value = 0;
};

// A rectangle of int16 x, y and uint16 width, height; right and bottom edges exclusive.
// Edge arithmetic is done in 32-bit ints and stored back into the 16-bit fields.
struct aRect {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;

  constexpr aRect() = default;
  constexpr aRect(int x_, int y_, int width_, int height_)
      : x(static_cast<std::int16_t>(x_)), y(static_cast<std::int16_t>(y_)),
        width(static_cast<std::uint16_t>(width_)), height(static_cast<std::uint16_t>(height_)) {}

  constexpr int right() const { return int{x} + int{width}; }
  constexpr int bottom() const { return int{y} + int{height}; }

  // Rectangles that only touch do not intersect.
  constexpr bool intersects(const aRect& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  // The point is cut to 16 bits first.
  constexpr bool contains(int px, int py) const {
    const int cx = static_cast<std::int16_t>(px);
    const int cy = static_cast<std::int16_t>(py);
    return x <= cx && cx < right() && y <= cy && cy < bottom();
  }
  // All fields 0 when the rectangles are apart; equal edges give a 0 width or height there.
  constexpr aRect intersection(const aRect& o) const {
    const int left = std::max<int>(x, o.x), top = std::max<int>(y, o.y);
    const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r < left || b < top)
      return aRect();
    return aRect(left, top, r - left, b - top);
  }
  constexpr aRect unite(const aRect& o) const {
    const int left = std::min<int>(x, o.x), top = std::min<int>(y, o.y);
    const int r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return aRect(left, top, r - left, b - top);
  }
  constexpr bool operator==(const aRect&) const = default;
};

// A number cut toward zero into an integer type: values beyond its range stay at its ends
// and NaN gives 0, where a plain conversion would be undefined.
template <class Int>
constexpr Int a_truncTo(double value) {
  if (value != value)
    return 0;
  if (value <= static_cast<double>(std::numeric_limits<Int>::min()))
    return std::numeric_limits<Int>::min();
  if (value >= static_cast<double>(std::numeric_limits<Int>::max()))
    return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

// low when value < low, else high when high < value, else value (low is tested first).
constexpr float a_clampFloat(float value, float low, float high) {
  return value < low ? low : (high < value ? high : value);
}

// The engine's lock: re-entrant, used as a base class and taken through aScopedLock.
class aCriticalSection {
public:
  aCriticalSection() = default;
  virtual ~aCriticalSection() = default;
  aCriticalSection(const aCriticalSection&) = delete;
  aCriticalSection& operator=(const aCriticalSection&) = delete;

  void enter() const { m_mutex.lock(); }
  void leave() const { m_mutex.unlock(); }

private:
  mutable std::recursive_mutex m_mutex;
};

// Holds a critical section for the length of a scope, exceptions included.
class aScopedLock {
public:
  explicit aScopedLock(const aCriticalSection* section) : m_section(section) {
    if (m_section)
      m_section->enter();
  }
  explicit aScopedLock(const aCriticalSection& section) : aScopedLock(&section) {}
  ~aScopedLock() {
    if (m_section)
      m_section->leave();
  }
  aScopedLock(const aScopedLock&) = delete;
  aScopedLock& operator=(const aScopedLock&) = delete;

private:
  const aCriticalSection* m_section;
};
