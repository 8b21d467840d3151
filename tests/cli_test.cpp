// The command line against the real program: every form and error as one
// table (standard output, standard error, exit status, and never an escape
// byte), the chart's shape, and the help in a real terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/options.h"
#include "pty_program.h"

using namespace glacialis;

namespace {

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

std::string ReadAll(int fd) {
  std::string s;
  char buf[4096];
  ssize_t n = 0;
  while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<std::size_t>(n));
  return s;
}

// Runs the program with `args` and a clean environment plus `env`, its
// output into pipes, its input empty.
Outcome RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    std::vector<std::string> a = {ProgramPath()};
    a.insert(a.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> e = {"LANG=C.UTF-8", "TERM=xterm"};
    for (const std::string& given : env) {  // NAME=value replaces the default; -NAME unsets it
      const bool unset = given[0] == '-';
      const std::string name = unset ? given.substr(1) + "=" : given.substr(0, given.find('=') + 1);
      std::erase_if(e, [&name](const std::string& d) { return d.rfind(name, 0) == 0; });
      if (!unset) e.push_back(given);
    }
    std::vector<char*> envp;
    for (std::string& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  Outcome r;
  r.out = ReadAll(out[0]);  // small outputs: the pipes never fill
  r.err = ReadAll(err[0]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

// The program with `input` on its standard input (written from a file, so
// that the pipes never fill).
Outcome RunProgramOn(const std::vector<std::string>& args, const std::string& input) {
  char path[] = "/tmp/glacialis-input-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0 || write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
    return {};
  close(fd);
  std::string command = std::string(ProgramPath());
  for (const std::string& a : args) command += " '" + a + "'";
  char out[] = "/tmp/glacialis-out-XXXXXX";
  char err[] = "/tmp/glacialis-err-XXXXXX";
  close(mkstemp(out));
  close(mkstemp(err));
  command += std::string(" <") + path + " >" + out + " 2>" + err;
  const int status = std::system(command.c_str());
  Outcome r;
  const int o = open(out, O_RDONLY);
  const int e = open(err, O_RDONLY);
  r.out = ReadAll(o);
  r.err = ReadAll(e);
  close(o);
  close(e);
  unlink(path);
  unlink(out);
  unlink(err);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  return r;
}

// The command line in this process: the parser, then the answer as the
// program would write it. What only the program can do (--batch, the
// screen) is left to the real program.
Outcome RunInProcess(const std::vector<std::string>& args) {
  std::vector<const char*> argv = {"glacialis"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  const Options o = ParseOptions(static_cast<int>(argv.size()), argv.data(), GlyphMode::kUtf8);
  if (o.command == Command::kBatch || o.command == Command::kFullScreen ||
      o.command == Command::kPlain) {
    return RunProgram(args);
  }
  const Answer a = RunAnswer(o, AnswerStyle{});
  return Outcome{a.out, a.err, a.status};
}

std::string Joined(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) s += " " + a;
  return Printable(s);
}

TEST(CommandLine, FormsAndErrors) {
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string out;  // the whole of standard output, or its first line when it ends in "..."
    std::string err;  // the first line of standard error
  };
  const std::string tryHelp = "Try 'glacialis --help'.";
  // clang-format off
  const Row rows[] = {
    {{"30", "10"},              0, "30 °F, wind 10 MPH: feels like 16 °F\n", ""},
    {{"-5C", "20kph"},          0, "-5 °C, wind 20 KPH: feels like -16 °C\n", ""},
    {{"-40", "40"},             0, "-40 °F, wind 40 MPH: feels like -116 °F\n", ""},
    {{"-40°C", "64km/h"},       0, "-40 °C, wind 64 KPH: feels like -82 °C\n", ""},
    {{"-40\xB0" "C", "64km/h"}, 0, "-40 °C, wind 64 KPH: feels like -82 °C\n", ""},  // Latin-1's °
    {{"50f", "40MPH"},          0, "50 °F, wind 40 MPH: feels like 26 °F\n", ""},
    {{"33", "3.5"},             0, "33 °F, wind 3.5 MPH: feels like 33 °F\n", ""},  // calm
    // The reading as given, the answer from it (31 °F would give 17).
    {{"30.5", "10"},            0, "30.5 °F, wind 10 MPH: feels like 16 °F\n", ""},
    {{"+030.50", "010.0"},      0, "30.50 °F, wind 10.0 MPH: feels like 16 °F\n", ""},
    {{".5C", "5.kph"},          0, "0.5 °C, wind 5 KPH: feels like 1 °C\n", ""},  // 33 F
    // The 2001 index in degrees Celsius by Environment Canada's formula,
    // rounded once (-30.48); mixed units convert the wind only.
    {{"--index=2001", "-20C", "20kph"}, 0, "-20 °C, wind 20 KPH: feels like -30 °C; high risk, "
                                        "skin can freeze in 10 to 30 minutes\n", ""},
    {{"--index=2001", "-5C", "10mph"},  0, "-5 °C, wind 10 MPH: feels like -11 °C; moderate risk, "
                                        "hypothermia on long exposure\n", ""},
    {{"--index=2001", "23F", "20kph"},  0, "23 °F, wind 20 KPH: feels like 11 °F; moderate risk, "
                                        "hypothermia on long exposure\n", ""},
    // Below 3 mph the 2001 index is not defined: the air temperature.
    {{"--index=2001", "30", "3.1"},     0, "30 °F, wind 3.1 MPH: feels like 27 °F; low risk\n", ""},
    // Light winds: the NWS's air temperature at 3 mph and below, Environment
    // Canada's light-wind formula below 5 km/h; the band of the answer shown.
    {{"--index=2001", "30", "2"},       0, "30 °F, wind 2 MPH: feels like 30 °F; low risk\n", ""},
    {{"--index=2001", "-3C", "4.8kph"}, 0, "-3 °C, wind 4.8 KPH: feels like -5 °C; low risk\n", ""},
    {{"--index=2001", "-10C", "3kph"},  0, "-10 °C, wind 3 KPH: feels like -12 °C; moderate risk, hypothermia on long exposure\n", ""},
    {{"--index=2001", "-39", "3"},      0, "-39 °F, wind 3 MPH: feels like -39 °F; high risk, skin can freeze in 10 to 30 minutes\n", ""},
    {{"--index=2001", "5.5C", "13.5mph"}, 0, "5.5 °C, wind 13.5 MPH: feels like 2 °C\n", ""},
    // Strong winds and deep cold within the index's own range; warm hours
    // have no wind chill, and are no error.
    {{"--index=2001", "-30C", "100kph"}, 0, "-30 °C, wind 100 KPH: feels like -54 °C; severe risk, skin can freeze in 2 to 5 minutes\n", ""},
    {{"--index=2001", "15C", "20kph"},  0, "15 °C, wind 20 KPH: no wind chill above 10 °C\n", ""},
    {{"--index=2001", "-71C", "10kph"}, 2, "", "glacialis: temperature -71 °C is out of range (-70 to 60 °C)"},
    {{"--index=2001", "-30C", "201kph"}, 2, "", "glacialis: wind speed 201 km/h is out of range (0 to 200 km/h)"},
    // getopt_long: abbreviations, bundles, and an option's value that looks
    // like a negative number.
    {{"--jso", "30", "10"},     0, "{\"temperature\": 30, \"temperature_unit\": \"F\", \"wind_speed\": 10, "
                                   "\"wind_unit\": \"mph\", \"wind_chill\": 16, \"index\": \"siple-passel\"}\n", ""},
    {{"--hel"},                 0, "Usage: glacialis [OPTION]...\n...", ""},
    {{"-hV"},                   0, "Usage: glacialis [OPTION]...\n...", ""},
    {{"--i", "2001", "30", "10"}, 0, "30 °F, wind 10 MPH: feels like 21 °F; low risk\n", ""},
    {{"30", "--col=never", "10"}, 0, "30 °F, wind 10 MPH: feels like 16 °F\n", ""},
    {{"--celsius", "--kph", "-1", "16"}, 0, "-1 °C, wind 16 KPH: feels like -9 °C\n", ""},
    {{"--", "-5", "10"},        0, "-5 °F, wind 10 MPH: feels like -27 °F\n", ""},
    {{"--index=2001", "30", "10"}, 0, "30 °F, wind 10 MPH: feels like 21 °F; low risk\n", ""},
    {{"--index=siple-passel", "30", "10"}, 0, "30 °F, wind 10 MPH: feels like 16 °F\n", ""},
    {{"--index=2001", "--index=siple-passel", "30", "10"}, 0, "30 °F, wind 10 MPH: feels like 16 °F\n", ""},
    {{"--json", "30", "10"},    0, "{\"temperature\": 30, \"temperature_unit\": \"F\", \"wind_speed\": 10, "
                                   "\"wind_unit\": \"mph\", \"wind_chill\": 16, \"index\": \"siple-passel\"}\n", ""},
    {{"--json", "30.5", "+010"}, 0, "{\"temperature\": 30.5, \"temperature_unit\": \"F\", \"wind_speed\": 10, "
                                   "\"wind_unit\": \"mph\", \"wind_chill\": 16, \"index\": \"siple-passel\"}\n", ""},
    {{"--json", "--index", "2001", "-2.5c", "12.5kph"}, 0,
                                "{\"temperature\": -2.5, \"temperature_unit\": \"C\", \"wind_speed\": 12.5, "
                                "\"wind_unit\": \"kph\", \"wind_chill\": -7, \"index\": \"2001\", \"risk\": \"low\", "
                                "\"frostbite_minutes\": null}\n", ""},
    // Limits decided on the digits as typed, however many there are.
    {{"50.0000000000", "10"},   0, "50.0000000000 °F, wind 10 MPH: feels like 40 °F\n", ""},
    {{"30", "40.000000000000"}, 0, "30 °F, wind 40.000000000000 MPH: feels like -6 °F\n", ""},
    {{"--help"},                0, "Usage: glacialis [OPTION]...\n...", ""},
    {{"-h"},                    0, "Usage: glacialis [OPTION]...\n...", ""},
    {{"--version"},             0, "glacialis 1.1.0\n...", ""},
    {{"-V"},                    0, "glacialis 1.1.0\n...", ""},
    {{"--chart"},               0, "Wind chill in °F, wind speed in mph (Siple-Passel index)\n...", ""},
    {{"--frobnicate"},          2, "", "glacialis: unrecognized option '--frobnicate'"},
    {{"-x"},                    2, "", "glacialis: invalid option -- 'x'"},
    {{"-hx"},                   2, "", "glacialis: invalid option -- 'x'"},
    {{"--c"},                   2, "", "glacialis: option '--c' is ambiguous; possibilities: '--chart' "
                                       "'--celsius' '--color' '--colour' '--csv'"},
    {{"--json=yes", "30", "10"}, 2, "", "glacialis: option '--json' doesn't allow an argument"},
    {{"--frob=2"},              2, "", "glacialis: unrecognized option '--frob=2'"},
    {{"--index", "-5", "30", "10"}, 2, "", "glacialis: invalid argument '-5' for '--index' (siple-passel or 2001)"},
    {{"30"},                    2, "", "glacialis: missing WIND after '30'"},
    {{"30", "10", "5"},         2, "", "glacialis: extra argument '5'"},
    {{"thirty", "10"},          2, "", "glacialis: 'thirty' is not a temperature (e.g. 30, -5C, 10.5F)"},
    {{"30K", "10"},             2, "", "glacialis: '30K' is not a temperature (e.g. 30, -5C, 10.5F)"},
    // Beyond the largest number there is: out of range all the same, as typed.
    {{"1" + std::string(60, '0'), "10"}, 2, "", "glacialis: temperature 1" + std::string(60, '0') +
                                 " °F is out of range (-40 to 50 °F)"},
    {{"12345678901", "10"},     2, "", "glacialis: temperature 12345678901 °F is out of range (-40 to 50 °F)"},
    {{std::string(20, '9'), "10"}, 2, "", "glacialis: temperature " + std::string(20, '9') +
                                 " °F is out of range (-40 to 50 °F)"},
    {{"30", "-" + std::string(40, '9')}, 2, "", "glacialis: wind speed -" + std::string(40, '9') +
                                 " mph is out of range (0 to 40 mph)"},
    {{"30", "10furlongs"},      2, "", "glacialis: '10furlongs' is not a wind speed (e.g. 10, 20kph, 15mph, 5m/s, 12kt)"},
    {{"51", "10"},              2, "", "glacialis: temperature 51 °F is out of range (-40 to 50 °F)"},
    {{"11C", "10"},             2, "", "glacialis: temperature 11 °C is out of range (-40 to 10 °C)"},
    {{"-41", "10"},             2, "", "glacialis: temperature -41 °F is out of range (-40 to 50 °F)"},
    {{"30", "41"},              2, "", "glacialis: wind speed 41 mph is out of range (0 to 40 mph)"},
    {{"30", "65kph"},           2, "", "glacialis: wind speed 65 km/h is out of range (0 to 64 km/h)"},
    {{"30", "-1"},              2, "", "glacialis: wind speed -1 mph is out of range (0 to 40 mph)"},
    {{"--color=sometimes"},     2, "", "glacialis: invalid argument 'sometimes' for '--color' (auto, always or never)"},
    {{"--index=1066", "30", "10"}, 2, "", "glacialis: invalid argument '1066' for '--index' (siple-passel or 2001)"},
    {{"--json"},                2, "", "glacialis: --json needs TEMPERATURE and WIND"},
    {{"30", "10", "--index"},   2, "", "glacialis: option '--index' requires an argument"},
    {{"--chart", "30", "10"},   2, "", "glacialis: --chart takes no TEMPERATURE or WIND"},
    // A bad option wherever it stands, after the numbers too.
    {{"30", "10", "--jsn"},     2, "", "glacialis: unrecognized option '--jsn'"},
    {{"30", "--bogus"},         2, "", "glacialis: unrecognized option '--bogus'"},
    {{"-5", "--bogus", "10"},   2, "", "glacialis: unrecognized option '--bogus'"},
    {{"--chart", "1", "--bogus"}, 2, "", "glacialis: unrecognized option '--bogus'"},
    {{"30", "10", "--json=x"},  2, "", "glacialis: option '--json' doesn't allow an argument"},
    {{"30", "10", "--k"},       2, "", "glacialis: option '--k' is ambiguous; possibilities: '--kph' '--knots'"},
    {{"--help=x"},              2, "", "glacialis: option '--help' doesn't allow an argument"},
    {{"--json=1"},              2, "", "glacialis: option '--json' doesn't allow an argument"},
    // Text that is no number, quoted so that no byte of it reaches the
    // terminal as a control: the shell's own quoting, as coreutils does it.
    {{"\x01", "10"},            2, "", "glacialis: $'\\001' is not a temperature (e.g. 30, -5C, 10.5F)"},
    {{"\x01" "99", "10"},       2, "", "glacialis: $'\\001''99' is not a temperature (e.g. 30, -5C, 10.5F)"},
    {{"30\x1b]0;TITLE\a", "10"}, 2, "", "glacialis: '30'$'\\033'']0;TITLE'$'\\a' is not a temperature "
                                       "(e.g. 30, -5C, 10.5F)"},
    {{"it's", "10"},            2, "", "glacialis: 'it'\\''s' is not a temperature (e.g. 30, -5C, 10.5F)"},
    {{"", "10"},                2, "", "glacialis: '' is not a temperature (e.g. 30, -5C, 10.5F)"},
    {{"30", "\xff"},            2, "", "glacialis: $'\\377' is not a wind speed (e.g. 10, 20kph, 15mph, 5m/s, 12kt)"},
    {{"30", "10\xc2\xb0"},      2, "", "glacialis: '10°' is not a wind speed (e.g. 10, 20kph, 15mph, 5m/s, 12kt)"},
    {{"-\x01"},                 2, "", "glacialis: invalid option -- $'\\001'"},
    // Just past a limit is past it, as typed.
    {{"50.000001", "10"},       2, "", "glacialis: temperature 50.000001 °F is out of range (-40 to 50 °F)"},
    {{"10.0000001C", "10"},     2, "", "glacialis: temperature 10.0000001 °C is out of range (-40 to 10 °C)"},
    {{"-40.0000001", "10"},     2, "", "glacialis: temperature -40.0000001 °F is out of range (-40 to 50 °F)"},
    {{"30", "64.000001kph"},    2, "", "glacialis: wind speed 64.000001 km/h is out of range (0 to 64 km/h)"},
    {{"30", "-0.0000001"},      2, "", "glacialis: wind speed -0.0000001 mph is out of range (0 to 40 mph)"},
    {{"50.0000000", "-0"},      0, "50.0000000 °F, wind -0 MPH: feels like 50 °F\n", ""},
    {{"-40.000", "40.000mph"},  0, "-40.000 °F, wind 40.000 MPH: feels like -116 °F\n", ""},
    // Options that would do nothing.
    {{"--plain", "--index=2001"}, 2, "", "glacialis: --index needs TEMPERATURE and WIND, or --chart"},
    {{"--color", "always", "30", "10"}, 2, "", "glacialis: option '--color' takes its value after '=': --color=always"},
    {{"--csv", "30", "10"},     2, "", "glacialis: --csv needs --batch"},
    {{"--first-line=3", "30", "10"}, 2, "", "glacialis: --first-line needs --batch"},
    {{"--batch", "--no-csv-header"}, 2, "", "glacialis: --no-csv-header needs --csv"},
    {{"--batch", "--first-line=0"}, 2, "", "glacialis: invalid argument '0' for '--first-line' (a line's number from 1)"},
    {{"--batch", "--first-line=99999999999999999999"}, 2, "", "glacialis: invalid argument '99999999999999999999' for '--first-line' (a line's number from 1)"},
    {{"--mph", "--kph", "30", "10"}, 2, "", "glacialis: --mph, --kph, --mps and --knots cannot be used together"},
    {{"--fahrenheit", "--celsius", "30", "10"}, 2, "", "glacialis: --fahrenheit and --celsius cannot be used together"},
    {{"--fahrenheit", "--mph", "30", "10"}, 0, "30 °F, wind 10 MPH: feels like 16 °F\n", ""},
    {{"--kph", "--knots", "30", "10"}, 2, "", "glacialis: --mph, --kph, --mps and --knots cannot be used together"},
    {{"--kph", "--kph", "30", "10"}, 0, "30 °F, wind 10 KPH: feels like 24 °F\n", ""},  // the same twice
    {{"--index=1945", "30", "10"}, 0, "30 °F, wind 10 MPH: feels like 16 °F\n", ""},
    {{"--colour=never", "30", "10"}, 0, "30 °F, wind 10 MPH: feels like 16 °F\n", ""},
    // Metres per second and knots, echoed as typed; their ranges are the
    // screen's 64 km/h converted.
    {{"30", "10kt"},            0, "30 °F, wind 10 kt: feels like 13 °F\n", ""},
    {{"30", "10 kn"},           0, "30 °F, wind 10 kt: feels like 13 °F\n", ""},
    {{"30", "10", "knots"},     0, "30 °F, wind 10 kt: feels like 13 °F\n", ""},
    {{"30", "5m/s"},            0, "30 °F, wind 5 m/s: feels like 14 °F\n", ""},
    {{"30", "5", "MPS"},        0, "30 °F, wind 5 m/s: feels like 14 °F\n", ""},
    {{"--knots", "30", "10"},   0, "30 °F, wind 10 kt: feels like 13 °F\n", ""},
    {{"--mps", "--celsius", "-5", "5"}, 0, "-5 °C, wind 5 m/s: feels like -15 °C\n", ""},
    {{"-5", "C", "20", "kph"},  0, "-5 °C, wind 20 KPH: feels like -16 °C\n", ""},
    {{"30", "34.557kt"},        0, "30 °F, wind 34.557 kt: feels like -6 °F\n", ""},
    {{"30", "34.558kt"},        2, "", "glacialis: wind speed 34.558 kt is out of range (0 to 34.55 kt)"},
    {{"30", "17.777m/s"},       0, "30 °F, wind 17.777 m/s: feels like -6 °F\n", ""},
    {{"30", "17.778m/s"},       2, "", "glacialis: wind speed 17.778 m/s is out of range (0 to 17.77 m/s)"},
    // More digits than the integer reading takes: decided digit by digit.
    {{"50.00000000001", "10"},  2, "", "glacialis: temperature 50.00000000001 °F is out of range (-40 to 50 °F)"},
    {{"49.99999999999", "10"},  0, "49.99999999999 °F, wind 10 MPH: feels like 40 °F\n", ""},
    {{"30", "34.5572354211kt"}, 0, "30 °F, wind 34.5572354211 kt: feels like -6 °F\n", ""},
    {{"30", "34.5572354212kt"}, 2, "", "glacialis: wind speed 34.5572354212 kt is out of range (0 to 34.55 kt)"},
    {{"--json", "30", "10kt"},  0, "{\"temperature\": 30, \"temperature_unit\": \"F\", \"wind_speed\": 10, "
                                   "\"wind_unit\": \"kt\", \"wind_chill\": 13, \"index\": \"siple-passel\"}\n", ""},
    {{"30", "10", "kt", "5"},   2, "", "glacialis: extra argument '5'"},
    {{"--batch", "--chart"},    2, "", "glacialis: --batch and --chart cannot be used together"},
    {{"--batch", "--plain"},    2, "", "glacialis: --batch and --plain cannot be used together"},
    {{"--json", "--csv", "--batch"}, 2, "", "glacialis: --json and --csv cannot be used together"},
    {{"--json", "--index=2001", "-40C", "60kph"}, 0,
                                "{\"temperature\": -40, \"temperature_unit\": \"C\", \"wind_speed\": 60, "
                                "\"wind_unit\": \"kph\", \"wind_chill\": -64, \"index\": \"2001\", \"risk\": "
                                "\"extreme\", \"frostbite_minutes\": [0, 2]}\n", ""},
    {{"--json", "--index=2001", "-25C", "40kph"}, 0,
                                "{\"temperature\": -25, \"temperature_unit\": \"C\", \"wind_speed\": 40, "
                                "\"wind_unit\": \"kph\", \"wind_chill\": -41, \"index\": \"2001\", \"risk\": "
                                "\"very high\", \"frostbite_minutes\": [5, 10]}\n", ""},
    {{"--json", "--index=2001", "-30C", "60kph"}, 0,
                                "{\"temperature\": -30, \"temperature_unit\": \"C\", \"wind_speed\": 60, "
                                "\"wind_unit\": \"kph\", \"wind_chill\": -50, \"index\": \"2001\", \"risk\": "
                                "\"severe\", \"frostbite_minutes\": [2, 5]}\n", ""},
    // Half degrees: the 2001 index rounds once, halves away from zero; the
    // screen's index gives what its readout shows, whole degrees Fahrenheit
    // first (its q of 0.99995 moves a calm reading a little towards 91.4 F).
    {{"--index=2001", "2.5C", "0"},  0, "2.5 °C, wind 0 MPH: feels like 3 °C\n", ""},
    {{"--index=2001", "3.5C", "0"},  0, "3.5 °C, wind 0 MPH: feels like 4 °C\n", ""},
    {{"--index=2001", "-2.5C", "0"}, 0, "-2.5 °C, wind 0 MPH: feels like -3 °C\n", ""},
    {{"--index=2001", "-0.5", "0"},  0, "-0.5 °F, wind 0 MPH: feels like -1 °F\n", ""},
    {{"2.5C", "0"},             0, "2.5 °C, wind 0 MPH: feels like 3 °C\n", ""},   // 36.5 F: 37 F
    {{"3.5C", "0"},             0, "3.5 °C, wind 0 MPH: feels like 3 °C\n", ""},   // 38.3 F: 38 F
    {{"-0.5", "0"},             0, "-0.5 °F, wind 0 MPH: feels like 0 °F\n", ""},  // w = -0.4958
  };
  // clang-format on
  // In process, through the parser and the answers; every eighth row, and
  // every row the answers cannot give in process (--batch, the screen), by
  // the real program too, which must say the same.
  std::size_t k = 0;
  for (const Row& row : rows) {
    const Outcome r = RunInProcess(row.args);
    if (k++ % 8 == 0) {
      const Outcome real = RunProgram(row.args);
      EXPECT_EQ(real.out, r.out) << Joined(row.args);
      EXPECT_EQ(real.err, r.err) << Joined(row.args);
      EXPECT_EQ(real.status, r.status) << Joined(row.args);
    }
    const std::string what = Joined(row.args);
    EXPECT_EQ(r.status, row.status) << what;
    const std::string wantOut = row.out;
    if (wantOut.size() > 3 && wantOut.compare(wantOut.size() - 3, 3, "...") == 0) {
      EXPECT_EQ(r.out.substr(0, wantOut.size() - 3), wantOut.substr(0, wantOut.size() - 3)) << what;
    } else {
      EXPECT_EQ(r.out, wantOut) << what;
    }
    if (row.status == 2) {
      EXPECT_EQ(r.err, std::string(row.err) + "\n" + tryHelp + "\n") << what;
    } else {
      EXPECT_EQ(r.err, "") << what;
    }
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << what;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << what;
  }
}

TEST(CommandLine, ColourOnlyWhereAskedAndNeverUnderNoColor) {
  struct Row {
    std::vector<std::string> args;
    std::vector<std::string> env;
    bool colour;
  };
  const Row rows[] = {
      {{"30", "10"}, {}, false},  // a pipe: no colour
      {{"30", "10"}, {"CLICOLOR_FORCE=1"}, true},
      {{"30", "10"}, {"CLICOLOR_FORCE=0"}, false},
      {{"30", "10"}, {"CLICOLOR_FORCE=1", "NO_COLOR=1"}, false},
      {{"--color=always", "30", "10"}, {"NO_COLOR=1"}, true},
      {{"--color=never", "30", "10"}, {"CLICOLOR_FORCE=1"}, false},
      {{"--color=always", "40", "5"}, {}, false},  // 37 F is above freezing: nothing to colour
      {{"--chart"}, {"CLICOLOR_FORCE=1"}, true},
      // GNU's spellings: yes and force are always; no and none are never.
      {{"--color=yes", "30", "10"}, {}, true},
      {{"--color=force", "30", "10"}, {}, true},
      {{"--color", "30", "10"}, {}, true},
      {{"--color=no", "30", "10"}, {"CLICOLOR_FORCE=1"}, false},
      {{"--color=none", "30", "10"}, {"CLICOLOR_FORCE=1"}, false},
      {{"--color=auto", "30", "10"}, {"CLICOLOR_FORCE=1"}, true},
      // Exactly 32 F is freezing by either index; 33 F is not.
      {{"--color=always", "--index=2001", "32", "0"}, {}, true},
      {{"--color=always", "--index=2001", "33", "0"}, {}, false},
      {{"--color=always", "32", "0"}, {}, true},
      {{"--color=always", "33", "0"}, {}, false},
      {{"--chart"}, {"CLICOLOR_FORCE=1", "NO_COLOR=x"}, false},
      // In degrees Celsius: an answer of exactly 0 is freezing, 1 is not, by
      // either index (the screen's from its whole Fahrenheit: 32 and 33 F).
      {{"--color=always", "0C", "0"}, {}, true},
      {{"--color=always", "0.5C", "0"}, {}, false},
      {{"--color=always", "--index=2001", "0C", "0"}, {}, true},
      {{"--color=always", "--index=2001", "1C", "0"}, {}, false},
  };
  for (const Row& row : rows) {
    const Outcome r = RunProgram(row.args, row.env);
    const std::string what = Joined(row.args) + " " + Joined(row.env);
    EXPECT_EQ(r.status, 0) << what;
    EXPECT_EQ(r.out.find("\x1b[93;41m") != std::string::npos, row.colour) << what;
    if (!row.colour) {
      EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << what;
    }
  }
  // In a coloured chart only the cells at or below freezing are coloured:
  // the warmest row's first cells are plain, the coldest cells marked; by
  // the 2001 index each band has its own colours, and a cell above 0 C none.
  const Outcome chart = RunProgram({"--chart"}, {"CLICOLOR_FORCE=1"});
  EXPECT_NE(chart.out.find("\n   50   50    48 "), std::string::npos) << Printable(chart.out);
  EXPECT_NE(chart.out.find("\x1b[93;41m -116*\x1b[0m\n"), std::string::npos)
      << Printable(chart.out);
  const Outcome bands =
      RunProgram({"--chart", "--index=2001", "--celsius", "--kph"}, {"CLICOLOR_FORCE=1"});
  EXPECT_NE(bands.out.find("\n   10   10     9 "), std::string::npos) << Printable(bands.out);
  EXPECT_NE(bands.out.find("\x1b[93;45m  -64X\x1b[0m\n"), std::string::npos)
      << Printable(bands.out);                                                          // extreme
  EXPECT_NE(bands.out.find("\x1b[30;46m"), std::string::npos) << Printable(bands.out);  // moderate
}

// The answers' degree sign in the locale's character set, read as the C
// library would choose the locale: LC_ALL, then LC_CTYPE, then LANG; the
// codeset after the '.', before any '@'; a language alone is ISO 8859-1.
TEST(CommandLine, TheLocaleChoosesTheCharacterSet) {
  const std::pair<std::vector<std::string>, std::string> rows[] = {
      {{"LANG=C.UTF-8"},
       "30 \xC2\xB0"
       "F"},
      {{"LANG=de_DE.utf8@euro"},
       "30 \xC2\xB0"
       "F"},
      {{"LANG=de_DE.ISO-8859-1"},
       "30 \xB0"
       "F"},
      {{"LANG=de_DE.iso885915@euro"},
       "30 \xB0"
       "F"},
      {{"LANG=de_DE"},
       "30 \xB0"
       "F"},
      {{"LANG=C"}, "30 F"},
      {{"LANG=POSIX"}, "30 F"},
      {{"LANG=ja_JP.eucJP"}, "30 F"},
      {{"LANG=ru_RU.KOI8-R"}, "30 F"},
      {{"LANG=C", "LC_CTYPE=en_US.UTF-8"},
       "30 \xC2\xB0"
       "F"},
      {{"LC_CTYPE=en_US.UTF-8", "LC_ALL=C"}, "30 F"},
      {{"-LANG"}, "30 F"},                               // no locale at all: the C locale
      {{"LANG=en_US." + std::string(40, 'x')}, "30 F"},  // a codeset longer than any
  };
  for (const auto& [env, start] : rows) {
    const Outcome r = RunProgram({"30", "10"}, env);
    EXPECT_EQ(r.out.substr(0, start.size()), start) << env.back();
  }
}

// The chart: 19 temperatures from 50 down to -40 F against calm and 5 to
// 40 mph, or 11 from 10 down to -40 C against calm and 10 to 60 km/h; at
// most 80 columns; the coldest corner -116 F (-82 C); every result at or
// below freezing marked, and a legend that says so.
TEST(CommandLine, ChartShapeCornersAndMarks) {
  struct Row {
    std::vector<std::string> args;
    int rows;
    int columns;
    const char* corner;
  };
  const Row charts[] = {
      {{"--chart"}, 19, 9, "-116*"},
      {{"--chart", "--celsius", "--kph"}, 11, 7, "-82*"},
      {{"--chart", "--index=2001"}, 19, 9, "-84X"},
      {{"--chart", "--index=2001", "--knots"}, 19, 7, "-82X"},
      {{"--chart", "--celsius", "--mps"}, 11, 9, "-81*"},
  };
  for (const Row& c : charts) {
    const Outcome r = RunProgram(c.args);
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = r.out.find('\n', start)) != std::string::npos; start = nl + 1) {
      lines.push_back(r.out.substr(start, nl - start));
    }
    const bool bands = std::find(c.args.begin(), c.args.end(), "--index=2001") != c.args.end();
    // The legend: a line for the freezing mark, or two and one for each band.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.rows + 2 + (bands ? 8 : 1)))
        << Joined(c.args);
    for (const std::string& line : lines) {
      const auto columns = std::count_if(line.begin(), line.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;  // UTF-8 lead bytes
      });
      EXPECT_LE(columns, 80) << Printable(line);
    }
    const std::string& coldest = lines[static_cast<std::size_t>(c.rows + 1)];
    EXPECT_EQ(coldest.substr(0, 5), "  -40") << Joined(c.args);
    EXPECT_EQ(coldest.substr(coldest.size() - std::string(c.corner).size()), c.corner);
    int cells = 0;
    for (std::size_t i = 5; i + 6 <= coldest.size() + 1; i += 6) ++cells;
    EXPECT_EQ(cells, c.columns) << coldest;
    if (bands) {
      for (const char* band :
           {"L low: no frostbite", "M moderate: hypothermia on long exposure",
            "H high: skin can freeze in 10 to 30 minutes",
            "V very high: skin can freeze in 5 to 10 minutes, sooner in winds over 50 km/h",
            "S severe: skin can freeze in 2 to 5 minutes",
            "X extreme: skin can freeze in under 2 minutes"}) {
        EXPECT_NE(r.out.find(std::string("\n") + band + "\n"), std::string::npos) << band;
      }
    } else {
      EXPECT_EQ(lines.back().rfind("* at or below freezing", 0), 0U) << Printable(lines.back());
    }
  }
  // The warmest row: 50 F calm is 50, unmarked; 50 F at 40 mph is 26, marked.
  const Outcome f = RunProgram({"--chart"});
  EXPECT_NE(f.out.find("\n   50   50 "), std::string::npos) << Printable(f.out);
  EXPECT_NE(f.out.find("   26*\n"), std::string::npos) << Printable(f.out);
}

