#pragma once
// What the program's own controls tell assistive tools (a screen reader,
// over AT-SPI): a caption is a button, or a link where it opens an address,
// and can be pressed; the status bar, the separator and the spin buttons
// have the roles of what they are.

// Teaches Qt's accessibility these controls; the controls call it as they
// are made, and only the first call does anything.
void InstallControlAccessibility();
