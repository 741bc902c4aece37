// window_probe CAPTION PROGRAM [ARGS...]: starts the program and waits on X events until a
// top-level window of that caption is viewable (mapped, with its window manager frame), then
// reads the program's peak resident memory a second later and ends it. Prints one line,
// "MILLISECONDS PEAK-KiB", or exits with 1 when no such window came within 30 seconds.
//
// The clock starts just before the fork. Nothing is polled: the probe listens for windows
// created on the root, their map and property changes, and the frames the window manager maps,
// and looks at a window's caption and map state only when one of those arrives.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> Wrap(T *p) { return Reply<T>(p, &std::free); }

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

xcb_atom_t Atom(xcb_connection_t *c, const char *name) {
  auto r = Wrap(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

struct TProbe {
  xcb_connection_t *C = nullptr;
  xcb_window_t Root = 0;
  xcb_atom_t NetWmName = 0;
  xcb_atom_t Utf8 = 0;
  std::string Caption;
  std::vector<xcb_window_t> Watched;

  std::string Name(xcb_window_t w) {
    using TName = std::pair<xcb_atom_t, xcb_atom_t>;
    for (const auto &[atom, type] :
         {TName{NetWmName, Utf8}, TName{XCB_ATOM_WM_NAME, XCB_ATOM_ANY}}) {
      auto r =
          Wrap(xcb_get_property_reply(C, xcb_get_property(C, 0, w, atom, type, 0, 256), nullptr));
      if (r && r->format == 8 && xcb_get_property_value_length(r.get()) > 0)
        return std::string(static_cast<const char *>(xcb_get_property_value(r.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(r.get())));
    }
    return {};
  }

  bool Viewable(xcb_window_t w) {
    auto r = Wrap(xcb_get_window_attributes_reply(C, xcb_get_window_attributes(C, w), nullptr));
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
  }

  // Listens to a new top-level window, then looks at it at once: it may have been named and
  // mapped before the probe asked for its events.
  bool Watch(xcb_window_t w) {
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(C, w, XCB_CW_EVENT_MASK, &mask);
    Watched.push_back(w);
    return Found(w);
  }

  bool Found(xcb_window_t w) { return Viewable(w) && Name(w) == Caption; }

  // Any frame mapped may make a watched window viewable.
  bool AnyFound() {
    return std::any_of(Watched.begin(), Watched.end(), [this](xcb_window_t w) { return Found(w); });
  }

  // True once the window is there; false when the program ended or the time ran out.
  bool Wait(pid_t child, double deadline) {
    const int fd = xcb_get_file_descriptor(C);
    for (;;) {
      while (xcb_generic_event_t *raw = xcb_poll_for_event(C)) {
        const auto e = Wrap(raw);
        bool found = false;
        switch (e->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
          const auto *ce = reinterpret_cast<xcb_create_notify_event_t *>(e.get());
          if (ce->parent == Root)
            found = Watch(ce->window);
          break;
        }
        case XCB_MAP_NOTIFY:
        case XCB_REPARENT_NOTIFY:
          found = AnyFound();
          break;
        case XCB_PROPERTY_NOTIFY: {
          const auto *pe = reinterpret_cast<xcb_property_notify_event_t *>(e.get());
          if (pe->atom == NetWmName || pe->atom == XCB_ATOM_WM_NAME)
            found = Found(pe->window);
          break;
        }
        default:
          break;
        }
        if (found)
          return true;
      }
      if (xcb_connection_has_error(C))
        return false;
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child)
        return false;
      const double left = deadline - Now();
      if (left <= 0)
        return false;
      pollfd p{fd, POLLIN, 0};
      poll(&p, 1, static_cast<int>(std::min(left, 100.0)) + 1);
    }
  }
};

long PeakKiB(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  FILE *f = std::fopen(path.c_str(), "r");
  if (!f)
    return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld", &kib) == 1)
      break;
  std::fclose(f);
  return kib;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s CAPTION PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  TProbe probe;
  probe.Caption = argv[1];
  probe.C = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(probe.C)) {
    std::fprintf(stderr, "window_probe: no X display\n");
    return 2;
  }
  probe.Root = xcb_setup_roots_iterator(xcb_get_setup(probe.C)).data->root;
  probe.NetWmName = Atom(probe.C, "_NET_WM_NAME");
  probe.Utf8 = Atom(probe.C, "UTF8_STRING");
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  auto check = Wrap(xcb_request_check(probe.C, xcb_change_window_attributes_checked(
                                                   probe.C, probe.Root, XCB_CW_EVENT_MASK, &mask)));
  if (check) {
    std::fprintf(stderr, "window_probe: cannot watch the root window\n");
    return 2;
  }

  const double t0 = Now();
  const pid_t child = fork();
  if (child < 0)
    return 2;
  if (child == 0) {
    close(xcb_get_file_descriptor(probe.C));
    execvp(argv[2], argv + 2);
    std::fprintf(stderr, "window_probe: cannot run %s: %s\n", argv[2], std::strerror(errno));
    _exit(127);
  }
  const bool shown = probe.Wait(child, t0 + 30e3);
  const double t1 = Now();
  if (shown) {
    sleep(1);
    std::printf("%.1f %ld\n", t1 - t0, PeakKiB(child));
  }
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  xcb_disconnect(probe.C);
  return shown ? 0 : 1;
}
