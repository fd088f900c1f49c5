#pragma once
// The engine's root class: anything owned through a base pointer derives it.
class aRoot {
public:
  virtual ~aRoot() = default;
};