// The usage names every option, the environment that matters and the keys.
TEST(CommandLine, HelpNamesEveryOptionTheEnvironmentAndTheKeys) {
  const Outcome r = RunProgram({"--help"});
  for (const char* part : {"Usage: glacialis [OPTION]...",
                           "TEMPERATURE WIND",
                           "--json",
                           "--chart",
                           "--celsius",
                           "--kph",
                           "--mps",
                           "--knots",
                           "--batch",
                           "--csv",
                           "TERMINFO",
                           "--index=INDEX",
                           "--plain",
                           "--color[=WHEN]",
                           "-h, --help",
                           "-V, --version",
                           "TERM",
                           "dumb",
                           "ESCDELAY",
                           "NO_COLOR",
                           "CLICOLOR_FORCE",
                           "COLORTERM",
                           "LANG",
                           "Keys:",
                           "Esc",
                           "rings the bell",
                           "or the unit of --kph, --mps or --knots",
                           "17.77 m/s or 34.55 knots",
                           "braille displays",
                           "Exit status"}) {
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
  }
  // Every option the command line reads, from its own table.
  for (const std::string_view name : LongOptionNames()) {
    EXPECT_NE(r.out.find("--" + std::string(name)), std::string::npos) << name;
  }
  std::size_t start = 0;
  for (std::size_t nl; (nl = r.out.find('\n', start)) != std::string::npos; start = nl + 1) {
    EXPECT_LE(nl - start, 80U) << Printable(r.out.substr(start, nl - start));
  }
}

