/*
 * Overrides that act append a line of text to Calls, and some also keep the latest value in a
 * field for tests to read. Field and Cursor work the other way round: a test sets them and the
 * game asks for them. The custom limits and ColorStep are globals, so they are reset both when a
 * game is built and when it is destroyed, and two games alive at once would share them.
 */
#pragma once
// A game whose host operations are written down instead of carried out, so
// tests can check which operations ran and in what order.

#include "core/ColorCycle.h"
#include "core/Game.h"
#include "core/Levels.h"

#include <string>
#include <vector>

class TRecordingGame : public TGame {
 public:
  TRecordingGame() { ResetGlobals(); }
  ~TRecordingGame() override { ResetGlobals(); }

  static void ResetGlobals() {
    CustomVelocity = DefaultCustomVelocity;
    CustomAcceleration = DefaultCustomAcceleration;
    ColorStep = InitialColorStep;
  }

  std::vector<std::string> Calls;
  std::string StatusCaption = "READY";
  std::int32_t ScoreCaption = 0;
  bool Ticking = false;
  TSize Field{792, 539};
  TPoint Cursor{0, 0};
  std::vector<std::int32_t> Tones;
  TColor MarkerColor = -1;  // FPenColor when the start marker was last drawn

  // Swapping hands over the list and leaves Calls empty, so the next call returns only what
  // happened since.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls;
    calls.swap(Calls);
    return calls;
  }

  // Starts a game and forgets the calls it made.
  void Start(TLevel level = lvMedium) {
    FLevel = level;
    StartGame();
    // StatusCaption, Ticking and the other captured values keep what the start gave them.
    Calls.clear();
    Tones.clear();
  }

 protected:
  void ShowStatusText(const std::string& text) override {
    StatusCaption = text;
    Calls.push_back("status " + text);
  }
  void ShowScore(std::int32_t score) override {
    ScoreCaption = score;
    Calls.push_back("score " + std::to_string(score));
  }
  void RepaintField() override { Calls.push_back("repaint field"); }
  void RepaintWindow() override { Calls.push_back("repaint window"); }
  void ClearWindow() override { Calls.push_back("clear window"); }
  void DrawStartMarker() override {
    // Copied at the moment of drawing, because the pen colour may change afterwards.
    MarkerColor = FPenColor;
    Calls.push_back("marker " + std::to_string(FX) + "," + std::to_string(FY));
  }
  void TickOn() override {
    Ticking = true;
    Calls.push_back("tick on");
  }
  void TickOff() override {
    Ticking = false;
    Calls.push_back("tick off");
  }
  void Tone(std::int32_t hertz, std::int32_t milliseconds) override {
    Tones.push_back(hertz);
    Calls.push_back("tone " + std::to_string(hertz) + " " + std::to_string(milliseconds));
  }
  TSize FieldSize() override { return Field; }
  TPoint CursorInField() override { return Cursor; }
  void ShowHelp() override { Calls.push_back("help"); }
  void EndProgram() override { Calls.push_back("end program"); }
  void HiscoreEntry() override { Calls.push_back("hiscore entry"); }
};
