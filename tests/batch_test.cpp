// The batch filter in process: every answer of a grid of readings equal to
// the one-shot answer of the same reading, in every format; bad lines
// reported by file and line without shifting the lines after them; lines
// cut at any byte; CSV under a header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "batch/batch.h"
#include "batch/csv.h"
#include "batch/files.h"
#include "cli/command_line.h"

using namespace glacialis;

namespace {

struct Batch {
  std::string out;
  std::string err;    // the messages but the notes of a unit guessed
  std::string notes;  // those, apart: they are the tests' of them alone
  std::int64_t bad = 0;
};

// The messages, the notes of a unit guessed ("the wind speeds have no
// unit: read as mph ...") set apart from the others.
void SplitNotes(std::string_view messages, std::string& err, std::string& notes) {
  while (!messages.empty()) {
    const std::size_t end = messages.find('\n') + 1;
    const std::string_view m = messages.substr(0, end);
    (m.find(" have no unit: read as ") != std::string_view::npos ? notes : err).append(m);
    messages.remove_prefix(end);
  }
}

// The run over `input` as one file, fed in pieces of `piece` bytes.
Batch RunBatchOn(const Options& o, const std::string& input, std::size_t piece = 1 << 16,
                 AnswerStyle style = {.glyphs = GlyphMode::kUtf8, .color = false}) {
  BatchRun run;
  StartBatch(run, BatchOptionsOf(o), style);
  StartBatchFile(run, "readings.txt");
  for (std::size_t at = 0; at < input.size(); at += piece) {
    BatchFeed(run, std::string_view(input).substr(at, piece));
  }
  EndBatchFile(run);
  Batch b{std::string(BatchOutput(run)), "", "", run.badLines};
  SplitNotes(run.out.messages, b.err, b.notes);
  return b;
}

Options BatchArgs(std::vector<std::string> args);

// The CSV written for `input`, one file.
std::string RunBatchOnCsv(const Options& o, const std::string& input) {
  return RunBatchOn(o, input).out;
}

Options BatchArgs(std::vector<std::string> args) {
  args.insert(args.begin(), {"glacialis", "--batch"});
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), GlyphMode::kUtf8);
}

// The one-shot answer of the words of a line, as the command line gives it.
std::string OneShot(const Options& batch, const std::vector<std::string>& words,
                    AnswerStyle style) {
  Options o = batch;
  o.readingWords = words;
  o.command = Command::kOneShot;
  const Answer a = RunAnswer(o, style);
  return a.status == 0 ? a.out : "error: " + a.err;
}

// The readings as lines of words, and the one-shot answers of those that
// have one: what the batch must write for them.
std::pair<std::string, std::string> LinesAndAnswers(
    const Options& o, const std::vector<std::vector<std::string>>& readings, AnswerStyle style) {
  std::pair<std::string, std::string> lines;
  for (const auto& words : readings) {
    lines.first += words[0] + " " + words[1] + "\n";
    const std::string one = OneShot(o, words, style);
    if (one.rfind("error: ", 0) != 0) lines.second += one;
  }
  return lines;
}

// Every whole reading in every unit, decimals the one-pass reader takes and
// some it leaves to the rest, and numbers as long as a line may be.
std::vector<std::vector<std::string>> GridReadings() {
  std::vector<std::vector<std::string>> readings;
  for (const char* tu : {"", "C"}) {
    for (int t = -42; t <= 52; ++t) {
      for (const char* wu : {"", "kph", "m/s", "kt"}) {
        for (int v = 0; v <= 66; ++v)
          readings.push_back({std::to_string(t) + tu, std::to_string(v) + wu});
      }
    }
  }
  for (const char* t : {"-27.9", "0.5", "-0", "10.25", "1.25", "-0.05", "2.50", "+5", "007", "-.5",
                        "5.", "-39.9999999"}) {
    for (const char* v : {"3.7", "0.0", "12.5", "1.25", "0.05", "040", "39.99999", "1e3"}) {
      readings.push_back({t, v});
    }
  }
  // In range, echoed whole.
  readings.push_back({"30." + std::string(3000, '0'), "10"});
  readings.push_back({"30", "10." + std::string(3000, '0')});
  return readings;
}

// The grid under each set of options (both indexes, the sentence and JSON,
// other units), with and without colour: the batch's line is the
// one-shot's answer. One case a set, so that the sets run side by side.
struct GridOptions {
  const char* name;
  std::vector<std::string> flags;
};
void PrintTo(const GridOptions& options, std::ostream* out) { *out << options.name; }
class EveryAnswer : public ::testing::TestWithParam<GridOptions> {};