// An answer that cannot be written (a full disk) is a failure, and says so
// as coreutils do.
TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  char errors[] = "/tmp/glacialis-full-XXXXXX";
  close(mkstemp(errors));
  // The answers, and the screen and the line mode fed from a pipe.
  for (const std::string args : {"30 10", "--chart", "--help", "--plain", ""}) {
    const std::string command =
        "printf 'x\\033' | " + std::string(ProgramPath()) + " " + args + " >/dev/full 2>" + errors;
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << args;
    EXPECT_EQ(WEXITSTATUS(status), 1) << args;
    const int fd = open(errors, O_RDONLY);
    EXPECT_EQ(ReadAll(fd), "glacialis: write error: No space left on device\n") << args;
    close(fd);
  }
  unlink(errors);
}

// The system's errors in the reader's language: a file that cannot be
// opened and output that cannot be written, in French for a French locale.
TEST(CommandLine, TheSystemsErrorsAreSaidInTheLocalesLanguage) {
  const Outcome missing =
      RunProgram({"--batch", "/nonexistent/readings.csv"}, {"LANG=fr_CA.UTF-8"});
  EXPECT_EQ(missing.err,
            "glacialis: /nonexistent/readings.csv: Aucun fichier ou dossier de ce nom\n");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(RunProgram({"--batch", "/nonexistent/readings.csv"}).err,
            "glacialis: /nonexistent/readings.csv: No such file or directory\n");
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  const std::string command =
      "LANG=fr_CA.UTF-8 " + std::string(ProgramPath()) + " 30 10 2>&1 >/dev/full";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char said[200] = {};
  const std::size_t n = std::fread(said, 1, sizeof said - 1, p);
  EXPECT_EQ(WEXITSTATUS(pclose(p)), 1);
  EXPECT_EQ(std::string(said, n),
            "glacialis: erreur d'\u00E9criture\u00A0: Plus d'espace libre sur le "
            "p\u00E9riph\u00E9rique\n");
}

