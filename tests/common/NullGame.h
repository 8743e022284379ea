#pragma once
// A game whose host operations do nothing: for windows that only read the
// game's fields.

#include "core/Game.h"

class TNullGame : public TGame {
 protected:
  void ShowStatusText(const std::string&) override {}
  void ShowScore(std::int32_t) override {}
  void RepaintField() override {}
  void RepaintWindow() override {}
  void ClearWindow() override {}
  void DrawStartMarker() override {}
  void TickOn() override {}
  void TickOff() override {}
  void Tone(std::int32_t, std::int32_t) override {}
  TSize FieldSize() override { return {792, 539}; }
  TPoint CursorInField() override { return {}; }
  void ShowHelp() override {}
  void EndProgram() override {}
  void HiscoreEntry() override {}
};
