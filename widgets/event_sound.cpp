/*
 * Turns an event into a sound name and offers it to the theme player first, ringing the bell only
 * if that player is absent or returns false. Desktop() fills both slots, but the theme slot stays
 * empty in a build without QO_HAVE_CANBERRA. libcanberra is looked up at run time, so its absence
 * costs only the theme sounds.
 */
#include "event_sound.h"

#include <QApplication>

#ifdef QO_HAVE_CANBERRA
#include <QLibrary>
#include <canberra.h>
#endif

namespace {

#ifdef QO_HAVE_CANBERRA
// libcanberra and its sound-server modules are opened with the first sound, not at start-up:
// the first paint does not need them.
struct TCanberra {
  decltype(&ca_context_create) Create = nullptr;
  decltype(&ca_context_change_props) ChangeProps = nullptr;
  decltype(&ca_context_play) PlayEvent = nullptr;
  ca_context *Context = nullptr;
};

// One context for the run, opened when first needed; null where libcanberra cannot start.
const TCanberra &Canberra() {
  static const TCanberra canberra = [] {
    TCanberra c;
    // QLibrary's destructor does not unload the library, so the resolved pointers outlive this
    // local.
    QLibrary library(QStringLiteral("canberra"), 0);
    if (!library.load())
      return c;
    c.Create = reinterpret_cast<decltype(c.Create)>(library.resolve("ca_context_create"));
    c.ChangeProps =
        reinterpret_cast<decltype(c.ChangeProps)>(library.resolve("ca_context_change_props"));
    c.PlayEvent = reinterpret_cast<decltype(c.PlayEvent)>(library.resolve("ca_context_play"));
    // A missing symbol or a failed start leaves Context null, the one thing PlayWithCanberra tests
    // before it plays.
    if (!c.Create || !c.ChangeProps || !c.PlayEvent || c.Create(&c.Context) != CA_SUCCESS) {
      c.Context = nullptr;
      return c;
    }
    c.ChangeProps(c.Context, CA_PROP_APPLICATION_NAME, "Квилло", CA_PROP_APPLICATION_ID,
                  "org.quillo.Quillo", CA_PROP_APPLICATION_ICON_NAME, "quillo", nullptr);
    return c;
  }();
  return canberra;
}

bool PlayWithCanberra(const char *name) {
  const TCanberra &c = Canberra();
  return c.Context && c.PlayEvent(c.Context, 0, CA_PROP_EVENT_ID, name, nullptr) == CA_SUCCESS;
}
#endif

} // namespace

const char *EventSoundName(TEventSound sound) {
  return sound == TEventSound::WakeUp ? "alarm-clock-elapsed" : "dialog-warning";
}

void TSoundPlayer::Play(TEventSound sound) const {
  // An empty std::function throws when called, hence the test before the call.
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
