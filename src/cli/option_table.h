// The one table of the command line's options, as ripgrep keeps its own:
// the parser reads it, the help is written from it, and the manual's option
// list and the bash, zsh, fish and PowerShell completions are generated from it
// (tools/option_docs.cpp; a test checks that the committed files are
// current). A new option is a row here, its handling in the parser, and
// `make generate`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "words/mark.h"

namespace glacialis {

enum class Arg : std::uint8_t { kNone, kOptional, kRequired };

enum class OptionId : std::uint8_t {
  kHelp,
  kVersion,
  kJson,
  kCsv,
  kChart,
  kBatch,
  kCelsius,
  kKph,
  kMps,
  kKnots,
  kPlain,
  kColor,
  kIndex,
  kTemperatureColumn,
  kWindColumn,
  kNoHeader,
  kFahrenheit,
  kMph,
  kNoCsvHeader,
  kFirstLine,
};

struct OptionSpec {
  std::string_view name;       // the long name, without "--"
  std::string_view valueName;  // for an argument: INDEX, WHEN
  std::string_view values;     // the values the completions offer, by spaces
  // The options it cannot be given with ("--A and --B cannot be used
  // together"), by spaces: each pair once, in the row the parser looks at
  // first (it reads the rows in order).
  std::string_view conflicts;
  // The options zsh's completion leaves out after it beyond its conflicts
  // both ways (OptionExclusions), by spaces: those it makes pointless, and
  // "- *" for an option that takes nothing else.
  std::string_view excludes;
  std::string_view help;     // the help's text after its column, lines by '\n'
  std::string_view summary;  // the completions' description, in lower case
  std::string_view manual;   // the manual's paragraph (roff) after its heading
  // Where the option stands in the help, the manual and the completions,
  // from 1; 0 for a second name of an option listed under its first
  // (--colour).
  int rank;
  char shortName;  // -h and -V; 0 for none
  Arg arg;
  OptionId id;
  // Listed on one line with the next rank, which holds the texts (--mps,
  // --knots).
  bool withNext;
};

// In the order glibc lists an ambiguous abbreviation's possibilities.
inline constexpr OptionSpec kOptions[] = {
    {.name = "help",
     .valueName = "",
     .values = "",
     .conflicts = "",
     .excludes = "- *",
     .help = N_("this help, then exit"),
     .summary = "show the help and exit",
     .manual = R"roff(print the usage and exit.
)roff",
     .rank = 19,
     .shortName = 'h',
     .arg = Arg::kNone,
     .id = OptionId::kHelp,
     .withNext = false},
    {.name = "version",
     .valueName = "",
     .values = "",
     .conflicts = "",
     .excludes = "- *",
     .help = N_("the version, then exit"),
     .summary = "show the version and exit",
     .manual = R"roff(print the version and exit.
)roff",
     .rank = 20,
     .shortName = 'V',
     .arg = Arg::kNone,
     .id = OptionId::kVersion,
     .withNext = false},
    {.name = "json",
     .valueName = "",
     .values = "",
     .conflicts = "--csv",
     .excludes = "--chart --plain",
     .help = N_("the answer as one JSON object (JSON Lines with --batch)"),
     .summary = "the answer as one JSON object",
     .manual = R"roff(print the answer as one JSON object: the temperature and wind speed as
given, their units, the wind chill as the screen shows it, and the index.
With
.BR \-\-index=2001 ,
also the frostbite risk (see
.BR "FROSTBITE RISK" ):
.B risk
(its name, or null) and
.B frostbite_minutes
(the window as [shortest, longest], or null).
The fields are described by the JSON Schema
.IR answer.schema.json ,
installed with this page's documentation.
)roff",
     .rank = 1,
     .shortName = 0,
     .arg = Arg::kNone,
     .id = OptionId::kJson,
     .withNext = false},
    {.name = "chart",
     .valueName = "",
     .values = "",
     .conflicts = "--plain",
     .excludes = "--json --csv",
     .help = N_("the wind chill chart, temperatures against wind speeds"),
     .summary = "the wind chill chart",
     .manual = R"roff(print the wind chill chart: temperatures from 50 down to \-40 \(deF in steps
of 5 against calm and 5 to 40 mph, or from 10 down to \-40 \(deC against calm
and 10 to 60 km/h (every 2 m/s to 16, every 5 knots to 30).
Results at or below freezing are marked with
.B *
and, with colour, shown yellow on red as on the screen.
With
.B \-\-index=2001
each cell is marked instead with its frostbite risk's letter (and, with
colour, its colour), and a legend names them.
)roff",
     .rank = 2,
     .shortName = 0,
     .arg = Arg::kNone,
     .id = OptionId::kChart,
     .withNext = false},
    {.name = "celsius",
     .valueName = "",
     .values = "",
     .conflicts = "",
     .excludes = "",
     .help = N_("degrees Celsius for bare temperatures and the chart; with\n"
                "no numbers, the screen starts in degrees Celsius"),
     .summary = "degrees Celsius for bare temperatures, the chart and the screen",
     .manual = R"roff(degrees Celsius for the chart and for a temperature given without a unit;
with no numbers, the screen (and
.BR \-\-plain )
starts in degrees Celsius, as if T had been pressed.
)roff",
     .rank = 10,
     .shortName = 0,
     .arg = Arg::kNone,
     .id = OptionId::kCelsius,
     .withNext = false},
    {.name = "kph",
     .valueName = "",
     .values = "",
     .conflicts = "",
     .excludes = "--mph --mps --knots",
     .help = N_("kilometres per hour for bare speeds and the chart; with\n"
                "no numbers, the screen starts in kilometres per hour"),
     .summary = "kilometres per hour for bare speeds, the chart and the screen",
     .manual = R"roff(kilometres per hour for the chart and for a wind speed given without a unit;
with no numbers, the screen (and
.BR \-\-plain )
starts in kilometres per hour, as if W had been pressed.
)roff",
     .rank = 12,
     .shortName = 0,
     .arg = Arg::kNone,
     .id = OptionId::kKph,
     .withNext = false},
    {.name = "plain",
     .valueName = "",
     .values = "",
     .conflicts = "",
     .excludes = "--json --csv",
     .help = N_("the calculator as lines of text, for screen readers,\n"
                "braille displays and dumb terminals"),
     .summary = "the calculator as lines of text",
     .manual = R"roff(the calculator as lines of text, for screen readers, braille displays, Emacs
shells and serial lines: the title as one line and the keys as the next,
then the readout as one line after every key that changes it; the same
keys; the bell as on the screen; no cursor movement, colour or line drawing.
)roff",
     .rank = 17,
     .shortName = 0,
     .arg = Arg::kNone,
     .id = OptionId::kPlain,
     .withNext = false},
    {.name = "color",
     .valueName = "WHEN",
     .values = "auto always never",
     .conflicts = "",
     .excludes = "",
     .help = N_("colour: auto (the default), always or never (--colour too)"),
     .summary = "when to colour",
     .manual = R"roff(colour:
.B auto
(the default),
.B always
or
.BR never
(also GNU's
.BR yes ", " force ", " no ", " none ", " tty " and " if-tty ;
.B \-\-colour
is the same option).
The value follows an
.BR = :
.B \-\-color always
is a usage error that says so.
)roff",
     .rank = 18,
     .shortName = 0,
     .arg = Arg::kOptional,
     .id = OptionId::kColor,
     .withNext = false},
    {.name = "colour",
     .valueName = "WHEN",
     .values = "auto always never",
     .conflicts = "",
     .excludes = "",
     .help = "",
     .summary = "",
     .manual = "",
     .rank = 0,
     .shortName = 0,
     .arg = Arg::kOptional,
     .id = OptionId::kColor,
     .withNext = false},
    {.name = "index",
     .valueName = "INDEX",
     .values = "siple-passel 2001",
     .conflicts = "",
     .excludes = "",
     .help = N_("siple-passel (the default, the screen's own; also 1945) or\n"
                "2001, the index of the US National Weather Service and\n"
                "Environment Canada since 2001, as in today's forecasts,\n"
                "with Environment Canada's frostbite risk"),
     .summary = "the wind chill index",
     .manual = R"roff(.B siple-passel
(the default, the screen's own; also
.BR 1945 ,
the year of Siple and Passel's measurements), or
.BR 2001 :
the wind chill temperature index of the US National Weather Service and
Environment Canada since 2001, as today's forecasts use it (30 \(deF at
10 mph is 21 \(deF there, 16 \(deF by the screen's index).
In degrees Fahrenheit it is the NWS formula, in degrees Celsius Environment
Canada's, each rounded once to the nearest whole number as their published
charts are; a wind in the other unit is converted first.
Converted units use the exact factors (1 mph is 1.609344 km/h).
In light winds the NWS answers the air temperature at 3 mph and below, and
Environment Canada its light-wind formula below 5 km/h,
T + ((\-1.59 + 0.1345 T) / 5) V, as its archive publishes; in calm both
answer the air temperature.
The index takes every reading it is defined for: from \-94 \(deF
(\-70 \(deC) and winds up to 125 mph (200 km/h, 56 m/s, 108 knots); above
50 \(deF (10 \(deC) it has no value, and the answer says so (null in JSON,
an empty cell in CSV) without an error; up to 140 \(deF (60 \(deC) is
taken.
The frostbite risk is the band of the wind chill the answer shows (in
degrees Fahrenheit converted to Celsius), none in calm.
The full screen and
.B \-\-plain
always use their own index, and take no
.BR \-\-index=2001 .
)roff",
     .rank = 16,
     .shortName = 0,
     .arg = Arg::kRequired,
     .id = OptionId::kIndex,
     .withNext = false},
    {.name = "batch",
     .valueName = "",
     .values = "",
     .conflicts = "--chart --plain",
     .excludes = "",
     .help = N_("read readings, one a line (TEMPERATURE WIND) or as CSV\n"
                "with a header, from the FILEs or standard input (-)"),
     .summary = "an answer for every reading of the files",
     .manual = R"roff(read readings from the
.IR FILE s
in turn, or from standard input when there is none or one is
.BR \- ,
and print the answer of each as the one-shot answer would be, in the same
order, as its lines come.
A gzip-compressed file (known by its first two bytes, by name or on
standard input) is read as the text it holds; one cut short or damaged is
named, after the answers of the whole lines it held.
A line is a reading as on the command line
.RB ( "30 10" ", " "\-5C 20kph" ", " "\-3 12 kt" ),
or, where the first line that is not blank or a comment holds a comma, a tab
or a semicolon, the file is CSV (RFC 4180: quoted cells may hold the
delimiter, line breaks and doubled quotes) separated by the most frequent of
them, and that line its header.
A UTF\-8 byte-order mark is passed over; a file in UTF\-16 with its mark
(as Windows PowerShell's
.B >
and Excel's Unicode text write it) is read as its text.
A number may have a decimal comma in a file separated by semicolons, and in
a quoted cell of any CSV
.RB ( """\-0,5""" ,
as Environment Canada's French files write it).
.IP
The header names the two columns, as the weather services write them:
the temperature's is
.BR temp ", " temperature " or " "dry bulb temperature"
and the wind's
.BR wind ", " "wind speed" ", " "wind spd" ", " wspd " or " "vit. du vent" ,
in any case, with
.BR _ ,
blanks, a height
.RB ( temperature_2m )
or NOAA's
.B Hourly
in their names, never a wind chill, a feels-like, a gust, a direction or a
dew point column (Environment Canada's
.BR "Temp (\(deC)" " and " "Wind Spd (km/h)" ,
in French
.BR "Vit. du vent (km/h)" ;
Open-Meteo's
.BR "temperature_2m (\(deC)" " and " "wind_speed_10m (km/h)" ;
NOAA's
.BR HourlyDryBulbTemperature " and " HourlyWindSpeed ;
the IEM's
.BR tmpf " and " sknt ;
.BR temp_c " and " wind_kph ).
Where a file has the readings at several heights (Open-Meteo's
.BR temperature_80m ", " wind_speed_120m ),
those at 2 m and 10 m are taken, the heights the indexes are defined at.
.IP
No unit is guessed in silence.
A unit in parentheses or brackets, or after the name's last
.B _
or blank
.RB ( "\(deC" ", " degC ", " F ;
.BR km/h ", " "m s\-1" ", " mp/h ", " kn ),
or in the name itself
.RB ( tmpf ", " sknt ),
is the column's.
A layout the program knows is read in the units its publisher documents:
Meteostat's
.RB ( temp ", " dwpt ", " wspd " and the rest)"
and weatherstats.ca's
.RB ( date_time_local ", " unixtime ", " wind_speed ", " temperature " and the rest)"
in \(deC and km/h; NOAA's Local Climatological Data in \(deF and mph, and
in \(deC and m/s in its version 2, whose rows name their station's place
.RB ( LATITUDE ", " LONGITUDE ).
Otherwise
.BR \-\-celsius " or " \-\-fahrenheit
and
.BR \-\-mph ", " \-\-kph ", " \-\-mps " or " \-\-knots
say it; where none of these does, the file is read in \(deF and mph and
that is said once for the file on standard error, the status unchanged
(\(lqthe temperatures have no unit: read as \(deF\(rq).
A unit option that contradicts the unit a header or a layout gives refuses
the file, naming both, with the status 2.
.IP
A header with a unit the program does not know, with two columns that could
both be the one looked for, or with neither, is named on standard error and
its file refused, with the status 2: give the columns with
.B \-\-temperature\-column
and
.BR \-\-wind\-column .
A daily file (Environment Canada's
.BR "Max Temp" ", " "Min Temp" ", " "Mean Temp" ,
with no wind speed of the hour) is refused as one.
Lines before a blank line whose first names no columns (Open-Meteo's
location) are passed over; in a file of several sections, each after a
blank line and its own header, the first whose header names the readings is
answered and each other one passed over with a note.
A missing reading (an empty cell,
.BR M ", " NA ", " NaN " or " N/A ,
or a row cut short after its time, as Environment Canada writes an hour not
observed) is no error: it has no answer and no message, a record in JSON
Lines that says which value is missing, and its row in CSV with the
answer's cells empty; NOAA's flags after a number
.RB ( s ", " * )
are passed over.
A reading too warm for the index (above 50 \(deF, 10 \(deC) has no wind
chill and is no error: the sentence says so, CSV leaves the cell empty,
JSON gives null and the reason.
Blank lines and lines starting with
.B #
are passed over; a line may end in LF, CR LF or CR alone, and the last
needs no line end.
A bad line (not a reading, out of range, more cells than the header's,
longer than 4096 bytes) is named on standard error as
.IB FILE : LINE :
and the reason, after the answers of the lines before it, answered with an
error record in JSON Lines and CSV and with nothing in sentences; it never
stops the run, and the status at the end is 1.
A file that cannot be read is named and passed over.
On Windows a
.I FILE
with
.BR * " or " ?
outside quotes names the files it matches, in name order (neither cmd nor
PowerShell expands it); one that matches none is said to match no file.
)roff",
     .rank = 3,
     .shortName = 0,
     .arg = Arg::kNone,
     .id = OptionId::kBatch,
     .withNext = false},
    {.name = "csv",
     .valueName = "",
     .values = "",
     .conflicts = "",
     .excludes = "--chart --plain",
     .help = N_("with --batch: the answers as CSV"),
     .summary = "with --batch: the answers as CSV",
     .manual = R"roff(with
.BR \-\-batch :
the answers as CSV in UTF\-8 with a header, a row for every row read,
whatever became of it: the input's cells as they were (for readings as
words, temperature and wind as typed), then wind_chill, wind_chill_unit,
index, with the 2001 index risk, frostbite_minutes_min and
frostbite_minutes_max, and error (all of them prefixed with
.B glacialis_
where the input has a column of one of these names).
Several files go under the one header only where their columns are the
same; a file with other columns is named and passed over (status 1): answer
it in a run of its own.
Where the input began with a byte-order mark, so does the output (Excel
reads a CSV without one in the system's ANSI code page); a row the program
rebuilds (one cut short) has its cells quoted as the file quotes its own.
)roff",
     .rank = 4,
     .shortName = 0,
     .arg = Arg::kNone,
     .id = OptionId::kCsv,
     .withNext = false},
    {.name = "mps",
     .valueName = "",
     .values = "",
     .conflicts = "",
     .excludes = "--mph --kph --knots",
     .help = "",
     .summary = "metres per second for bare speeds and the chart",
     .manual = "",
     .rank = 14,
     .shortName = 0,
     .arg = Arg::kNone,
     .id = OptionId::kMps,
     .withNext = true},
    {.name = "knots",
     .valueName = "",
     .values = "",
     .conflicts = "",
     .excludes = "--mph --kph --mps",
     .help = N_("metres per second or knots, likewise (the screen: km/h)"),
     .summary = "knots for bare speeds and the chart",
     .manual = R"roff(metres per second or knots for the chart and for a wind speed given without
a unit; the screen then starts in kilometres per hour.
One of
.BR \-\-mph ", " \-\-kph ", " \-\-mps " and " \-\-knots
at a time.
)roff",
     .rank = 15,
     .shortName = 0,
     .arg = Arg::kNone,
     .id = OptionId::kKnots,
     .withNext = false},
    {.name = "fahrenheit",
     .valueName = "",
     .values = "",
     .conflicts = "--celsius",
     .excludes = "",
     .help = N_("degrees Fahrenheit, likewise (the default: saying it\n"
                "silences the note a file without units gets)"),
     .summary = "degrees Fahrenheit for bare temperatures, said",
     .manual = R"roff(degrees Fahrenheit for the chart and for a temperature given without a
unit, as without it; saying so is for
.BR \-\-batch ,
which notes on standard error a file whose temperatures have no unit
otherwise.
)roff",
     .rank = 11,
     .shortName = 0,
     .arg = Arg::kNone,
     .id = OptionId::kFahrenheit,
     .withNext = false},
    {.name = "mph",
     .valueName = "",
     .values = "",
     .conflicts = "",
     .excludes = "--kph --mps --knots",
     .help = N_("miles per hour, likewise (the default, said likewise)"),
     .summary = "miles per hour for bare speeds, said",
     .manual = R"roff(miles per hour for the chart and for a wind speed given without a unit, as
without it; saying so is for
.BR \-\-batch ,
which notes a file whose wind speeds have no unit otherwise.
)roff",
     .rank = 13,
     .shortName = 0,
     .arg = Arg::kNone,
     .id = OptionId::kMph,
     .withNext = false},
    {.name = "no-csv-header",
     .valueName = "",
     .values = "",
     .conflicts = "",
     .excludes = "",
     .help = N_("with --csv: no header row (a piece of a file after the\n"
                "first, as GNU parallel --pipe cuts them)"),
     .summary = "with --csv: no header row",
     .manual = R"roff(with
.BR \-\-csv :
no header row: for the pieces of a file cut to be answered side by side
(GNU parallel's
.BR \-\-pipe )
after the first, so that their outputs make one CSV file.
)roff",
     .rank = 8,
     .shortName = 0,
     .arg = Arg::kNone,
     .id = OptionId::kNoCsvHeader,
     .withNext = false},
    {.name = "first-line",
     .valueName = "N",
     .values = "",
     .conflicts = "",
     .excludes = "",
     .help = N_("with --batch: the number of the first line read (where a\n"
                "piece of a file cut in pieces begins)"),
     .summary = "with --batch: the number of the first line",
     .manual = R"roff(with
.BR \-\-batch :
the number of each file's first line, 1 without it: where a piece of a
file cut in pieces begins, so that messages and JSON records name the lines
of the whole file.
)roff",
     .rank = 9,
     .shortName = 0,
     .arg = Arg::kRequired,
     .id = OptionId::kFirstLine,
     .withNext = false},
    {.name = "temperature-column",
     .valueName = "NAME|N",
     .values = "",
     .conflicts = "",
     .excludes = "",
     .help = N_("with --batch: the CSV column of the temperatures, by its\n"
                "header's name or its number from 1 (found by name if not)"),
     .summary = "with --batch: the column of the temperatures",
     .manual = R"roff(with
.BR \-\-batch :
the CSV column that holds the temperatures, by its header's text (blanks at
its ends and case aside) or by its number from 1.
Without it the column is found by its name, as
.B \-\-batch
says.
The unit is the one the column's name gives, otherwise that of
.BR \-\-celsius .
)roff",
     .rank = 5,
     .shortName = 0,
     .arg = Arg::kRequired,
     .id = OptionId::kTemperatureColumn,
     .withNext = false},
    {.name = "wind-column",
     .valueName = "NAME|N",
     .values = "",
     .conflicts = "",
     .excludes = "",
     .help = N_("with --batch: the CSV column of the wind speeds, likewise"),
     .summary = "with --batch: the column of the wind speeds",
     .manual = R"roff(with
.BR \-\-batch :
the CSV column that holds the wind speeds, as
.B \-\-temperature\-column
does for the temperatures; its unit otherwise that of
.BR \-\-kph ", " \-\-mps " or " \-\-knots .
)roff",
     .rank = 6,
     .shortName = 0,
     .arg = Arg::kRequired,
     .id = OptionId::kWindColumn,
     .withNext = false},
    {.name = "no-header",
     .valueName = "",
     .values = "",
     .conflicts = "",
     .excludes = "",
     .help = N_("with --batch: CSV files without a header row (give both\n"
                "columns by number)"),
     .summary = "with --batch: CSV files without a header",
     .manual = R"roff(with
.BR \-\-batch :
the files are CSV without a header row (as Meteostat's bulk files are): every
line is a record, and
.B \-\-temperature\-column
and
.B \-\-wind\-column
give the two columns by number.
)roff",
     .rank = 7,
     .shortName = 0,
     .arg = Arg::kNone,
     .id = OptionId::kNoHeader,
     .withNext = false},
};

// The options zsh's completion leaves out after `option`: its conflicts,
// the rows whose conflicts name it, and its own exclusions, by spaces.
inline std::string OptionExclusions(const OptionSpec& option) {
  const auto names = [](std::string_view words, std::string_view name) {
    for (std::size_t at = 0; at < words.size();) {
      const std::size_t end = words.find(' ', at);
      const std::string_view word = words.substr(at, end - at);
      if (word.size() > 2 && word.substr(2) == name) return true;
      if (end == std::string_view::npos) break;
      at = end + 1;
    }
    return false;
  };
  std::string out(option.conflicts);
  for (const OptionSpec& other : kOptions) {
    if (other.id != option.id && names(other.conflicts, option.name)) {
      out.append(out.empty() ? "" : " ").append("--").append(other.name);
    }
  }
  if (!option.excludes.empty()) out.append(out.empty() ? "" : " ").append(option.excludes);
  return out;
}

}  // namespace glacialis
