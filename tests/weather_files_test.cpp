// The batch filter on files in the layouts weather services publish
// (tests/data/, written from each layout's description): Environment
// Canada's hourly CSV old and new, in English and in French, and its daily
// one; weatherstats.ca's hourly CSV; the Iowa Environmental Mesonet's ASOS
// export; Open-Meteo's export, at one height and at several, in sections;
// Meteostat's export and bulk files; NOAA's Local Climatological Data,
// versions 1 and 2; plain files separated by tabs or semicolons. Each answer
// is the one-shot answer of the reading the row holds; a missing reading
// has none and is no error; no unit is guessed where the layout gives it.
// The wind chill a service publishes beside its readings is the answer.
// Then the header's cells and units as a table, and what a header that
// cannot be read does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "cli/command_line.h"

using namespace glacialis;

namespace {

struct Outcome {
  std::string out;
  std::string err;    // the messages but the notes of a unit guessed
  std::string notes;  // those, apart, and not marked among the answers
  int status = 0;
};

Options BatchOptions(std::vector<std::string> args) {
  args.insert(args.begin(), {"glacialis", "--batch"});
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), GlyphMode::kUtf8);
}

// The files' bytes fed in pieces of `piece`, each as a file of its own.
Outcome RunOn(const Options& o, const std::vector<std::pair<std::string, std::string>>& files,
              std::size_t piece = 1 << 16, GlyphMode glyphs = GlyphMode::kUtf8) {
  BatchRun run;
  StartBatch(run, BatchOptionsOf(o), AnswerStyle{.glyphs = glyphs, .color = false});
  Outcome r;
  for (const auto& [name, bytes] : files) {
    StartBatchFile(run, name);
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      BatchFeed(run, std::string_view(bytes).substr(at, piece));
    }
    EndBatchFile(run);
  }
  DrainBatch(
      run,
      [&r](std::string_view b) {
        r.out += b;
        return true;
      },
      [&r](std::string_view m) {
        if (m.find(" have no unit: read as ") != std::string_view::npos) {
          r.notes += m;
          return;
        }
        r.out += "!";  // where each message stands among the answers
        r.err += m;
      });
  r.status = BatchStatus(run);
  return r;
}

