// Placeholder bodies.
#include "rating.h"

void TRating::CreateRating() {}
void TRating::LoadRating(const std::string &) {}
void TRating::SaveRating(const std::string &) const {}
int TRating::Enter(const TShortString<20> &, std::uint16_t) { return 0; }
std::string TRating::Serialize(const TRating &) { return {}; }
TRating TRating::Parse(const std::string &) { return {}; }
