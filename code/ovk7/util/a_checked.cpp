#include "util/a_checked.h"

#include "kernel/a_log.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

void logRefused(const std::string& source, const std::string& key, const std::string& text, double fallback) {
  a_log("%s: %s = %s is not a number, %g used", source.c_str(), key.c_str(), text.c_str(), fallback);
}

void logOutside(const std::string& source, const std::string& key, std::int64_t value, std::int64_t minimum,
                std::int64_t maximum, std::int64_t used) {
  a_log("%s: %s = %lld is not a number in %lld..%lld, %lld used", source.c_str(), key.c_str(),
        static_cast<long long>(value), static_cast<long long>(minimum), static_cast<long long>(maximum),
        static_cast<long long>(used));
}

} // namespace

float a_checkedFloat(float value, float minimum, float maximum, float fallback, const std::string& source,
                     const std::string& key) {
  if (value >= minimum && value <= maximum) // false for "nan"
    return value;
  a_log("%s: %s = %g is not a number in %g..%g, %g used", source.c_str(), key.c_str(), static_cast<double>(value),
        static_cast<double>(minimum), static_cast<double>(maximum), static_cast<double>(fallback));
  return fallback;
}

float a_clampedFloat(float value, float minimum, float maximum, float fallback, const std::string& source,
                     const std::string& key) {
  if (value >= minimum && value <= maximum)
    return value;
  const float used = std::isnan(value) ? fallback : value < minimum ? minimum : maximum;
  a_log("%s: %s = %g is not a number in %g..%g, %g used", source.c_str(), key.c_str(), static_cast<double>(value),
        static_cast<double>(minimum), static_cast<double>(maximum), static_cast<double>(used));
  return used;
}

std::int64_t a_checkedInt(std::int64_t value, std::int64_t minimum, std::int64_t maximum, std::int64_t fallback,
                          const std::string& source, const std::string& key) {
  if (value >= minimum && value <= maximum)
    return value;
  logOutside(source, key, value, minimum, maximum, fallback);
  return fallback;
}

std::int64_t a_clampedInt(std::int64_t value, std::int64_t minimum, std::int64_t maximum, const std::string& source,
                          const std::string& key) {
  if (value >= minimum && value <= maximum)
    return value;
  const std::int64_t used = value < minimum ? minimum : maximum;
  logOutside(source, key, value, minimum, maximum, used);
  return used;
}

float a_finiteFloat(double value, const std::string& text, float fallback, const std::string& source,
                    const std::string& key) {
  // A double beyond the float range would not convert (undefined behaviour), nor be finite.
  if (std::isfinite(value) && std::fabs(value) <= static_cast<double>(FLT_MAX))
    return static_cast<float>(value);
  logRefused(source, key, text, static_cast<double>(fallback));
  return fallback;
}

float a_dataFloat(const std::string& text, float fallback, const std::string& source, const std::string& key) {
  return a_finiteFloat(std::atof(text.c_str()), text, fallback, source, key);
}

double a_dataDouble(const std::string& text, double fallback, const std::string& source, const std::string& key) {
  const double value = std::atof(text.c_str());
  if (std::isfinite(value))
    return value;
  logRefused(source, key, text, fallback);
  return fallback;
}
