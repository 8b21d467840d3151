// The real program in a pty beside a model of what it must show: keys go to
// both, and the emulator's screen must come to equal the model's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pty_program.h"
#include "script_host.h"

namespace glacialis {

// A key as some terminal sends it, and the press the program must see.
struct KeyForm {
  const char* bytes;
  KeyPress press;
};

struct Session {
  PtyProgram p;
  ScriptedCalculator model;  // the same calculator in process, on a script host

  Session() = default;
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
  // The model alone takes a key (sent to the program some other way).
  void ModelKey(KeyPress press) { model.Press({press}); }
  CalcState& state() { return model.state(); }
  int bells() const { return model.script.bells; }
  bool ShowsModel(std::chrono::milliseconds timeout = std::chrono::milliseconds{10000});
  std::string Diff() const { return VtDiff(p.vt, model.screen()); }
};

// Every key form of the decoder's table (tests/key_sequences.cpp), the
// keys that give one character, and sequences no key sends, as the
// terminals send them.
const std::vector<KeyForm>& KeyForms();

}  // namespace glacialis