TEST_P(EveryAnswer, IsTheOneShotAnswer) {
  const std::vector<std::string>& flags = GetParam().flags;
  // A file's reading too warm for the screen's index has no wind chill
  // and no error, where a one-shot one is out of range
  // (Batch.AWarmReadingOfAFileHasNoWindChill): left out here.
  std::vector<std::vector<std::string>> readings;
  const bool screens = std::find(flags.begin(), flags.end(), "--index=2001") == flags.end();
  const bool celsius = std::find(flags.begin(), flags.end(), "--celsius") != flags.end();
  for (const std::vector<std::string>& r : GridReadings()) {
    const bool inC = r[0].back() == 'C' || celsius;
    if (screens && std::strtod(r[0].c_str(), nullptr) > (inC ? 10 : 50)) continue;
    readings.push_back(r);
  }
  for (const bool color : {false, true}) {
    const AnswerStyle style{.glyphs = GlyphMode::kUtf8, .color = color};
    const Options o = BatchArgs(flags);
    ASSERT_EQ(o.command, Command::kBatch);
    auto [input, want] = LinesAndAnswers(o, readings, style);
    // Twice over: the second time from the table of answers met before.
    input += input;
    want += want;
    const Batch b = RunBatchOn(o, input, 1 << 16, style);
    // Sentences leave bad lines out; JSON Lines give error records.
    std::string answers;
    std::size_t start = 0;
    for (std::size_t nl; (nl = b.out.find('\n', start)) != std::string::npos; start = nl + 1) {
      const std::string line = b.out.substr(start, nl - start + 1);
      if (line.rfind("{\"file\"", 0) != 0) answers += line;
    }
    EXPECT_EQ(answers, want) << color;
    EXPECT_GT(b.bad, 0);  // the grid goes past every range
  }
}

INSTANTIATE_TEST_SUITE_P(Batch, EveryAnswer,
                         ::testing::Values(GridOptions{"Sentences", {}},
                                           GridOptions{"Index2001", {"--index=2001"}},
                                           GridOptions{"Json", {"--json"}},
                                           GridOptions{"Json2001", {"--json", "--index=2001"}},
                                           GridOptions{"CelsiusKnots", {"--celsius", "--knots"}},
                                           GridOptions{"Mps2001", {"--mps", "--index=2001"}}),
                         [](const auto& options) { return std::string(options.param.name); });

// Bad lines of every kind: each one reported by file and line, with the
// one-shot's reason; the lines after them answered in their places.
TEST(Batch, BadLinesAreReportedAndNeverShiftTheRest) {
  const std::string nul = std::string("30") + '\0' + " 10\n";
  const std::string lines = "30 10\nthirty 10\n141 10\n30\n30 10 5\n" + std::string(5000, '1') +
                            "\n" + nul +
                            "\n\xff\xfe 10\n# a comment\n-5C 20kph\r\n30 41\n"
                            "\x1b]0;x\a 10\n40 5\n1 2 3 4 5 6 7 8";
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16}) {
    const Batch sentences = RunBatchOn(BatchArgs({}), lines, piece);
    EXPECT_EQ(sentences.out,
              "30 °F, wind 10 MPH: feels like 16 °F\n"
              "-5 °C, wind 20 KPH: feels like -16 °C\n"
              "40 °F, wind 5 MPH: feels like 37 °F\n")
        << piece;
    EXPECT_EQ(
        sentences.err,
        "glacialis: readings.txt:2: 'thirty' is not a temperature (e.g. 30, -5C, 10.5F)\n"
        "glacialis: readings.txt:3: temperature 141 °F is out of range (-40 to 140 °F)\n"
        "glacialis: readings.txt:4: missing WIND after '30'\n"
        "glacialis: readings.txt:5: extra argument '5'\n"
        "glacialis: readings.txt:6: line longer than 4096 bytes\n"
        "glacialis: readings.txt:7: '30'$'\\000' is not a temperature (e.g. 30, -5C, 10.5F)\n"
        "glacialis: readings.txt:9: $'\\377\\376' is not a temperature (e.g. 30, -5C, 10.5F)\n"
        "glacialis: readings.txt:12: wind speed 41 mph is out of range (0 to 40 mph)\n"
        "glacialis: readings.txt:13: $'\\033'']0;x'$'\\a' is not a temperature (e.g. 30, -5C, "
        "10.5F)\n"
        "glacialis: readings.txt:15: extra argument '3'\n")
        << piece;
    EXPECT_EQ(sentences.bad, 10);
  }
  // JSON Lines: an error record in the bad line's place.
  const Batch json = RunBatchOn(BatchArgs({"--json"}), "thirty 10\n30 10\n");
  EXPECT_EQ(json.out,
            "{\"file\": \"readings.txt\", \"line\": 1, \"error\": \"'thirty' is not a temperature "
            "(e.g. 30, -5C, 10.5F)\"}\n"
            "{\"temperature\": 30, \"temperature_unit\": \"F\", \"wind_speed\": 10, \"wind_unit\": "
            "\"mph\", \"wind_chill\": 16, \"index\": \"siple-passel\"}\n");
  // CSV: the error column.
  const Batch csv = RunBatchOn(BatchArgs({"--csv"}), "30 10\nthirty 10\n");
  EXPECT_EQ(csv.out,
            "temperature,wind,wind_chill,wind_chill_unit,index,error\n"
            "30,10,16,F,siple-passel,\n"
            "thirty,10,,,,\"'thirty' is not a temperature (e.g. 30, -5C, 10.5F)\"\n");
}

// CSV input: the columns found by name under the header, their units from
// the header, other columns carried into --csv's output, RFC 4180 quoting.
// Answers kept for readings in tenths with their units, and taken back
// when the reading comes again: each is the one-shot answer, for every
// pair of units, past the 16 bits of a byte's chill (-90 F in a 120 mph
// wind), warm, calm, at the table's edges and past them, and -0.
TEST(Batch, AnswersKeptByTheirUnitsAreTheOneShotAnswers) {
  const Options o = BatchArgs({"--index=2001"});
  std::vector<std::vector<std::string>> readings;
  for (const char* t :
       {"-90", "-70", "-40.5", "-0", "0", "0.1", "12", "-99.9", "-100", "99.9", "100", "-100.1"}) {
    for (const char* tu : {"F", "C"}) {
      for (const char* v : {"0", "3", "120", "25.5", "255.9", "2.25"}) {
        for (const char* vu : {"mph", "kph", "m/s", "kt"}) {
          readings.push_back({std::string(t) + tu, std::string(v) + vu});
        }
      }
    }
  }
  const AnswerStyle style{.glyphs = GlyphMode::kUtf8};
  const auto [input, want] = LinesAndAnswers(o, readings, style);
  const Batch b = RunBatchOn(o, input + input, 1 << 16, style);
  EXPECT_EQ(b.out, want + want);
}