std::string DataFile(const std::string& name) {
  std::ifstream in(std::string(GLACIALIS_SOURCE_DIR) + "/tests/data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The one-shot answer of a reading, as the command line gives it.
std::string OneShot(std::vector<std::string> args) {
  std::vector<const char*> argv = {"glacialis"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  const Options o = ParseOptions(static_cast<int>(argv.size()), argv.data(), GlyphMode::kUtf8);
  return RunAnswer(o, AnswerStyle{.glyphs = GlyphMode::kUtf8, .color = false}).out;
}

TEST(WeatherFiles, EachPublishedLayoutIsReadAsItComes) {
  struct Row {
    std::string file;
    std::vector<std::string> options;
    std::vector<std::vector<std::string>> readings;  // the rows with both values, in order
    std::string err = {};                            // what it says besides
  };
  const Row rows[] = {
      {"ec_hourly.csv",
       {"--index=2001"},
       {{"-31.2C", "24kph"}, {"-31.0C", "31kph"}, {"-30.4C", "0kph"}, {"2.5C", "15kph"}}},
      {"ec_hourly_old.csv", {"--index=2001"}, {{"-27.0C", "19kph"}}},
      {"open_meteo.csv", {}, {{"-31.2C", "24.5kph"}, {"-31.0C", "31.0kph"}}},
      {"meteostat_bulk.csv",
       {"--no-header", "--temperature-column=3", "--wind-column=9", "--celsius", "--kph"},
       {{"-31.2C", "24.1kph"}, {"-31.0C", "31.3kph"}}},
      // Meteostat's header names no units: its layout gives them.
      {"meteostat_hourly.csv", {}, {{"-31.2C", "24.1kph"}, {"-31.0C", "31.3kph"}}},
      {"noaa_lcd.csv", {"--index=2001"}, {{"2F", "18mph"}, {"1F", "21mph"}}},
      {"plain.tsv", {}, {{"-5C", "20kph"}, {"-12.5C", "35kph"}}},
      {"plain_semicolon.csv", {}, {{"-5.0C", "20kph"}, {"-12.5C", "35.5kph"}}},
      // In French, with decimal commas; its hours not observed are nine
      // cells, nothing after the time.
      {"ec_hourly_fr.csv",
       {"--index=2001"},
       {{"-18.4C", "20kph"}, {"-19.0C", "26kph"}, {"-20.5C", "4kph"}, {"-21.2C", "0kph"}}},
      // No units in the header: °C and km/h, the site's documentation says.
      {"weatherstats_hourly.csv",
       {"--index=2001"},
       {{"-5.9C", "14kph"}, {"-8.4C", "22kph"}, {"-10.6C", "3kph"}, {"6.5C", "9kph"}}},
      // °F and knots; "feel" is the service's own wind chill, no reading.
      {"iem_asos.csv",
       {"--index=2001"},
       {{"5.00F", "15.00kt"}, {"3.90F", "17.00kt"}, {"-0.90F", "9.00kt"}, {"12.00F", "0.00kt"}}},
      // Version 2: °C and m/s, as each row's METAR says.
      {"noaa_lcd_v2.csv", {"--index=2001"}, {{"-3.9C", "4.1mps"}, {"-4.4C", "6.2mps"}}},
      // The heights the indexes are defined at, 2 m and 10 m; the daily
      // section after the hourly one passed over, said once.
      {"open_meteo_heights.csv",
       {},
       {{"-20.1C", "15.2kph"}, {"-21.4C", "11.9kph"}},
       "glacialis: open_meteo_heights.csv:9: a section whose header names no temperature and "
       "wind speed, passed over\n"},
  };
  for (const Row& row : rows) {
    const Options o = BatchOptions(row.options);
    const std::string bytes = DataFile(row.file);
    ASSERT_FALSE(bytes.empty()) << row.file;
    std::string want;
    for (std::vector<std::string> reading : row.readings) {
      for (const std::string& option : row.options) {
        if (option.rfind("--index", 0) == 0) reading.push_back(option);
      }
      want += OneShot(reading);
    }
    for (const std::size_t piece : {std::size_t{1} << 16, std::size_t{7}, std::size_t{1}}) {
      const Outcome r = RunOn(o, {{row.file, bytes}}, piece);
      std::string out = r.out;
      out.erase(std::remove(out.begin(), out.end(), '!'), out.end());
      EXPECT_EQ(out, want) << row.file << " in pieces of " << piece;
      EXPECT_EQ(r.err, row.err) << row.file;
      EXPECT_EQ(r.notes, "") << row.file;
      EXPECT_EQ(r.status, 0) << row.file;
    }
  }
}

// The header's cells: which column each names and in which unit, or why
// there is none. Never a wind chill, a gust, a direction or a dew point.
TEST(WeatherFiles, HeaderCellsAndTheirUnits) {
  struct Row {
    std::string header;  // then the row "-5,20" (or with more cells)
    std::string row;
    std::string out;  // the answer, or the message
  };
  const Row rows[] = {
      {"temp_c,wind_kph", "-5,20", "-5 °C, wind 20 KPH: feels like -16 °C\n"},
      {"Temperature (°F),Wind speed [mph]", "30,10", "30 °F, wind 10 MPH: feels like 16 °F\n"},
      {"time,temperature (degC),wind speed (m s-1)", "1,-5,5",
       "-5 °C, wind 5 m/s: feels like -15 °C\n"},
      {"temperature_2m (°F),wind_speed_10m (mp/h)", "30,10",
       "30 °F, wind 10 MPH: feels like 16 °F\n"},
      {"temp,wind_speed_kn", "30,10", "30 °F, wind 10 kt: feels like 13 °F\n"},
      // Meteostat's names without its other columns are no Meteostat file.
      {"temp,wspd", "30,10", "30 °F, wind 10 MPH: feels like 16 °F\n"},
      {"temp,dwpt,wspd", "-5,-9,20", "-5 °C, wind 20 KPH: feels like -16 °C\n"},
      {"date,temp_c,wind_chill_c,wind_kph", "1,5,2,20", "5 °C, wind 20 KPH: feels like -3 °C\n"},
      {"temp_c,wind_dir,wind_gust_kph,wind_kph", "-5,270,50,20",
       "-5 °C, wind 20 KPH: feels like -16 °C\n"},
      {"HourlyDewPointTemperature,HourlyDryBulbTemperature,HourlyWindGustSpeed,HourlyWindSpeed",
       "1,30,20,10", "30 °F, wind 10 MPH: feels like 16 °F\n"},
      {"temp (K),wind", "1,5",
       "glacialis: f:1: the unit 'K' of the column 'temp (K)' is not one the program knows (C "
       "or F)\n"},
      {"temp,wind (beaufort)", "1,5",
       "glacialis: f:1: the unit 'beaufort' of the column 'wind (beaufort)' is not one the "
       "program knows (mph, km/h, m/s or knots)\n"},
      {"temp,air_temperature,wind", "1,2,3",
       "glacialis: f:1: the header's columns 'temp' and 'air_temperature' could both be the "
       "temperature (choose one with --temperature-column=NAME|N)\n"},
      {"temp,wind_chill,wind_gust", "1,2,3",
       "glacialis: f:1: the header names no wind speed column (choose one with "
       "--wind-column=NAME|N)\n"},
  };
  for (const Row& row : rows) {
    const Outcome r = RunOn(BatchOptions({}), {{"f", row.header + "\n" + row.row + "\n"}});
    EXPECT_EQ(r.out.find('!') == std::string::npos ? r.out : r.err, row.out) << row.header;
    EXPECT_EQ(r.status, r.err.empty() ? 0 : 2) << row.header;
  }
  // The columns chosen by name or number, over what the names say.
  const std::string two = "temp,air_temperature,wind\n1,-5,20\n";
  for (const char* chosen : {"--temperature-column=air_temperature",
                             "--temperature-column= AIR_Temperature ", "--temperature-column=2"}) {
    const Outcome r = RunOn(BatchOptions({chosen, "--celsius", "--kph"}), {{"f", two}});
    EXPECT_EQ(r.out, "-5 °C, wind 20 KPH: feels like -16 °C\n") << chosen;
  }
  const Outcome unknown =
      RunOn(BatchOptions({"--temperature-column=temp", "--wind-column=speed"}), {{"f", two}});
  EXPECT_EQ(unknown.err,
            "glacialis: f:1: no column 'speed' in the header for --wind-column=NAME|N\n");
  const Outcome headerless = RunOn(BatchOptions({"--no-header"}), {{"f", "1,2\n"}});
  EXPECT_EQ(headerless.status, 2);
}

// Missing readings are no errors; every input row has its output row or
// record, in order; messages stand among the answers in their lines' order.
TEST(WeatherFiles, EveryRowHasItsOutputInOrder) {
  const std::string input =
      "date,temp_c,wind_kph\n"
      "d1,-5,20\n"
      "d2,,20\n"
      "d3,M,NA\n"
      "d4,oops,5\n"
      "d5,-5,20,extra\n"
      "\"d6\n(two lines)\",-10,10\n"
      "d7,-5,20\n";
  const Outcome csv = RunOn(BatchOptions({"--csv"}), {{"f", input}});
  EXPECT_EQ(csv.out,
            "date,temp_c,wind_kph,wind_chill,wind_chill_unit,index,error\n"
            "d1,-5,20,-16,C,siple-passel,\n"
            "d2,,20,,,,\n"
            "d3,M,NA,,,,\n"
            "!d4,oops,5,,,,\"'oops' is not a temperature (e.g. 30, -5C, 10.5F)\"\n"
            "!d5,-5,20,,,,4 cells where the header has 3\n"
            "\"d6\n(two lines)\",-10,10,-14,C,siple-passel,\n"
            "d7,-5,20,-16,C,siple-passel,\n");
  EXPECT_EQ(csv.status, 1);
  const Outcome json = RunOn(BatchOptions({"--json"}), {{"f", input}});
  EXPECT_NE(json.out.find("{\"file\": \"f\", \"line\": 3, \"missing\": [\"temperature\"]}\n"),
            std::string::npos);
  EXPECT_NE(json.out.find("{\"file\": \"f\", \"line\": 4, \"missing\": [\"temperature\", "
                          "\"wind_speed\"]}\n"),
            std::string::npos);
  // Words: the third line's message after the two answers before it.
  const Outcome words = RunOn(BatchOptions({}), {{"-", "30 10\n20 10\nbad\n10 10\n"}});
  EXPECT_EQ(words.out,
            "30 °F, wind 10 MPH: feels like 16 °F\n20 °F, wind 10 MPH: feels like 4 °F\n!"
            "10 °F, wind 10 MPH: feels like -9 °F\n");
  // An over-long line has its row too.
  const Outcome longLine =
      RunOn(BatchOptions({"--csv"}), {{"f", "temp,wind\n" + std::string(5000, '1') + "\n30,10\n"}});
  EXPECT_EQ(longLine.out,
            "temp,wind,wind_chill,wind_chill_unit,index,error\n"
            "!,,,,,line longer than 4096 bytes\n30,10,16,F,siple-passel,\n");
}

// Files go under one CSV header only where their columns are the same; the
// answer's columns never take an input column's name; JSON and CSV are
// UTF-8 whatever the locale, and JSON names a file as it is.
TEST(WeatherFiles, HeadersNamesAndCharacterSets) {
  const Outcome same =
      RunOn(BatchOptions({"--csv"}), {{"a", "temp,wind\n30,10\n"}, {"b", "temp,wind\n20,10\n"}});
  EXPECT_EQ(same.out,
            "temp,wind,wind_chill,wind_chill_unit,index,error\n30,10,16,F,siple-passel,\n"
            "20,10,4,F,siple-passel,\n");
  const Outcome other = RunOn(BatchOptions({"--csv"}),
                              {{"a", "temp,wind\n30,10\n"}, {"b", "x,temp,wind\n1,20,10\n"}});
  EXPECT_EQ(other.err,
            "glacialis: b: its columns are not those of the CSV written so far; answer it in a "
            "run of its own\n");
  EXPECT_EQ(other.out,  // b refused whole (its message, !): none of its rows under a's header
            "temp,wind,wind_chill,wind_chill_unit,index,error\n30,10,16,F,siple-passel,\n!");
  EXPECT_EQ(other.status, 1);
  const Outcome clash = RunOn(BatchOptions({"--csv"}), {{"a", "temp,wind,error\n30,10,none\n"}});
  EXPECT_EQ(clash.out,
            "temp,wind,error,glacialis_wind_chill,glacialis_wind_chill_unit,glacialis_index,"
            "glacialis_error\n30,10,none,16,F,siple-passel,\n");
  const Outcome latin1 =
      RunOn(BatchOptions({"--json"}), {{"my file.txt", "199 10\n"}}, 1 << 16, GlyphMode::kLatin1);
  EXPECT_EQ(latin1.out,
            "!{\"file\": \"my file.txt\", \"line\": 1, \"error\": \"temperature 199 \xC2\xB0"
            "F is out of range (-40 to 140 \xC2\xB0"
            "F)\"}\n");
  EXPECT_EQ(latin1.err,
            "glacialis: 'my file.txt':1: temperature 199 \xB0"
            "F is out of range (-40 to 140 \xB0"
            "F)\n");
}

// A CSV's rows as their cells (RFC 4180: quotes group, "" is a quote).
std::vector<std::vector<std::string>> CsvRows(std::string_view text) {
  std::vector<std::vector<std::string>> rows(1);
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
        cell.push_back('"');
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == ',' && !quoted) {
      rows.back().push_back(std::move(cell));
      cell.clear();
    } else if (c == '\n' && !quoted) {
      rows.back().push_back(std::move(cell));
      cell.clear();
      rows.emplace_back();
    } else {
      cell.push_back(c);
    }
  }
  rows.pop_back();  // after the last line end
  return rows;
}

// A wind chill as a service publishes it (a whole number, or the IEM's to
// hundredths) rounded as the answers are: half away from zero.
std::string Rounded(const std::string& published) {
  const double v = std::stod(published);
  return std::to_string(static_cast<long>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)));
}

