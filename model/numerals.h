// Russian nouns after a number agree with it: 1 день, 2 дня, 5 дней, 11 дней, 21 день.
#pragma once

#include <cstdint>
#include <string>

// The form for n: `one` after 1, 21, 31…, `few` after 2..4, 22..24…, `many` after the rest,
// 11..14 included; a negative n takes `many`. The forms are UTF-8.
const char *PluralForm(std::int64_t n, const char *one, const char *few, const char *many);

// The number and its noun: CountText(5, "день", "дня", "дней") is "5 дней".
std::string CountText(std::int64_t n, const char *one, const char *few, const char *many);
