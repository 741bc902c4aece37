/*
 * Holds the fixed table of student actions and the rules for their bonuses and start hours.
 * CreateActions turns the table rows into TAction objects in the student's Actions array, and
 * PlayHour later takes an action's effect from there and calls it once per game hour. Some effects
 * scale their gain by the action's Bonus and spend it through UseBonus, while Sunday hours refill
 * the one for calling parents. Row order fixes the action numbers, so the table, the Act constants
 * and the plan cells have to agree.
 */
#include "action.h"
#include "student.h"

TAction::TAction(std::uint8_t minHours, std::uint8_t defHours, std::uint8_t maxHours,
                 std::string_view caption, std::string_view stateText, TEffect effect,
                 std::uint8_t bonus, std::uint8_t startFrom, std::uint8_t startTo)
    : Bonus(bonus), MinHours(minHours), DefHours(defHours), MaxHours(maxHours),
      Caption(TShortString<255>::FromUtf8(caption)),
      StateText(TShortString<255>::FromUtf8(stateText)), StartFrom(startFrom), StartTo(startTo),
      Effect(effect) {}

// Refilling stops at exactly 2, the value CreateActions starts with: steps of 1 take a spent bonus
// from 0 to 1 to 2, and further calls change nothing.
void TAction::AddBonus(std::uint8_t amount) {
  if (Bonus != 2)
    Bonus = static_cast<std::uint8_t>(Bonus + amount);
}

// The test for 0 keeps the unsigned byte from wrapping to 255.
void TAction::UseBonus() {
  if (Bonus != 0)
    --Bonus;
}

bool TAction::MayStartAt(int hour) const {
  // Both ends count as allowed start hours, so 10 to 19 accepts 19 but not 20.
  if (StartFrom < StartTo)
    return StartFrom <= hour && hour <= StartTo;
  // The window runs over midnight: with 22 to 2, hours 23 and 1 pass and 12 does not.
  if (StartTo < StartFrom)
    return hour >= StartFrom || hour <= StartTo;
  return false;
}

// Number of start hours in the window, both ends included: 10 to 19 gives 10, and 22 to 2 gives 24
// - 22 + 2 + 1 = 5.
int TAction::PlanStartCount() const {
  return StartFrom < StartTo ? StartTo - StartFrom + 1 : 24 - StartFrom + StartTo + 1;
}

namespace {

struct TActionRow {
  std::uint8_t Min, Def, Max;
  const char *Caption;
  const char *StateText;
  TEffect Effect;
  std::uint8_t From, To;
  const char *Picture;
};

// Row i describes action i + 1. Moving a row renumbers the actions, and effects that look
// themselves up by an Act constant would then read another action's bonus.
const TActionRow kCatalogue[Act::Count] = {
    {3, 4, 8, "Сходить на вечеринку", "На вечерине", &TStudent::DoParty, 0, 23, "big/love.jpg"},
    {3, 6, 6, "Сходить к девчонкам с экономики", "В гостях у экономики", &TStudent::DoGirls, 0, 23,
     "big/love.jpg"},
    {3, 7, 7, "Сходить на дискач в Реактор", "Отрывается на дискаче в Реакторе", &TStudent::DoDisco,
     22, 2, "big/love.jpg"},
    {2, 3, 8, "Прогуляться по ночному Минску", "Гуляет по ночному Минску", &TStudent::DoNightWalk,
     22, 5, "big/love.jpg"},
    {2, 3, 3, "Сходить с девушкой в кино", "Смотрит фильм в кинотеатре", &TStudent::DoCinema, 16,
     21, "big/love.jpg"},
    {1, 5, 8, "Встретиться с девушкой", "Встречается с девушкой", &TStudent::DoDate, 0, 23,
     "big/love.jpg"},
    {1, 3, 8, "Послушать музыку", "Слушает музыку", &TStudent::DoMusic, 0, 23, "big/raznoe.jpg"},
    {2, 5, 16, "Слазить в интернет(по беспарольке:))", "В интернете", &TStudent::DoInternet, 0, 23,
     "big/raznoe.jpg"},
    {1, 8, 12, "Поспать", "Спит", &TStudent::DoSleep, 0, 23, "big/son_b.jpg"},
    {2, 4, 6, "Подлечиться в 33-ей поликлинике", "Лечится в больнице", &TStudent::DoHospital, 0, 23,
     "big/raznoe.jpg"},
    {1, 3, 8, "Посетить библиотеку", "В библиотеке", &TStudent::DoLibrary, 10, 19,
     "big/uchoba.jpg"},
    {2, 2, 6, "Переписать конспект", "Переписывает конспект", &TStudent::DoCopyNotes, 0, 23,
     "big/uchoba.jpg"},
    {2, 2, 4, "Выпить бутылочку пива", "Пьёт пиво", &TStudent::DoBeer, 0, 23, "big/tyapnut.jpg"},
    {2, 4, 6, "Распить поллитра на троих", "Пьёт водку", &TStudent::DoVodka, 0, 23,
     "big/tyapnut.jpg"},
    {1, 1, 2, "Бахнуть стакан спирта", "Пьёт спирт", &TStudent::DoSpirit, 0, 23, "big/tyapnut.jpg"},
    {2, 3, 3, "Навестить друга и покушать у него", "Кушает супчик у своего дружбана",
     &TStudent::DoVisitFriend, 0, 23, "big/halava_big.jpg"},
    {1, 2, 2, "Покушать у себя дома", "Кушает дома", &TStudent::DoEatHome, 0, 23,
     "big/halava_big.jpg"},
    {3, 4, 4, "Помыться у родственников", "Моется у родственников", &TStudent::DoWash, 0, 23,
     "big/halava_big.jpg"},
    {1, 3, 8, "Позвонить родителям", "Разговаривает с родителями", &TStudent::DoCallParents, 0, 23,
     "big/halava_big.jpg"},
    {4, 8, 16, "Подзаработать", "Подрабатывает грузчиком", &TStudent::DoWork, 0, 23,
     "big/dengi.jpg"},
    {1, 3, 5, "Оддолжить денег у друзей", "Просит денег у друга", &TStudent::DoBorrow, 0, 23,
     "big/dengi.jpg"},
    {1, 1, 2, "Отдать долг", "Оддаёт долг", &TStudent::DoRepay, 0, 23, "big/dengi.jpg"},
    {7, 7, 7, "Сходить на пары", "Сидит на парах", &TStudent::DoLectures, 0, 23, "big/uchoba.jpg"},
};

} // namespace

const char *ActionPicture(int n) {
  return n >= 1 && n <= Act::Count ? kCatalogue[n - 1].Picture : nullptr;
}

// Slot 0 is left alone because action number 0 means an empty plan cell. A repeated call replaces
// the objects, so bonuses are back at 2.
void TStudent::CreateActions() {
  for (int n = 1; n <= Act::Count; ++n) {
    const TActionRow &r = kCatalogue[n - 1];
    Actions[static_cast<std::size_t>(n)] = std::make_unique<TAction>(
        r.Min, r.Def, r.Max, r.Caption, r.StateText, r.Effect, std::uint8_t{2}, r.From, r.To);
  }
}
