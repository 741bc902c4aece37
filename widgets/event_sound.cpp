#include "event_sound.h"

#include <QApplication>

#ifdef QO_HAVE_CANBERRA
#include <canberra.h>
#endif

namespace {

#ifdef QO_HAVE_CANBERRA
// One context for the run, opened when first needed; null where libcanberra cannot start.
ca_context *SoundContext() {
  static ca_context *const context = [] {
    ca_context *c = nullptr;
    if (ca_context_create(&c) != CA_SUCCESS)
      return static_cast<ca_context *>(nullptr);
    ca_context_change_props(c, CA_PROP_APPLICATION_NAME, "Квилло", CA_PROP_APPLICATION_ID,
                            "org.quillo.Quillo", CA_PROP_APPLICATION_ICON_NAME, "quillo", nullptr);
    return c;
  }();
  return context;
}

bool PlayWithCanberra(const char *name) {
  ca_context *c = SoundContext();
  return c && ca_context_play(c, 0, CA_PROP_EVENT_ID, name, nullptr) == CA_SUCCESS;
}
#endif

} // namespace

const char *EventSoundName(TEventSound sound) {
  return sound == TEventSound::WakeUp ? "alarm-clock-elapsed" : "dialog-warning";
}

void TSoundPlayer::Play(TEventSound sound) const {
  if (PlayTheme && PlayTheme(EventSoundName(sound)))
    return;
  if (Bell)
    Bell();
}

TSoundPlayer TSoundPlayer::Desktop() {
  TSoundPlayer p;
#ifdef QO_HAVE_CANBERRA
  p.PlayTheme = PlayWithCanberra;
#endif
  p.Bell = [] { QApplication::beep(); };
  return p;
}
