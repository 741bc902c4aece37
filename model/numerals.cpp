/*
 * Picks a Russian noun form by the last two digits, testing 11 to 14 first so that 12 takes `many`
 * despite its 2.
 */
#include "numerals.h"

const char *PluralForm(std::int64_t n, const char *one, const char *few, const char *many) {
  const std::int64_t tens = n % 100, units = n % 10;
  if (tens >= 11 && tens <= 14)
    return many;
  if (units == 1)
    return one;
  if (units >= 2 && units <= 4)
    return few;
  return many;
}

std::string CountText(std::int64_t n, const char *one, const char *few, const char *many) {
  return std::to_string(n) + " " + PluralForm(n, one, few, many);
}
