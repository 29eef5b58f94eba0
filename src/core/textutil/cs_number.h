#pragma once
// Number parsing, formatting and rounding with the rules the game's texts and
// config values were written for (invariant culture):
// - integer parsing allows surrounding white space and one leading sign;
// - float parsing also allows a decimal point, an exponent and thousands
//   separators in the integer part ("1,234.5");
// - single-precision values are first taken to 7 significant digits and
//   double-precision ones to 15, then rounded half away from zero to the
//   requested decimals ("F2" of 0.125 is "0.13"), as the original formats do;
// - a result that rounds to zero never shows a minus sign.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/rounding.h"

namespace textutil {

std::optional<int16_t> TryParseInt16(std::string_view text);
std::optional<int32_t> TryParseInt32(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);
std::optional<uint32_t> TryParseUInt32(std::string_view text);
std::optional<uint64_t> TryParseUInt64(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

// The parsed value, or `fallback` when the text is not a number of that type.
int32_t ParseInt32Or(std::string_view text, int32_t fallback);
int64_t ParseInt64Or(std::string_view text, int64_t fallback);
float ParseFloatOr(std::string_view text, float fallback);

// Standard formats: "" and "G[n]" (general), "D[n]" (integers, zero padded),
// "F[n]" (fixed), "N[n]" (fixed with "," groups), "E[n]" (scientific),
// "X[n]"/"x[n]" (integers, hexadecimal), "R" (round trip, floats). Anything
// else is a custom pattern of "0", "#", "," and "." with literal text around
// it ("0.00", "#,##0", "00"; a "%" makes it a percentage). An unusable
// format gives the default text.
std::string FormatInt(int64_t value, std::string_view format = {}, int bits = 32);
std::string FormatUInt(uint64_t value, std::string_view format = {});
std::string FormatSingle(float value, std::string_view format = {});
std::string FormatDouble(double value, std::string_view format = {});

// "d2": at least `digits` digits, zero padded after the sign.
std::string PadDigits(int64_t value, int digits);

// Rounding: halves to the even neighbour (the default of Math.Round and
// Mathf.RoundToInt) or away from zero; the rules themselves live in engine/rounding.h.
using engine::RoundHalfAwayFromZero;
using engine::RoundHalfAwayFromZeroToInt;
using engine::RoundHalfToEven;
using engine::RoundHalfToEvenToInt;
// Math.Round(value, decimals[, away from zero]).
double RoundTo(double value, int decimals, bool away_from_zero = false);

}  // namespace textutil