// A closed standard stream stays closed: nothing the program opens takes its
// number. A closed input gives no keys (status 1, said so) rather than a
// wait on the program's own pipe; a closed output is a write error, as
// coreutils' is (echo hi >&-); an input that fails to read is a failure.
TEST(CommandLine, StandardStreamsThatCannotBeUsedAreFailuresSaidSo) {
  struct Row {
    std::string args;
    std::string redirections;
    std::string err;
  };
  const std::string keys = "glacialis: cannot read keys: Bad file descriptor\n";
  const std::string write = "glacialis: write error: Bad file descriptor\n";
  const Row rows[] = {
      {"", "<&- >/dev/null", keys},
      {"--plain", "<&- >/dev/null", keys},
      {"", "<&- >&-", keys},
      {"", "</dev/null >&-", write},
      {"--plain", "</dev/null >&-", write},
      {"30 10", ">&-", write},
      {"--chart", ">&-", write},
      {"--batch", "<&- >/dev/null", "glacialis: -: Bad file descriptor\n"},
      // An input that cannot be read is no end of the keys.
      {"--plain", "</ >/dev/null", "glacialis: cannot read keys: Is a directory\n"},
      {"", "</ >/dev/null", "glacialis: cannot read keys: Is a directory\n"},
  };
  char errors[] = "/tmp/glacialis-closed-XXXXXX";
  close(mkstemp(errors));
  for (const Row& row : rows) {
    // A program that waits instead is ended after 10 seconds (status 124).
    const std::string command = "timeout 10 " + std::string(ProgramPath()) + " " + row.args + " " +
                                row.redirections + " 2>" + errors;
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << row.args << " " << row.redirections;
    EXPECT_EQ(WEXITSTATUS(status), 1) << row.args << " " << row.redirections;
    const int fd = open(errors, O_RDONLY);
    EXPECT_EQ(ReadAll(fd), row.err) << row.args << " " << row.redirections;
    close(fd);
  }
  unlink(errors);
}

