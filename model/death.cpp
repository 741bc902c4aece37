// Placeholder bodies.
#include "student.h"

void TStudent::CheckDeath() {}
void TStudent::GameOver() {}
std::uint16_t TStudent::Score() const { return 0; }
