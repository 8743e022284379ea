// Starts a program and reports how long it takes, from just before its
// exec to the moment a given pixel of its window shows a given colour, and
// how much CPU the program has used by then (all its threads, from the
// kernel's accounting). Then it ends the program.
//
//   bench_startup_probe X Y RRGGBB PROGRAM [ARG...]
//
// Prints "startup_ms=... cpu_ms=..." or "timeout" (after 10 s).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

long WindowPid(Display* display, Window window, Atom pidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data && count == 1 && format == 32)
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

// The program's top-level window: a child of the root, or of the window
// manager's frame around it.
Window FindWindow(Display* display, Window parent, long pid, Atom pidAtom, int depth) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    if (WindowPid(display, children[i], pidAtom) == pid)
      found = children[i];
    else if (depth > 1)
      found = FindWindow(display, children[i], pid, pidAtom, depth - 1);
  }
  if (children) XFree(children);
  return found;
}

bool PixelIs(Display* display, Window window, int x, int y, unsigned long rgb) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel == rgb;
}

// CPU time of every thread of the process, in milliseconds.
double CpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return 0;
  double ns = 0;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
    double runNs = 0;
    if (stat >> runNs) ns += runNs;
  }
  closedir(dir);
  return ns / 1e6;
}

void End(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 500; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: bench_startup_probe X Y RRGGBB PROGRAM [ARG...]\n");
    return 2;
  }
  const int x = std::atoi(argv[1]);
  const int y = std::atoi(argv[2]);
  const unsigned long rgb = std::strtoul(argv[3], nullptr, 16);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);

  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[4], argv + 4);
    _exit(127);
  }
  Window window = 0;
  while (Clock::now() - start < std::chrono::seconds(10)) {
    if (!window) window = FindWindow(display, DefaultRootWindow(display), pid, pidAtom, 2);
    if (window && PixelIs(display, window, x, y, rgb)) {
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      const double cpu = CpuMs(pid);
      std::printf("startup_ms=%.1f cpu_ms=%.1f\n", ms, cpu);
      End(pid);
      XCloseDisplay(display);
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  std::printf("timeout\n");
  End(pid);
  XCloseDisplay(display);
  return 1;
}