// A CSV row whose answer was met before is written from the table at once:
// as the first time, in every format, whatever the cells' numbers look
// like (signs, zeros, a point, flags and units of their own that the quick
// reading leaves to the whole one).
TEST(Batch, ACsvRowMetAgainIsAnsweredAsTheFirstTime) {
  const std::vector<std::string> cells = {"-0",   "0",   "-0.0", "0.0", "10.0", "5.5", "-40",
                                          "12",   "007", "+5",   "5.",  "-.5",  "3s",  " 4",
                                          "2.25", "M",   "",     "5F",  "5"};
  std::string rows;
  for (const std::string& t : cells) {
    for (const char* v : {"0", "3", "20", "20.5", "007", "5*", "2.25", "-0", "M", "10mph", "10"}) {
      rows += "\"" + t + "\",\"" + v + "\"\n";
    }
  }
  for (const std::vector<std::string>& flags :
       {std::vector<std::string>{"--index=2001"}, {"--index=2001", "--json"}, {"--json"}, {}}) {
    const Options o = BatchArgs(flags);
    const Batch once = RunBatchOn(o, "temp_c,wind_kph\n" + rows);
    const Batch twice = RunBatchOn(o, "temp_c,wind_kph\n" + rows + rows);
    // The second half's records are the first's, but for their lines.
    std::string first;
    std::string second;
    std::size_t start = 0;
    const std::size_t half = once.out.size();
    ASSERT_EQ(twice.out.substr(0, half), once.out) << flags.size();
    for (std::size_t nl; (nl = twice.out.find('\n', start)) != std::string::npos; start = nl + 1) {
      std::string line = twice.out.substr(start, nl - start);
      const std::size_t at = line.find("\"line\": ");
      if (at != std::string::npos) line.erase(at, line.find(',', at) - at);
      (start < half ? first : second) += line + "\n";
    }
    EXPECT_EQ(second, first) << flags.size();
  }
}

// A row met again is answered from the table without its cells being
// made: it must be written as the first time in each layout that decides
// how (--csv's row as the record's very bytes, or cell by cell for other
// delimiters and for rows with more or fewer cells than the header; no
// header; JSON), and so must the first row of a second file, whose columns
// are not yet checked.
TEST(Batch, ARowMetAgainIsWrittenAsTheFirstTimeInEveryLayout) {
  struct Layout {
    std::vector<std::string> flags;
    std::string file;
  };
  const Layout layouts[] = {
      {{"--csv"}, "temp_c,wind_kph,note\n\"-5\",\"20\",\"a,b\"\n-10,30,x\n"},
      {{"--csv", "--index=2001"}, "temp_c;wind_kph;note\n-5;20;\"a;b\"\n-10;30;x\n"},
      {{"--csv"}, "temp_c\twind_kph\tnote\n-5\t20\ty\n"},
      {{"--csv"}, "temp_c,wind_kph,note\n-5,20\n-5,20,x,extra\n-5,20,\"\"\"\"\n"},
      {{"--csv", "--no-header", "--temperature-column=1", "--wind-column=2", "--celsius", "--kph"},
       "-5,20,x\n-5,20\n-5,20,x\n"},
      {{"--json"}, "temp_c,wind_kph,note\n-5,20,x\n-5,20\n"},
  };
  // The files' outputs, in one run; the header (or JSON's lines) once.
  const auto run = [](const Options& o, const std::vector<std::string>& files) {
    BatchRun r;
    StartBatch(r, BatchOptionsOf(o), {.glyphs = GlyphMode::kUtf8, .color = false});
    for (const std::string& f : files) {
      StartBatchFile(r, "readings.csv");
      BatchFeed(r, f);
      EndBatchFile(r);
    }
    return std::string(BatchOutput(r));
  };
  for (const Layout& l : layouts) {
    const Options o = BatchArgs(l.flags);
    const std::string once = run(o, {l.file});
    const bool csv = o.format == AnswerFormat::kCsv;
    EXPECT_NE(once.find(csv ? ",C," : "\"wind_chill\": -"), std::string::npos) << once;
    const std::string rows = csv ? once.substr(once.find('\n') + 1) : once;
    const std::size_t header = l.file.find('\n') + 1;
    const std::string again = o.noHeader ? l.file + l.file : l.file + l.file.substr(header);
    EXPECT_EQ(run(o, {again}), once + rows) << l.file;
    EXPECT_EQ(run(o, {l.file, l.file}), once + rows) << l.file;
  }
}