// Where a file gives its own wind chill (Environment Canada's "Wind Chill"
// and "Refroid. éolien", weatherstats.ca's "windchill", the IEM's "feel"),
// --index=2001 answers the same on every row that has one: Environment
// Canada's, worked out by its published formulas (the light-wind one below
// 5 km/h, winds up to 109 km/h), in both languages; the IEM's by the
// National Weather Service's, from knots.
TEST(WeatherFiles, TheWindChillEachServicePublishesIsTheAnswer) {
  struct Row {
    std::string file;
    std::string published;  // the column of the service's wind chill
    int rows;               // the rows that have one
  };
  const Row rows[] = {
      {"ec_wind_chill.csv", "Wind Chill", 13},
      {"ec_hourly_fr.csv", "Refroid. \u00e9olien", 3},
      {"weatherstats_hourly.csv", "windchill", 3},
      {"iem_asos.csv", "feel", 4},
  };
  for (const Row& row : rows) {
    const Outcome r =
        RunOn(BatchOptions({"--csv", "--index=2001"}), {{row.file, DataFile(row.file)}});
    ASSERT_EQ(r.err, "") << row.file;
    const std::vector<std::vector<std::string>> cells = CsvRows(r.out);
    ASSERT_FALSE(cells.empty()) << row.file;
    const std::vector<std::string>& header = cells[0];
    const auto column = [&header](std::string name) {
      if (header[0].rfind("\xEF\xBB\xBF", 0) == 0 && header[0].substr(3) == name) return 0l;
      return static_cast<long>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const auto published = static_cast<std::size_t>(column(row.published));
    const auto ours = static_cast<std::size_t>(column("wind_chill"));
    ASSERT_LT(published, header.size()) << row.file;
    ASSERT_LT(ours, header.size()) << row.file;
    int compared = 0;
    for (std::size_t k = 1; k < cells.size(); ++k) {
      const std::string& theirs = cells[k][published];
      if (theirs.empty() || theirs == "M") continue;
      EXPECT_EQ(cells[k][ours], Rounded(theirs)) << row.file << " row " << k;
      ++compared;
    }
    EXPECT_EQ(compared, row.rows) << row.file;
  }
}

// Units come from a header that names them, a layout whose publisher gives
// them, or the options; where none says, a file's are read as °F and mph
// and that is said once for the file (the status unchanged), which saying
// them silences; a header's unit that an option contradicts refuses the
// file, naming both.
TEST(WeatherFiles, NoUnitIsGuessedInSilence) {
  const std::string kTempNote =
      "the temperatures have no unit: read as \u00b0F (say --fahrenheit, or --celsius for "
      "\u00b0C)\n";
  const std::string kWindNote =
      "the wind speeds have no unit: read as mph (say --mph, or --kph, --mps or --knots)\n";
  struct Row {
    std::string file;
    std::vector<std::string> options;
    std::string notes;  // each after "glacialis: f: "
    std::string err;
    int status;
  };
  const std::string bare = "temp,wind\n30,10\n20,5\n";
  const std::string named = "Temp (\u00b0C),Wind (km/h)\n-5,20\n";
  const Row rows[] = {
      {bare, {}, kTempNote + kWindNote, "", 0},
      {bare, {"--fahrenheit", "--mph"}, "", "", 0},
      {bare, {"--celsius"}, kWindNote, "", 0},
      {"temp_c,wind\n-5,20\n", {}, kWindNote, "", 0},
      {"30 10\n20 5\n", {}, kTempNote + kWindNote, "", 0},
      {"30F 10mph\n-5C 20kph\n", {}, "", "", 0},
      {named, {"--celsius", "--kph"}, "", "", 0},
      {named,
       {"--mps"},
       "",
       "glacialis: f:1: the column 'Wind (km/h)' is in km/h, where --mps says m/s\n",
       2},
      {named,
       {"--fahrenheit"},
       "",
       "glacialis: f:1: the column 'Temp (\u00b0C)' is in \u00b0C, where --fahrenheit says "
       "\u00b0F\n",
       2},
      // A layout's units likewise.
      {DataFile("iem_asos.csv"),
       {"--kph"},
       "",
       "glacialis: f:1: the column 'sknt' is in kt, where --kph says km/h\n",
       2},
  };
  for (const Row& row : rows) {
    const Outcome r = RunOn(BatchOptions(row.options), {{"f", row.file}});
    std::string notes;
    for (std::size_t at = 0; at < row.notes.size();) {
      const std::size_t end = row.notes.find('\n', at) + 1;
      notes += "glacialis: f: " + row.notes.substr(at, end - at);
      at = end;
    }
    EXPECT_EQ(r.notes, notes) << row.file;
    EXPECT_EQ(r.err, row.err) << row.file;
    EXPECT_EQ(r.status, row.status) << row.file;
  }
  // Once for each file, however many its rows.
  const Outcome two =
      RunOn(BatchOptions({"--celsius"}), {{"a", bare + bare.substr(10)}, {"b", bare}});
  EXPECT_EQ(two.notes, "glacialis: a: " + kWindNote + "glacialis: b: " + kWindNote);
}

// Files as the services cut them: a daily file is named so, never taken
// for hourly readings; an hour Environment Canada did not observe (nine
// cells, nothing after the time) is a row without readings, rebuilt to the
// header's width quoted as the file quotes its cells; --csv begins with the
// byte-order mark the input began with, for Excel.
TEST(WeatherFiles, DailyFilesShortRowsAndTheByteOrderMark) {
  const Outcome daily = RunOn(BatchOptions({}), {{"ec_daily.csv", DataFile("ec_daily.csv")}});
  EXPECT_EQ(daily.err,
            "glacialis: ec_daily.csv:1: a daily file: its temperatures are each day's highest, "
            "lowest or mean, with no wind speed of the same hour (answer a file of hourly "
            "readings)\n");
  EXPECT_EQ(daily.status, 2);
  const Outcome french =
      RunOn(BatchOptions({"--csv"}), {{"ec_hourly_fr.csv", DataFile("ec_hourly_fr.csv")}});
  EXPECT_EQ(french.status, 0);
  EXPECT_EQ(french.out.rfind("\xEF\xBB\xBF\"Longitude (x)\",", 0), 0u);
  std::string padding;
  for (int k = 9; k < 31; ++k) padding += ",\"\"";
  EXPECT_NE(french.out.find("\n\"-73,75\",\"45,47\",\"MONTREAL INTL A\",\"7025251\","
                            "\"2026-01-31 06:00\",\"2026\",\"01\",\"31\",\"06:00\"" +
                            padding + ",,,,\n"),
            std::string::npos)
      << french.out;
  const Outcome unmarked =
      RunOn(BatchOptions({"--csv"}), {{"w", DataFile("weatherstats_hourly.csv")}});
  EXPECT_EQ(unmarked.out.rfind("date_time_local,", 0), 0u);
}

}  // namespace
