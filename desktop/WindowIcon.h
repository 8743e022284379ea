#pragma once
// The windows' icon: the desktop's own, from its icon theme under the
// program's desktop entry name, or else the program's pictures in its
// resources (which must be registered).

void SetWindowIcon();