// A record's fields and its fault are RFC 4180's, as a plain reading of
// its characters one by one gives them (written here apart), whatever the
// record: records made of the characters that matter, cells as the
// services write them, and the edges that a faster split would meet (a
// field across 64 bytes, a quote left open at the end).
TEST(Csv, TheSplitIsRfc4180s) {
  std::vector<std::string> records = {"",
                                      ",",
                                      "\"\"",
                                      "\"a\"\"b\"",
                                      "a\"b",
                                      "\"a\"b",
                                      "\"a\"b\"",
                                      "\"a",
                                      "\"a,b\",c",
                                      std::string(63, 'a') + ",b",
                                      std::string(64, 'a'),
                                      std::string(62, 'a') + "\",\"",
                                      "\"" + std::string(62, 'x') + "\"x",
                                      "\"" + std::string(62, 'x') + "\",y",
                                      "\"" + std::string(63, 'x'),
                                      "\"" + std::string(70, 'x') + "\"",
                                      std::string(127, ',')};
  std::mt19937 random(2001);
  const std::string chars = "a1,\";\t \n";
  for (int n = 0; n < 4000; ++n) {
    std::string r;
    const int length = static_cast<int>(random() % 200);
    for (int k = 0; k < length; ++k) r.push_back(chars[random() % chars.size()]);
    records.push_back(r);
    // Cells as the services write them: quoted or not, now and then a
    // doubled quote or a stray one.
    std::string cells;
    for (int k = 0, count = static_cast<int>(random() % 40); k < count; ++k) {
      if (k > 0) cells.push_back(',');
      const std::string value(random() % 9, static_cast<char>('a' + random() % 26));
      const auto kind = static_cast<unsigned>(random() % 50);
      cells += kind < 30 ? "\"" + value + "\"" : kind < 48 ? value : kind < 49 ? "\"\"\"\"" : "x\"";
    }
    records.push_back(cells);
  }
  // The reference: a state machine over the characters, RFC 4180's
  // grammar as written.
  const auto reference = [](const std::string& r, char delimiter,
                            std::vector<std::string>& fields) {
    fields.assign(1, "");
    enum { kStart, kPlain, kQuoted, kQuoteInQuoted } state = kStart;
    for (const char c : r) {
      switch (state) {
        case kStart:
        case kPlain:
          if (c == delimiter) {
            fields.emplace_back();
            state = kStart;
          } else if (c == '"') {
            if (state == kPlain) return CsvError::kStrayQuote;
            state = kQuoted;
          } else {
            fields.back().push_back(c);
            state = kPlain;
          }
          break;
        case kQuoted:
          if (c == '"') {
            state = kQuoteInQuoted;
          } else {
            fields.back().push_back(c);
          }
          break;
        case kQuoteInQuoted:
          if (c == '"') {
            fields.back().push_back('"');
            state = kQuoted;
          } else if (c == delimiter) {
            fields.emplace_back();
            state = kStart;
          } else {
            return CsvError::kStrayQuote;
          }
          break;
      }
    }
    return state == kQuoted ? CsvError::kOpenQuote : CsvError::kNone;
  };
  CsvSplit split;
  std::vector<std::string_view> fields;
  std::vector<std::string> want;
  for (const std::string& r : records) {
    for (const char delimiter : {',', ';', '\t'}) {
      const CsvError e = SplitCsv(r, delimiter, split);
      ASSERT_EQ(e, reference(r, delimiter, want)) << r;
      if (e != CsvError::kNone) continue;
      CsvFields(split, fields);
      ASSERT_EQ(std::vector<std::string>(fields.begin(), fields.end()), want) << r;
      // Each field alone, as a row asks for the two it needs.
      ASSERT_EQ(split.count, want.size()) << r;
      for (std::size_t k = 0; k < split.count; ++k) ASSERT_EQ(CsvField(split, k), want[k]) << r;
    }
  }
}

TEST(Batch, CsvUnderAHeader) {
  const std::string input =
      "station,date,Temperature (°C),wind_dir,Wind speed [km/h]\n"
      "\"Alert, NU\",2026-01-01,-25,N,20\n"
      "Eureka,2026-01-02,-40,NW,60\n"
      "\"Say \"\"hi\"\"\",2026-01-03,oops,S,5\n"
      "\"open,2026-01-04,-5,S,5\n";
  const Batch csv = RunBatchOn(BatchArgs({"--csv", "--index=2001"}), input);
  EXPECT_EQ(csv.out,
            "station,date,Temperature (°C),wind_dir,Wind speed [km/h],wind_chill,wind_chill_unit,"
            "index,risk,frostbite_minutes_min,frostbite_minutes_max,error\n"
            "\"Alert, NU\",2026-01-01,-25,N,20,-37,C,2001,high,10,30,\n"
            "Eureka,2026-01-02,-40,NW,60,-64,C,2001,extreme,0,2,\n"
            "\"Say \"\"hi\"\"\",2026-01-03,oops,S,5,,,,,,,\"'oops' is not a temperature (e.g. "
            "30, -5C, 10.5F)\"\n"
            ",,,,,,,,,,,not a CSV record (a quote is left open)\n");
  EXPECT_EQ(csv.bad, 2);
  // A stray character after a closing quote, and a row too short for its
  // columns, are no records.
  const Batch broken = RunBatchOn(BatchArgs({}), "wind,temp\n\"5\"x,10\n20\n5x\",10\n5,10\n");
  EXPECT_EQ(broken.err,
            "glacialis: readings.txt:2: not a CSV record (a stray quote)\n"
            "glacialis: readings.txt:3: missing the temperature or the wind column\n"
            "glacialis: readings.txt:4: not a CSV record (a stray quote)\n");
  EXPECT_EQ(broken.out, "10 °F, wind 5 MPH: feels like 6 °F\n");
  const Batch sentences = RunBatchOn(BatchArgs({}), "temp_f,wind_kt\n30,10\n");
  EXPECT_EQ(sentences.out, "30 °F, wind 10 kt: feels like 13 °F\n");
  const Batch units = RunBatchOn(BatchArgs({"--celsius", "--kph"}), "temp,wind\n-5,20\n");
  EXPECT_EQ(units.out, "-5 °C, wind 20 KPH: feels like -16 °C\n");
  // A header that says nothing of the readings refuses its file, said once.
  const Batch none = RunBatchOn(BatchArgs({}), "date,station\n2026,x\n");
  EXPECT_EQ(none.err,
            "glacialis: readings.txt:1: the header names no temperature column (choose one with "
            "--temperature-column=NAME|N)\n");
  EXPECT_EQ(none.out, "");
}

