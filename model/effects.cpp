// Placeholder bodies; the hourly effects are being written.
#include "student.h"

void TStudent::DoParty() {}
void TStudent::DoGirls() {}
void TStudent::DoDisco() {}
void TStudent::DoNightWalk() {}
void TStudent::DoCinema() {}
void TStudent::DoDate() {}
void TStudent::DoMusic() {}
void TStudent::DoInternet() {}
void TStudent::DoSleep() {}
void TStudent::DoHospital() {}
void TStudent::DoLibrary() {}
void TStudent::DoCopyNotes() {}
void TStudent::DoBeer() {}
void TStudent::DoVodka() {}
void TStudent::DoSpirit() {}
void TStudent::DoVisitFriend() {}
void TStudent::DoEatHome() {}
void TStudent::DoWash() {}
void TStudent::DoCallParents() {}
void TStudent::DoWork() {}
void TStudent::DoBorrow() {}
void TStudent::DoRepay() {}
void TStudent::DoLectures() {}
void TStudent::DoIdle() {}
