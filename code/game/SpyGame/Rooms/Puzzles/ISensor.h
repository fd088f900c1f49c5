#pragma once
// Where a polygraph track takes its needle readings from. The owner of the tracks implements
// it and outlives them; nothing deletes a sensor through this interface.
class ISensor {
public:
  // A reading in 0..amplitude: active while the track's reaction time runs, reacting when the
  // track takes part in the current reaction.
  virtual float GetValue(bool active, bool reacting) = 0;

protected:
  ~ISensor() = default;
};
