#include "util/a_checked.h"

#include "kernel/a_log.h"

float a_checkedFloat(float value, float minimum, float maximum, float fallback, const std::string& source,
                     const std::string& key) {
  if (value >= minimum && value <= maximum) // false for "nan"
    return value;
  a_log("%s: %s = %g is not a number in %g..%g, %g used", source.c_str(), key.c_str(), static_cast<double>(value),
        static_cast<double>(minimum), static_cast<double>(maximum), static_cast<double>(fallback));
  return fallback;
}

std::int64_t a_clampedInt(std::int64_t value, std::int64_t minimum, std::int64_t maximum, const std::string& source,
                          const std::string& key) {
  if (value >= minimum && value <= maximum)
    return value;
  const std::int64_t used = value < minimum ? minimum : maximum;
  a_log("%s: %s = %lld is not a number in %lld..%lld, %lld used", source.c_str(), key.c_str(),
        static_cast<long long>(value), static_cast<long long>(minimum), static_cast<long long>(maximum),
        static_cast<long long>(used));
  return used;
}