// Every row of the chart as wide as every other (a degree sign dropped in
// the C locale keeps its column), in each character set, pair of units and
// index.
TEST(CommandLine, EveryRowOfTheChartIsAsWide) {
  for (const char* lang : {"LANG=C.UTF-8", "LANG=C", "LANG=de_DE.ISO-8859-1"}) {
    for (const std::vector<std::string>& units : {std::vector<std::string>{},
                                                  {"--celsius"},
                                                  {"--kph"},
                                                  {"--celsius", "--kph"},
                                                  {"--mps"},
                                                  {"--celsius", "--knots"}}) {
      for (const char* index : {"--index=siple-passel", "--index=2001"}) {
        std::vector<std::string> args = {"--chart", index};
        args.insert(args.end(), units.begin(), units.end());
        const Outcome r = RunProgram(args, {lang});
        const std::string what = Joined(args) + " " + lang;
        ASSERT_EQ(r.status, 0) << what;
        const bool utf8 = std::string(lang) == "LANG=C.UTF-8";
        std::vector<std::size_t> widths;
        std::size_t start = r.out.find('\n') + 1;  // after the title
        for (std::size_t nl; (nl = r.out.find('\n', start)) != std::string::npos; start = nl + 1) {
          const std::string line = r.out.substr(start, nl - start);
          if (line[0] != ' ') break;  // the legend
          widths.push_back(
              static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [utf8](char ch) {
                return !utf8 || (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
              })));
        }
        ASSERT_GT(widths.size(), 10U) << what;
        for (std::size_t w : widths) EXPECT_EQ(w, widths[0]) << what << "\n" << Printable(r.out);
      }
    }
  }
}

