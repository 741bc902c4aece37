// The game's two event sounds, played through the desktop's sound theme (libcanberra and the
// freedesktop sound theme), with the X bell where no sound system takes them.
#pragma once

#include <functional>

enum class TEventSound {
  WakeUp, // the alarm clock at 7:00
  Alarm,  // a level at 30 or below
};

// The sound theme's name of the event.
const char *EventSoundName(TEventSound sound);

struct TSoundPlayer {
  // Plays a theme sound by name; false when no sound system took it.
  std::function<bool(const char *name)> PlayTheme;
  // The fallback: the X bell.
  std::function<void()> Bell;

  void Play(TEventSound sound) const;

  // libcanberra, then QApplication::beep.
  static TSoundPlayer Desktop();
};
