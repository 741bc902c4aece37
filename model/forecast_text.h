// What the forecast tells the player, in Russian.
#pragma once

#include <string>

#include "forecast.h"

// All texts are UTF-8.
std::string SeriesName(TSeries g); // "Настрой", "Жрачка", "Пиво", "Хм...", "Здоровье", ...
// count of total as a share out of 100, rounded, where a share that is there never reads as
// none and one that is not whole never as all.
int Per100(int count, int total);
// What a death from that level is told by: "от голода", "от скуки", ...
const char *DeathWords(int cause);
// "2 дня 5 часов", "1 час", "3 дня"
std::string DurationText(int hours);
// Two or three sentences on the forecast: when and from what the student may die, or that he
// lives through it in every run, and the session's marks and expulsion when it is in reach.
std::string ForecastSentences(const TForecast &f);
// What those sentences come to without their numbers: the student dead, living through every
// run (over the span the forecast covers), or dying in some. The same for the same outlook
// however the hours and shares move, so that only a change of it is worth telling.
std::string ForecastVerdict(const TForecast &f);
// The five expected marks of the session, "4, 4, 3, 4, 5"; empty when no run sits it.
std::string ExpectedMarks(const TForecast &f);
// What the forecast of a plan says for the adviser's window and the command line: "alive at
// the session in 97 of 100 runs, expected marks 4, 4, 3, 4, 5, first danger".
struct TPlanOutlook {
  int AliveOf100 = 0;
  std::string Marks;       // "4, 4, 3, 4, 5", or empty when no run sits the session
  std::string FirstDanger; // "Через 2 дня 3 часа от голода", or "нет"
};
TPlanOutlook Outlook(const TForecast &f);
// "За час: Настрой +2…+3, Пиво +1…+2, Деньги −1" and whether the action may start now.
std::string ActionHourText(const TStudent &s, int n);
