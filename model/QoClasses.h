// The model's public header: the student, its actions, the calendar, the session, the rating,
// the forecast.
#pragma once

#include "action.h"
#include "atomic_file.h"
#include "backups.h"
#include "calendar.h"
#include "forecast.h"
#include "forecast_text.h"
#include "numerals.h"
#include "rating.h"
#include "session.h"
#include "shortstring.h"
#include "student.h"
