// The real program in a pty beside a model of what it must show: keys go to
// both, and the emulator's screen must come to equal the model's.
#pragma once

#include <memory>
#include <string>

#include "calc/calc_state.h"
#include "console/console.h"
#include "console/frame.h"
#include "pty_program.h"

// A key as some terminal sends it, and the press the program must see.
struct KeyForm {
  const char* bytes;
  KeyPress press;
};

struct Session {
  PtyProgram p;
  std::unique_ptr<Console> model = std::make_unique<Console>();
  CalcState state;
  FrameSpec frame;
  int bells = 0;  // bells the model has rung

  Session() { InitConsole(*model, DisplayOptions{}); }
  ~Session() { StopProgram(p); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Starts the program and waits for the title screen.
  bool Start(const PtyOptions& options = {});
  // Sends the title key and waits for the main screen at its start values.
  bool ToMainScreen(const std::string& titleKey = "x");
  // Sends one key; the model applies `press`. Returns whether the emulator
  // came to show the model (and to have rung as many bells) in time.
  bool Key(const std::string& bytes, KeyPress press);
  bool Key(const KeyForm& form) { return Key(form.bytes, form.press); }
  bool ShowsModel(std::chrono::milliseconds timeout = std::chrono::milliseconds{10000});
  std::string Diff() const { return VtDiff(p.vt, *model); }
};

// Every form of the keys the program acts on, and a selection of others,
// as the terminals send them.
extern const KeyForm kKeyForms[];
extern const std::size_t kKeyFormCount;
