#pragma once
// An allocator whose vectors leave the new elements of a trivial type uninitialised when they
// grow without a value (resize), for buffers that are filled whole before they are read:
// a file read into memory, pixels decoded into place. Growing a std::vector would first
// write zeros over every byte.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

template <typename T> class UninitialisedAllocator : public std::allocator<T> {
public:
  using std::allocator<T>::allocator;
  template <typename U> struct rebind { using other = UninitialisedAllocator<U>; };
  template <typename U> void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args> void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

using ByteBuffer = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;
// 32-bit ARGB pixels, rows top-down.
using PixelBuffer = std::vector<std::uint32_t, UninitialisedAllocator<std::uint32_t>>;

} // namespace platform
