// Placeholder bodies.
#include "fileerror.h"
#include "student.h"

void TStudent::SaveToFile(const std::string &) const {}
void TStudent::LoadFromFile(const std::string &) {}
