// Pings a window as a window manager does (_NET_WM_PING) and measures how long its answers take:
// velmora_e2e_wm_ping WINDOW-ID SECONDS
// Sends a ping every 20 ms after the last answer, for SECONDS, and prints "pings N longest_ms M":
// the number of pings answered and the longest wait for an answer. A ping unanswered after 10 s
// counts as 10 000 ms and ends the run with status 1.
// The answer comes back to the root window, sent for the window manager's substructure-redirect
// mask and a notify mask (Qt names structure-notify, others substructure-notify); selecting both
// notify masks receives it beside any window manager.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

bool IsAnswer(const XEvent& event, Atom protocols, Atom ping, long serial, Window window) {
  return event.type == ClientMessage && event.xclient.message_type == protocols &&
         event.xclient.format == 32 && static_cast<Atom>(event.xclient.data.l[0]) == ping &&
         event.xclient.data.l[1] == serial &&
         static_cast<Window>(event.xclient.data.l[2]) == window;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s WINDOW-ID SECONDS\n", argv[0]);
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const auto length = std::chrono::duration<double>(std::atof(argv[2]));
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
  XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);

  const auto end = Clock::now() + length;
  long serial = 1;
  int answered = 0;
  Clock::duration longest{};
  while (Clock::now() < end) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = protocols;
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(ping);
    request.xclient.data.l[1] = ++serial;  // stands for the timestamp, to match the answer
    request.xclient.data.l[2] = static_cast<long>(window);
    const auto sent = Clock::now();
    XSendEvent(display, window, False, NoEventMask, &request);
    XFlush(display);
    bool answer = false;
    while (!answer && Clock::now() - sent < std::chrono::seconds(10)) {
      while (!answer && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        answer = IsAnswer(event, protocols, ping, serial, window);
      }
      if (!answer) {
        pollfd readable{ConnectionNumber(display), POLLIN, 0};
        poll(&readable, 1, 5);
      }
    }
    const auto waited = Clock::now() - sent;
    longest = std::max(longest, waited);
    if (!answer) {
      std::printf("pings %d longest_ms 10000\n", answered);
      return 1;
    }
    ++answered;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::printf("pings %d longest_ms %.1f\n", answered,
              std::chrono::duration<double, std::milli>(longest).count());
  XCloseDisplay(display);
  return 0;
}
