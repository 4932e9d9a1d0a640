/*
 * Each calculation fills a zero-initialised TireDimensions from top to bottom, because the
 * diameter needs the sidewall pair and the rim, and the circumference needs the diameter.
 */
#include "tire/tire_size.h"

namespace ruxo {

TireDimensions compute_inch_tire(InchTireSize size) {
  TireDimensions d;
  d.sidewall_pair_cm = (size.tread_width_in * kInchSidewallPairFactor) * kCentimetresPerMetre;
  d.rim_diameter_cm = size.rim_diameter_in * kCentimetresPerInch;
  d.overall_diameter_cm = d.sidewall_pair_cm + d.rim_diameter_cm;
  d.rolling_circumference_cm = d.overall_diameter_cm * kPi;
  return d;
}

TireDimensions compute_metric_tire(MetricTireSize size) {
  TireDimensions d;
  d.tread_width_cm = size.tread_width_mm / kMillimetresPerCentimetre;
  // Dividing first is part of the result: 205 mm is 20.5 cm, then 0.205 x 55 gives about 11.275
  // cm.
  const double sidewall_cm = (d.tread_width_cm / kPercent) * size.sidewall_ratio;
  d.sidewall_pair_cm = sidewall_cm + sidewall_cm;
  d.rim_diameter_cm = size.rim_diameter_in * kCentimetresPerInch;
  d.overall_diameter_cm = d.sidewall_pair_cm + d.rim_diameter_cm;
  d.rolling_circumference_cm = d.overall_diameter_cm * kPi;
  return d;
}

double sidewall_height_cm(const TireDimensions& dimensions) {
  return dimensions.sidewall_pair_cm / 2;
}

}  // namespace ruxo