// The 2001 index's charts are the published ones: Environment Canada's in
// degrees Celsius and km/h, the NWS's in degrees Fahrenheit and mph (cells
// as the agencies print them).
TEST(CommandLine, The2001ChartsAreThePublishedOnes) {
  const auto cells = [](const std::vector<std::string>& args) {
    const Outcome r = RunProgram(args);
    std::vector<std::vector<std::string>> rows;
    std::size_t start = r.out.find('\n') + 1;
    for (std::size_t nl; (nl = r.out.find('\n', start)) != std::string::npos; start = nl + 1) {
      std::vector<std::string> row;
      std::string word;
      for (char ch : r.out.substr(start, nl - start) + " ") {
        if (std::string_view(" *LMHVSX").find(ch) != std::string_view::npos) {  // marks
          if (!word.empty()) row.push_back(word);
          word.clear();
        } else {
          word.push_back(ch);
        }
      }
      rows.push_back(row);
    }
    return rows;
  };
  // Environment Canada's Wind Chill Calculation Chart: rows of 10 to 60
  // km/h, columns of +5 to -40 C.
  // clang-format off
  const int ec[6][10] = {
    /* 10 */ {3, -3,  -9, -15, -21, -27, -33, -39, -45, -51},
    /* 20 */ {1, -5, -12, -18, -24, -30, -37, -43, -49, -56},
    /* 30 */ {0, -6, -13, -20, -26, -33, -39, -46, -52, -59},
    /* 40 */ {-1, -7, -14, -21, -27, -34, -41, -48, -54, -61},
    /* 50 */ {-1, -8, -15, -22, -29, -35, -42, -49, -56, -63},
    /* 60 */ {-2, -9, -16, -23, -30, -36, -43, -50, -57, -64},
  };
  // The NWS Wind Chill Chart: rows of +40 to -40 F, columns of 5 to 40 mph.
  const int nws[17][8] = {
    {36, 34, 32, 30, 29, 28, 28, 27}, {31, 27, 25, 24, 23, 22, 21, 20},
    {25, 21, 19, 17, 16, 15, 14, 13}, {19, 15, 13, 11, 9, 8, 7, 6},
    {13, 9, 6, 4, 3, 1, 0, -1},       {7, 3, 0, -2, -4, -5, -7, -8},
    {1, -4, -7, -9, -11, -12, -14, -15}, {-5, -10, -13, -15, -17, -19, -21, -22},
    {-11, -16, -19, -22, -24, -26, -27, -29}, {-16, -22, -26, -29, -31, -33, -34, -36},
    {-22, -28, -32, -35, -37, -39, -41, -43}, {-28, -35, -39, -42, -44, -46, -48, -50},
    {-34, -41, -45, -48, -51, -53, -55, -57}, {-40, -47, -51, -55, -58, -60, -62, -64},
    {-46, -53, -58, -61, -64, -67, -69, -71}, {-52, -59, -64, -68, -71, -73, -76, -78},
    {-57, -66, -71, -74, -78, -80, -82, -84},
  };
  // clang-format on
  const auto metric = cells({"--chart", "--index=2001", "--celsius", "--kph"});
  // The chart's rows are 10, 5, ... -40 C; its columns calm, 10 ... 60 km/h.
  ASSERT_GE(metric.size(), 12U);
  for (int t = 0; t < 10; ++t) {
    const auto& row = metric[static_cast<std::size_t>(t + 2)];
    ASSERT_EQ(row.size(), 8U);
    EXPECT_EQ(row[0], std::to_string(5 - 5 * t));
    for (int w = 0; w < 6; ++w) {
      EXPECT_EQ(row[static_cast<std::size_t>(w + 2)], std::to_string(ec[w][t]))
          << row[0] << " C at " << 10 * (w + 1) << " km/h";
    }
  }
  const auto imperial = cells({"--chart", "--index=2001"});
  // Rows 50, 45, ... -40 F; columns calm, 5 ... 40 mph.
  ASSERT_GE(imperial.size(), 20U);
  for (int t = 0; t < 17; ++t) {
    const auto& row = imperial[static_cast<std::size_t>(t + 3)];
    ASSERT_EQ(row.size(), 10U);
    EXPECT_EQ(row[0], std::to_string(40 - 5 * t));
    for (int w = 0; w < 8; ++w) {
      EXPECT_EQ(row[static_cast<std::size_t>(w + 2)], std::to_string(nws[t][w]))
          << row[0] << " F at " << 5 * (w + 1) << " mph";
    }
  }
}

