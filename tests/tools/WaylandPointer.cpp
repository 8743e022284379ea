// A pointer for the headless compositor, whose seat has none: creates a
// virtual pointer and moves and presses it as told on standard input, one
// command a line, answering each with "ok" once the compositor has it:
//   move X Y     to the pixel (X, Y) of the whole output layout
//   down B, up B button B pressed or released (1 left, 2 middle, 3 right)
// Runs until its input ends.
#include "virtual-pointer-v1-client-protocol.h"

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Linux input button codes.
constexpr std::uint32_t BtnLeft = 0x110, BtnRight = 0x111, BtnMiddle = 0x112;

struct TGlobals {
  zwlr_virtual_pointer_manager_v1* Manager = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
    static_cast<TGlobals*>(data)->Manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener RegistryListener = {Global, GlobalRemove};

std::uint32_t Now() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::uint32_t ButtonCode(int button) {
  switch (button) {
    case 2: return BtnMiddle;
    case 3: return BtnRight;
    default: return BtnLeft;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s LAYOUT_WIDTH LAYOUT_HEIGHT\n", argv[0]);
    return 2;
  }
  // The layout's size in pixels: absolute positions are fractions of it.
  const std::uint32_t width = std::stoul(argv[1]), height = std::stoul(argv[2]);
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "no Wayland display\n");
    return 1;
  }
  TGlobals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &RegistryListener, &globals);
  wl_display_roundtrip(display);
  if (!globals.Manager) {
    std::fprintf(stderr, "the compositor offers no virtual pointer\n");
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.Manager, nullptr);
  wl_display_roundtrip(display);
  std::cout << "ready" << std::endl;

  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "move") {
      long x = 0, y = 0;
      words >> x >> y;
      // Ten steps a pixel, aimed at the pixel's middle.
      zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), static_cast<std::uint32_t>(10 * x + 5),
                                              static_cast<std::uint32_t>(10 * y + 5), 10 * width, 10 * height);
    } else if (command == "down" || command == "up") {
      int button = 1;
      words >> button;
      zwlr_virtual_pointer_v1_button(pointer, Now(), ButtonCode(button),
                                     command == "down" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                       : WL_POINTER_BUTTON_STATE_RELEASED);
    } else {
      std::cout << "unknown command" << std::endl;
      continue;
    }
    zwlr_virtual_pointer_v1_frame(pointer);
    if (wl_display_roundtrip(display) < 0) return 1;
    std::cout << "ok" << std::endl;
  }
  // Client-side only: the compositor drops the pointer with the connection.
  wl_proxy_destroy(reinterpret_cast<wl_proxy*>(pointer));
  wl_proxy_destroy(reinterpret_cast<wl_proxy*>(globals.Manager));
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return 0;
}
