// Tire sizes and the main dimensions computed from them.
//
// Pure arithmetic: nothing here reads input or writes output. Nothing is
// validated either: zero, negative and fractional sizes go through the
// arithmetic unchanged, and every function returns a result.
#ifndef RUXO_TIRE_TIRE_SIZE_H_
#define RUXO_TIRE_TIRE_SIZE_H_

namespace ruxo {

// Ten decimals on purpose: the published circumferences were computed with
// this value, not with the full-precision pi.
inline constexpr double kPi = 3.1415926535;
inline constexpr double kCentimetresPerInch = 2.54;
// Both sidewalls of the inch notation, in metres per inch of tread width
// (2 x 0.0254): the sidewall is as high as the tread is wide.
inline constexpr double kInchSidewallPairFactor = 0.0508;
inline constexpr double kCentimetresPerMetre = 100;
inline constexpr double kMillimetresPerCentimetre = 10;
// Turns the sidewall type (a percentage) into a fraction of the tread width.
inline constexpr double kPercent = 100;

// A size in the inch notation, as in 3.00-10.
struct InchTireSize {
  double tread_width_in = 0;   // the 3.00
  double rim_diameter_in = 0;  // the 10
};

// A size in the metric notation, as in 205/55-R16.
struct MetricTireSize {
  double tread_width_mm = 0;   // the 205
  double sidewall_ratio = 0;   // the 55: sidewall height, percent of the width
  double rim_diameter_in = 0;  // the 16
};

// The main dimensions of a tire, all in centimetres.
struct TireDimensions {
  // Set by the metric calculation only; 0 for the inch notation, which has
  // no such figure.
  double tread_width_cm = 0;
  // Both sidewalls together (above and below the rim): what enters the
  // diameter. See sidewall_height_cm() for one sidewall.
  double sidewall_pair_cm = 0;
  double rim_diameter_cm = 0;
  double overall_diameter_cm = 0;       // sidewall pair + rim diameter
  double rolling_circumference_cm = 0;  // overall diameter x kPi
};

// Dimensions of an inch-notation size. Each figure is computed in a fixed
// order of operations, so results are the same to the last bit everywhere:
//   sidewall pair = (tread width x 0.0508) x 100
//   rim           = rim diameter x 2.54
//   diameter      = sidewall pair + rim
//   circumference = diameter x kPi
TireDimensions compute_inch_tire(InchTireSize size);

// Dimensions of a metric-notation size, in this order of operations:
//   tread width   = tread width (mm) / 10
//   sidewall pair = s + s, where s = (tread width (cm) / 100) x sidewall type
//   rim           = rim diameter x 2.54
//   diameter      = sidewall pair + rim
//   circumference = diameter x kPi
TireDimensions compute_metric_tire(MetricTireSize size);

// Height of one sidewall in centimetres: half of dimensions.sidewall_pair_cm.
double sidewall_height_cm(const TireDimensions& dimensions);

}  // namespace ruxo

#endif  // RUXO_TIRE_TIRE_SIZE_H_
