#pragma once
// Qt keys to the virtual-key codes the game reacts to.

#include <QKeyEvent>

#include <cstdint>

// The virtual-key code of a Qt key (Qt::Key), 0 for a key without one.
// Keypad digits and operators take the numeric pad's own codes.
std::int32_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

inline std::int32_t VirtualKeyOf(const QKeyEvent& event) {
  return VirtualKeyOf(event.key(), event.modifiers());
}