// --help and --version in a real terminal: text only, settings untouched.
TEST(CommandLine, HelpInATerminalTouchesNothing) {
  for (const char* arg : {"--help", "--version", "30"}) {
    PtyProgram p;
    PtyOptions options;
    options.args = {arg};
    ASSERT_TRUE(StartProgram(p, options));
    ASSERT_TRUE(WaitExit(p));
    PumpFor(p, std::chrono::milliseconds{30});
    EXPECT_EQ(WEXITSTATUS(p.status), std::string(arg) == "30" ? 2 : 0) << arg;
    EXPECT_EQ(p.output.find('\x1b'), std::string::npos) << arg;
    termios now{};
    tcgetattr(p.slave, &now);
    EXPECT_EQ(now.c_lflag, p.before.c_lflag) << arg;
    EXPECT_EQ(now.c_iflag, p.before.c_iflag) << arg;
    StopProgram(p);
  }
}

// The manual page and the program agree: its SYNOPSIS names every option
// the help names, and it and --version name the same licence file.
TEST(CommandLine, TheManualPageAndTheProgramAgree) {
  std::ifstream in(GLACIALIS_MANUAL);
  ASSERT_TRUE(in.good()) << GLACIALIS_MANUAL;
  const std::string manual{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string synopsis = manual.substr(
      manual.find(".SH SYNOPSIS"), manual.find(".SH DESCRIPTION") - manual.find(".SH SYNOPSIS"));
  for (const char* option :
       {"\\-\\-celsius", "\\-\\-kph", "\\-\\-mps", "\\-\\-knots", "\\-\\-batch", "\\-\\-csv",
        "\\-\\-color", "\\-\\-plain", "\\-\\-json", "\\-\\-index=", "\\-\\-chart", "\\-h",
        "\\-\\-help", "\\-V", "\\-\\-version", "TEMPERATURE WIND"}) {
    EXPECT_NE(synopsis.find(option), std::string::npos) << option;
  }
  // Every option the command line reads is described in the manual.
  for (const std::string_view name : LongOptionNames()) {
    std::string roff = "\\-\\-";  // roff's hyphens, every one escaped
    for (const char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(manual.find(roff), std::string::npos) << name;
  }
  const std::string version = RunProgram({"--version"}).out;
  const std::string lead = "MIT License: the full text is in ";
  const std::size_t at = version.find(lead);
  ASSERT_NE(at, std::string::npos) << version;
  const std::string file =
      version.substr(at + lead.size(), version.find(".\n", at) - at - lead.size());
  EXPECT_EQ(file.front(), '/');
  EXPECT_NE(manual.find("MIT License: the full text is in\n.IR " + file + " ."), std::string::npos)
      << file;
}

// --batch against the real program: files by name and standard input as
// "-", in order; a file that cannot be read is reported and the rest go
// on; the status says whether anything was bad.
TEST(CommandLine, BatchReadsTheFilesInOrder) {
  char dir[] = "/tmp/glacialis-batch-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string a = std::string(dir) + "/a.txt";
  const std::string b = std::string(dir) + "/b.csv";
  std::ofstream(a) << "30 10\n-5C 20kph\n";
  std::ofstream(b) << "temp_c,wind_kph\n-20,20\n";
  const Outcome ok = RunProgramOn({"--batch", a, "-", b}, "0 15\n");
  EXPECT_EQ(ok.status, 0) << Printable(ok.err);
  EXPECT_EQ(ok.out,
            "30 °F, wind 10 MPH: feels like 16 °F\n-5 °C, wind 20 KPH: feels like -16 °C\n"
            "0 °F, wind 15 MPH: feels like -32 °F\n-20 °C, wind 20 KPH: feels like -36 °C\n");
  // (--fahrenheit and --mph say the units of a.txt's bare numbers: no note.)
  const Outcome missing =
      RunProgramOn({"--batch", "--fahrenheit", "--mph", std::string(dir) + "/none", a}, "");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "glacialis: " + std::string(dir) + "/none: No such file or directory\n");
  EXPECT_EQ(missing.out.substr(0, 6), "30 °F");
  const Outcome folder = RunProgramOn({"--batch", dir}, "");
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "glacialis: " + std::string(dir) + ": Is a directory\n");
  const Outcome bad =
      RunProgramOn({"--batch", "--json", "--fahrenheit", "--mph"}, "thirty 10\n30 10\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "glacialis: -:1: 'thirty' is not a temperature (e.g. 30, -5C, 10.5F)\n");
  EXPECT_NE(bad.out.find("\"error\""), std::string::npos);
  (void)std::system(("rm -rf '" + std::string(dir) + "'").c_str());
  // Answers that cannot be written stop the run.
  if (access("/dev/full", W_OK) == 0) {
    const std::string command = "printf '30 10\\n' | " + std::string(ProgramPath()) +
                                " --batch 2>&1 >/dev/full | grep -qx 'glacialis: write error: No "
                                "space left on device'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string status =
        "printf '30 10\\n' | " + std::string(ProgramPath()) + " --batch >/dev/full 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(status.c_str())), 1);
  }
}

// `text` as gzip writes it: one member (RFC 1952), by zlib.
std::string Gzipped(const std::string& text) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Gzip-compressed input, by name or on standard input, is read as the text
// it holds, whatever its size and however its members or reads fall; data
// cut short or damaged is a failure that names the file, after the lines
// it did hold.
TEST(CommandLine, BatchReadsGzipCompressedFilesAsTheirText) {
  char dir[] = "/tmp/glacialis-gzip-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string folder = dir;
  std::ifstream ec(std::string(GLACIALIS_SOURCE_DIR) + "/tests/data/ec_hourly.csv",
                   std::ios::binary);
  const std::string canada{std::istreambuf_iterator<char>(ec), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(canada.empty());
  // Text that inflates to many times one read of output from a few bytes.
  std::string many;
  for (int k = 0; k < 60000; ++k) many += std::to_string(k % 91 - 40) + " 10\n";
  const std::string whole = Gzipped(many);
  const std::string cut = whole.substr(0, whole.size() / 2);
  std::string damaged = Gzipped(canada);
  damaged[damaged.size() - 6] =
      static_cast<char>(damaged[damaged.size() - 6] ^ 0x55);  // its CRC-32
  struct Case {
    std::string name;
    std::string bytes;  // the file
    std::string text;   // what it holds: the answers must be this file's
    std::vector<std::string> options;
    std::string failure;  // the message's end, where it is not read whole
  };
  const std::vector<Case> cases = {
      {"canada.csv.gz", Gzipped(canada), canada, {"--index=2001", "--csv"}, ""},
      {"many.gz", Gzipped(many), many, {"--json", "--fahrenheit", "--mph"}, ""},
      {"two.gz", Gzipped("30 10\n") + Gzipped("-5C 20kph\n"), "30 10\n-5C 20kph\n", {}, ""},
      {"cut.gz", cut, "", {"--fahrenheit", "--mph"}, ": the gzip data ends early\n"},
      {"damaged.gz",
       damaged,
       canada,
       {"--csv"},
       ": the gzip data is damaged (incorrect data check)\n"},
      // One byte of gzip's first two is not gzip.
      {"lone", "\x1f", "\x1f", {}, ""},
      // Zero bytes after the last member pad it (tape and block devices do),
      // as gzip -t takes them; anything else there is read as a member.
      {"padded.gz", Gzipped("30 10\n") + std::string(1000, '\0'), "30 10\n", {}, ""},
      {"padded-twice.gz",
       Gzipped("30 10\n") + std::string(7, '\0') + Gzipped("-5C 20kph\n"),
       "30 10\n-5C 20kph\n",
       {},
       ""},
      {"garbage.gz",
       Gzipped("30 10\n") + std::string(3, '\0') + "garbage\n",
       "30 10\n",
       {"--fahrenheit", "--mph"},
       ": the gzip data is damaged (incorrect header check)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "/" + c.name;
    const std::string plain = folder + "/plain";
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::ofstream(plain, std::ios::binary) << c.text;
    std::vector<std::string> args = {"--batch"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::vector<std::string> byName = args;
    byName.push_back(path);
    std::vector<std::string> onPlain = args;
    onPlain.push_back(plain);
    const Outcome r = RunProgramOn(byName, "");
    const Outcome want = RunProgramOn(onPlain, "");
    if (c.failure.empty()) {
      EXPECT_EQ(r.out, want.out);
      EXPECT_EQ(r.status, want.status);
      std::string err = want.err;  // the same messages, of the file by its own name
      for (std::size_t at; (at = err.find(plain)) != std::string::npos;)
        err.replace(at, plain.size(), path);
      EXPECT_EQ(r.err, err);
    } else {
      EXPECT_EQ(r.status, 1);
      ASSERT_GE(r.err.size(), c.failure.size());
      EXPECT_EQ(r.err, "glacialis: " + path + c.failure);
      if (!c.text.empty()) {
        EXPECT_EQ(r.out, want.out);
      }
    }
  }
  // The lines of the cut file that came whole were answered first.
  EXPECT_EQ(RunProgramOn({"--batch", folder + "/cut.gz"}, "").out.rfind("-40 °F, wind 10", 0), 0u);
  // On standard input, its first byte alone in one read and the rest later.
  const std::string fromPipe = "(head -c 1 '" + folder + "/two.gz'; sleep 0.3; tail -c +2 '" +
                               folder + "/two.gz') | " + ProgramPath() + " --batch";
  FILE* pipe = popen(fromPipe.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[256];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(out, "30 °F, wind 10 MPH: feels like 16 °F\n-5 °C, wind 20 KPH: feels like -16 °C\n");
  (void)std::system(("rm -rf '" + folder + "'").c_str());
}

// A file larger than one read, of lines that straddle the reads: every line
// answered once, in order.
TEST(CommandLine, BatchReadsAFileLargerThanOneRead) {
  char path[] = "/tmp/glacialis-many-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // Past one read of 64 KiB by 40,000 bytes: the last read is cut into
  // slices of which the last is short.
  std::string lines;
  int count = 0;
  for (; lines.size() < 65536 + 40000; ++count) {
    lines += std::to_string(count % 91 - 40) + " " + std::to_string(count % 41) + "\n";
  }
  ASSERT_EQ(write(fd, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  close(fd);
  const Outcome r = RunProgramOn({"--batch", "--json", path}, "");
  unlink(path);
  EXPECT_EQ(r.status, 0) << Printable(r.err);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), count);
  std::size_t start = 0;
  int line = 0;
  for (std::size_t nl; (nl = r.out.find('\n', start)) != std::string::npos;
       start = nl + 1, ++line) {
    const std::string want = "{\"temperature\": " + std::to_string(line % 91 - 40) + ",";
    ASSERT_EQ(r.out.compare(start, want.size(), want), 0) << line;
  }
}

// The answers stream: a reading is answered while its producer is still
// writing the next.
TEST(CommandLine, BatchAnswersEachLineAsItComes) {
  int in = -1;
  int out = -1;
  const pid_t pid = StartPiped("--batch", in, out);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(write(in, "30 10\n", 6), 6);
  std::string got;
  char buf[256];
  pollfd p{out, POLLIN, 0};
  if (poll(&p, 1, 5000) == 1) {
    const ssize_t n = read(out, buf, sizeof buf);
    if (n > 0) got.assign(buf, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(got, "30 °F, wind 10 MPH: feels like 16 °F\n");  // the input is still open
  close(in);
  int status = 0;
  waitpid(pid, &status, 0);
  close(out);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