// What a file's header made of the run is forgotten at the next file: a
// CSV file's header does not make the next file's lines CSV. A control
// byte of a bad line, DEL among them, reaches no JSON error record raw: the
// line's words are quoted as the shell would.
TEST(Batch, EachFileStartsAfreshAndJsonEscapesEveryControlByte) {
  BatchRun run;
  const Options options = BatchArgs({});  // the run reads it to the end
  StartBatch(run, BatchOptionsOf(options), AnswerStyle{.glyphs = GlyphMode::kUtf8, .color = false});
  StartBatchFile(run, "first.csv");
  BatchFeed(run, "temperature,wind\n30,10\n");
  EndBatchFile(run);
  StartBatchFile(run, "second.txt");
  BatchFeed(run, "30 10\n");
  EndBatchFile(run);
  const std::string out(BatchOutput(run));
  EXPECT_EQ(run.badLines, 0) << run.out.messages;
  EXPECT_NE(out.find("30 \xC2\xB0"
                     "F, wind 10 MPH: feels like 16 \xC2\xB0"
                     "F\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("temperature,wind"), std::string::npos)
      << "the second file read as CSV: " << out;

  const Batch json = RunBatchOn(BatchArgs({"--json"}), "30\x7f 10\n\x01\n");
  EXPECT_NE(json.out.find("'30'$'\\\\177'"), std::string::npos) << json.out;
  EXPECT_EQ(json.out.find('\x7f'), std::string::npos) << json.out.size() << " bytes";
  EXPECT_EQ(json.out.find('\x01'), std::string::npos) << json.out.size() << " bytes";
  EXPECT_EQ(json.bad, 2);
}

// Blanks around a line's words and a number's spelling do not change its
// answer: the numbers are echoed as the answers write them ("30." is 30,
// "+007.50" is 7.50), and a CSV cell's blanks are passed over too.
TEST(Batch, BlanksAndSpellingsOfNumbersAnswerAsTheNumbers) {
  const struct {
    std::string input;
    std::string out;
  } rows[] = {
      {"30 10 \t\n", "30 °F, wind 10 MPH: feels like 16 °F\n"},
      {"\t 30 10\n", "30 °F, wind 10 MPH: feels like 16 °F\n"},
      {"30. 10.\n", "30 °F, wind 10 MPH: feels like 16 °F\n"},
      {"+007.50 010\n", "7.50 °F, wind 10 MPH: feels like -12 °F\n"},
      {"temp,wind\n 30  , 10 \n", "30 °F, wind 10 MPH: feels like 16 °F\n"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(RunBatchOn(BatchArgs({}), row.input).out, row.out) << row.input;
  }
}

// Readings in hundredths past a limit are refused as the one-shot answer
// refuses them, however the line is read (a file's temperatures go up to
// the 2001 index's highest, for either index).
TEST(Batch, HundredthsPastALimitAreBadLines) {
  const Batch b = RunBatchOn(BatchArgs({}), "140.25 10\n-40.25 10\n30 40.25\n30.25 10.25\n");
  EXPECT_EQ(b.out, "30.25 °F, wind 10.25 MPH: feels like 16 °F\n");
  EXPECT_EQ(b.err,
            "glacialis: readings.txt:1: temperature 140.25 °F is out of range (-40 to 140 °F)\n"
            "glacialis: readings.txt:2: temperature -40.25 °F is out of range (-40 to 140 °F)\n"
            "glacialis: readings.txt:3: wind speed 40.25 mph is out of range (0 to 40 mph)\n");
  EXPECT_EQ(b.bad, 3);
}

}  // namespace

// A file cut short by a failure to read it: the unfinished last line, or a
// quoted record left open, is no line (a reading cut off, "30 1" of
// "30 10", would be answered wrongly); at a whole end it is a line.
TEST(Batch, AFileCutShortLeavesOutItsUnfinishedLine) {
  for (const auto& [input, whole] : std::vector<std::pair<std::string, std::string>>{
           {"-5 20\n30 1",
            "30 \xC2\xB0"
            "F, wind 1 MPH"},
           {"temp_c,wind_kph\n-5,20\n\"30", "a quote is left open"}}) {
    const Options options = BatchArgs({});
    for (const FileEnd end : {FileEnd::kWhole, FileEnd::kCut}) {
      BatchRun run;
      StartBatch(run, BatchOptionsOf(options),
                 AnswerStyle{.glyphs = GlyphMode::kUtf8, .color = false});
      StartBatchFile(run, "cut.gz");
      BatchFeed(run, input);
      EndBatchFile(run, end);
      const std::string said = std::string(BatchOutput(run)) + run.out.messages;
      EXPECT_NE(said.find("-5 \xC2\xB0"), std::string::npos) << said;
      EXPECT_EQ(said.find(whole) != std::string::npos, end == FileEnd::kWhole) << said;
      EXPECT_EQ(run.badLines, end == FileEnd::kWhole && input.back() == '0' ? 1 : 0) << said;
    }
  }
}

// A file's CSV answers are each row's own, whatever came before it: the
// same chill in calm (no risk) and in a wind (a band), in each unit.
TEST(Batch, EachCsvRowHasItsOwnAnswerCells) {
  const Options options = BatchArgs({"--csv", "--index=2001"});
  for (const std::string header : {"temp_c,wind_kph", "temp_f,wind_mph"}) {
    const std::vector<std::string> rows = {"-10,0", "-5,12", "-10,0", "60,10", "-5,12", "0,0"};
    std::string all = header + "\n";
    std::string alone;
    for (const std::string& row : rows) {
      all += row + "\n";
      const std::string out = RunBatchOnCsv(options, header + "\n" + row + "\n");
      alone += out.substr(out.find('\n') + 1);
    }
    const std::string together = RunBatchOnCsv(options, all);
    EXPECT_EQ(together.substr(together.find('\n') + 1), alone) << header;
  }
}

namespace {

// The run's output and messages for `input` fed in pieces of each size
// from 1 to 9 bytes: the same, whatever the size; the output of the first.
Batch InEveryPiece(const Options& o, const std::string& input) {
  const Batch whole = RunBatchOn(o, input);
  for (std::size_t piece = 1; piece <= 9; ++piece) {
    const Batch cut = RunBatchOn(o, input, piece);
    EXPECT_EQ(cut.out, whole.out) << "in pieces of " << piece << ": " << input;
    EXPECT_EQ(cut.err, whole.err) << "in pieces of " << piece << ": " << input;
  }
  return whole;
}

}  // namespace

// Every line end people's files have ends a line: LF, CRLF, CR alone (old
// Mac files, spreadsheets' "CSV (Macintosh)") and CR CR LF (a file whose
// CRLF was converted again), each told by the file's first line end, in
// any pieces; a file's line numbers count its lines so ended.
TEST(Batch, EveryLineEndEndsALine) {
  const std::vector<std::string> lines = {"temp_c,wind_kph", "-5,20", "", "x,10", "-10,30"};
  const auto joined = [&lines](const std::string& end) {
    std::string file;
    for (const std::string& l : lines) file += l + end;
    return file;
  };
  for (const std::vector<std::string>& flags :
       {std::vector<std::string>{}, {"--csv"}, {"--json", "--index=2001"}}) {
    const Options o = BatchArgs(flags);
    const Batch lf = InEveryPiece(o, joined("\n"));
    EXPECT_NE(lf.out.find("-10"), std::string::npos) << lf.out;
    EXPECT_EQ(lf.err,
              "glacialis: readings.txt:4: 'x' is not a temperature (e.g. 30, -5C, 10.5F)\n");
    for (const std::string end : {"\r\n", "\r", "\r\r\n"}) {
      const Batch other = InEveryPiece(o, joined(end));
      EXPECT_EQ(other.out, lf.out) << "line ends of " << end.size() << " bytes";
      EXPECT_EQ(other.err, lf.err) << "line ends of " << end.size() << " bytes";
      // The last line without its end.
      const std::string cut = joined(end);
      EXPECT_EQ(InEveryPiece(o, cut.substr(0, cut.size() - end.size())).out, lf.out);
    }
  }
  // Where a file's lines end in LF, a CR inside a line is the line's own.
  EXPECT_EQ(
      RunBatchOn(BatchArgs({}), "30 10\n30\r10\n").err,
      "glacialis: readings.txt:2: '30'$'\\r''10' is not a temperature (e.g. 30, -5C, 10.5F)\n");
}

// A header has no limit but memory's: a header of a thousand columns (as
// some services export) is read whole, with or without the columns given,
// and --csv writes it whole over the rows; a record past a line's limit is
// still named.
TEST(Batch, AHeaderIsReadWholeWhateverItsLength) {
  std::string header = "temp_c,wind_kph";
  std::string row = "-5,20";
  for (int k = 0; k < 1000; ++k) {
    header += ",extra_column_" + std::to_string(k);
    row += ",";
  }
  ASSERT_GT(header.size(), kMaxLineBytes);
  const std::string file = header + "\n" + row + "\n-10,30" + std::string(1000, ',') + "\n";
  // The answers the same rows have under a short header.
  const std::string answers = RunBatchOn(BatchArgs({}), "temp_c,wind_kph\n-5,20\n-10,30\n").out;
  ASSERT_NE(answers.find("-10 \xC2\xB0"), std::string::npos) << answers;
  for (const std::vector<std::string>& flags :
       {std::vector<std::string>{}, {"--temperature-column=1", "--wind-column=2"}}) {
    const Batch b = InEveryPiece(BatchArgs(flags), file);
    EXPECT_EQ(b.out, answers);
    EXPECT_EQ(b.err, "");
  }
  const Batch csv = RunBatchOn(BatchArgs({"--csv"}), file);
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
            header + ",wind_chill,wind_chill_unit,index,error");
  EXPECT_NE(csv.out.find("\n" + row + ",-16,C,siple-passel,\n"), std::string::npos) << csv.out;
  // A row past a line's limit is named, and the rows after it answered.
  const Batch longRow = RunBatchOn(
      BatchArgs({}), "temp_c,wind_kph,note\n-5,20," + std::string(5000, 'x') + "\n-10,30,\n");
  EXPECT_EQ(longRow.err, "glacialis: readings.txt:2: line longer than 4096 bytes\n");
  EXPECT_NE(longRow.out.find("-10 \xC2\xB0"), std::string::npos) << longRow.out;
}

// Counts and line numbers go past 2^31 (and past 2^32, where a 32-bit long
// would wrap, on Windows): a run with more bad lines than an int holds
// still fails, and a line's number is said whole in its message and its
// record.
TEST(Batch, CountsAndLineNumbersGoPast32Bits) {
  BatchRun run;
  StartBatch(run, BatchOptionsOf(BatchArgs({"--json"})),
             AnswerStyle{.glyphs = GlyphMode::kUtf8, .color = false});
  StartBatchFile(run, "big.txt");
  run.badLines = 2147483647;
  run.file.lineNumber = 4294967296;
  BatchFeed(run, "x 10\n");
  EndBatchFile(run);
  EXPECT_EQ(run.badLines, 2147483648);
  EXPECT_EQ(BatchStatus(run), 1);
  EXPECT_EQ(run.out.messages,
            "glacialis: big.txt:4294967297: 'x' is not a temperature (e.g. 30, -5C, 10.5F)\n");
  EXPECT_NE(std::string(BatchOutput(run)).find("\"line\": 4294967297,"), std::string::npos)
      << BatchOutput(run);
}

// JSON is UTF-8 (RFC 8259): a file's name that is none (Linux allows any
// bytes) is given as the messages quote it, which shows it and can be
// pasted back into a shell; a bad line's bytes are quoted so too.
TEST(Batch, JsonRecordsAreUtf8WhateverTheNameAndTheBytes) {
  BatchRun run;
  StartBatch(run, BatchOptionsOf(BatchArgs({"--json"})),
             AnswerStyle{.glyphs = GlyphMode::kUtf8, .color = false});
  StartBatchFile(run, "caf\xE9.txt");
  BatchFeed(run, "30 10\n\xFF 10\ntemp\n");
  EndBatchFile(run);
  const std::string out(BatchOutput(run));
  EXPECT_TRUE(ValidUtf8(out)) << out;
  EXPECT_NE(out.find("{\"file\": \"'caf'$'\\\\351''.txt'\", \"line\": 2, \"error\": "
                     "\"$'\\\\377' is not a temperature"),
            std::string::npos)
      << out;
  EXPECT_NE(run.out.messages.find("\nglacialis: 'caf'$'\\351''.txt':2: "), std::string::npos)
      << run.out.messages;
}

// --csv writes UTF-8: the cells of a file in Latin-1 (older downloads of
// Environment Canada's, spreadsheets' "CSV" on Windows) come out as UTF-8,
// its header too, whether a row is written as its bytes or cell by cell.
TEST(Batch, CsvOutputIsUtf8) {
  const std::string latin1 =
      "Station,Temp (\xB0"
      "C),Wind Spd (km/h)\n"
      "Montr\xE9"
      "al,-5,20\n"
      "\"Trois-Rivi\xE8res\",-10,30\n"
      "Qu\xE9"
      "bec,x,30\n";
  const Batch csv = RunBatchOn(BatchArgs({"--csv"}), latin1);
  EXPECT_TRUE(ValidUtf8(csv.out)) << csv.out;
  EXPECT_EQ(csv.out,
            "Station,Temp (\xC2\xB0"
            "C),Wind Spd (km/h),wind_chill,wind_chill_unit,index,error\n"
            "Montr\xC3\xA9"
            "al,-5,20,-16,C,siple-passel,\n"
            "\"Trois-Rivi\xC3\xA8res\",-10,30,-27,C,siple-passel,\n"
            "Qu\xC3\xA9"
            "bec,x,30,,,,\"'x' is not a temperature (e.g. 30, -5C, 10.5F)\"\n");
}

namespace {

// `utf8` as UTF-16, little- or big-endian: its byte-order mark (U+FEFF)
// the first two bytes.
std::string Utf16Bytes(std::string_view utf8, bool little) {
  std::string bytes;
  for (const char16_t unit : Utf16FromUtf8(utf8)) {
    const auto low = static_cast<char>(unit & 0xFF);
    const auto high = static_cast<char>(unit >> 8);
    bytes += little ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

struct Pieces {
  std::string_view bytes;
  std::size_t piece;
};

long ReadPieces(void* context, char* buffer, std::size_t size, std::string& /*reason*/) {
  auto& p = *static_cast<Pieces*>(context);
  const std::size_t n = std::min({p.piece, size, p.bytes.size()});
  std::copy_n(p.bytes.data(), n, buffer);
  p.bytes.remove_prefix(n);
  return static_cast<long>(n);
}

// A file's bytes through the input stage, read `piece` bytes at a time.
std::string ThroughTheFileStage(const Options& o, std::string_view bytes, std::size_t piece) {
  BatchRun run;
  StartBatch(run, BatchOptionsOf(o), AnswerStyle{.glyphs = GlyphMode::kUtf8, .color = false});
  Pieces pieces{bytes, piece};
  std::string out;
  const auto flush = [&run, &out] {
    DrainBatch(
        run,
        [&out](std::string_view b) {
          out += b;
          return true;
        },
        [&out](std::string_view m) { out += m; });
    ClearBatchOutput(run);
    return true;
  };
  EXPECT_EQ(BatchFile(run, "readings.csv", ByteSource{ReadPieces, &pieces}, flush),
            FileOutcome::kRead);
  flush();
  return out;
}

}  // namespace

// UTF-16, as Windows PowerShell 5.1's > and Out-File and Excel's "Unicode
// text" write it, is read as its text, little- or big-endian, however the
// reads cut its code units and pairs; --csv writes it as UTF-8 with the
// byte-order mark it began with. Half a pair, or a last lone byte, is
// U+FFFD; a file without the mark is its bytes.
TEST(Batch, Utf16FilesAreReadAsTheirText) {
  const std::string text =
      "\xEF\xBB\xBFstation,Temp (\xC2\xB0"
      "C),Wind Spd (km/h)\r\n"
      "\"Iqaluit \xF0\x9F\x8C\xA8\",-31.2,24\r\n"  // a character past U+FFFF: a pair
      "Montr\xC3\xA9"
      "al,-5,20\r\n";
  for (const std::vector<std::string>& flags :
       {std::vector<std::string>{"--csv"}, {"--json", "--index=2001"}, {}}) {
    const Options o = BatchArgs(flags);
    const std::string want = ThroughTheFileStage(o, text, 1 << 16);
    ASSERT_NE(want.find("-31.2"), std::string::npos) << want;
    for (const bool little : {true, false}) {
      const std::string bytes = Utf16Bytes(text, little);
      for (const std::size_t piece : {std::size_t{1} << 16, std::size_t{1}, std::size_t{3}}) {
        EXPECT_EQ(ThroughTheFileStage(o, bytes, piece), want)
            << (little ? "little" : "big") << "-endian, in pieces of " << piece;
      }
    }
  }
  EXPECT_EQ(ThroughTheFileStage(BatchArgs({"--csv"}), Utf16Bytes(text, true), 5)
                .rfind("\xEF\xBB\xBFstation,Temp (\xC2\xB0"
                       "C),Wind Spd (km/h),wind_chill",
                       0),
            0u);
  // What is no character: a first half with no second, then a last byte.
  const std::string broken = Utf16Bytes("\xEF\xBB\xBFtemp_c,wind_kph\n-5,20\nx", true) +
                             std::string("\x3D\xD8", 2) + Utf16Bytes(",5\n", true) + "7";
  EXPECT_EQ(ThroughTheFileStage(BatchArgs({}), broken, 2),
            "-5 \xC2\xB0"
            "C, wind 20 KPH: feels like -16 \xC2\xB0"
            "C\n"
            "glacialis: readings.csv:3: 'x\xEF\xBF\xBD' is not a temperature (e.g. 30, -5C, "
            "10.5F)\n"
            "glacialis: readings.csv:4: missing the temperature or the wind column\n");
}

// A file of a year has its warm hours: a reading too warm for the index is
// no wind chill (the sentence says so, an empty cell, JSON's null and its
// reason) and no bad line, for either index, where the one-shot answer
// refuses it as out of the screen's range; colder than an index's range
// stays a bad line.
TEST(Batch, AWarmReadingOfAFileHasNoWindChill) {
  struct Index {
    std::string option;
    std::string coldest;  // a temperature below its range, and the message
    std::string range;
    std::string csvAnswer;  // the answer's cells of a warm row
  };
  const Index indexes[] = {
      {"--index=siple-passel", "-50", "-40 to 140", ",C,siple-passel,"},
      {"--index=2001", "-100", "-94 to 140", ",C,2001,,,,"},
  };
  for (const Index& index : indexes) {
    SCOPED_TRACE(index.option);
    const Batch sentences = RunBatchOn(BatchArgs({index.option, "--fahrenheit", "--mph"}),
                                       "60 10\n" + index.coldest + " 10\n");
    EXPECT_EQ(sentences.out, "60 \u00b0F, wind 10 MPH: no wind chill above 50 \u00b0F\n");
    EXPECT_EQ(sentences.err, "glacialis: readings.txt:2: temperature " + index.coldest +
                                 " \u00b0F is out of range (" + index.range + " \u00b0F)\n");
    EXPECT_EQ(sentences.bad, 1);
    const Batch csv = RunBatchOn(BatchArgs({index.option, "--csv"}), "temp_c,wind_kph\n25,10\n");
    EXPECT_EQ(csv.out.substr(csv.out.find('\n') + 1), "25,10," + index.csvAnswer + "\n");
    EXPECT_EQ(csv.bad, 0);
    const Batch json =
        RunBatchOn(BatchArgs({index.option, "--json", "--fahrenheit", "--mph"}), "60 10\n");
    EXPECT_NE(json.out.find("\"wind_chill\": null"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"no_wind_chill\": \"above 50 F, where the index is not defined\""),
              std::string::npos)
        << json.out;
  }
  Options one = BatchArgs({});
  one.command = Command::kOneShot;
  one.readingWords = {"60", "10"};
  const Answer refused = RunAnswer(one, AnswerStyle{.glyphs = GlyphMode::kUtf8, .color = false});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')),
            "glacialis: temperature 60 \u00b0F is out of range (-40 to 50 \u00b0F)");
}
