// The program's words in French: the language chosen as gettext chooses it,
// each kind of text (a sentence in each risk band, the warm and calm ones,
// a usage error, a range error, a batch file's bad line) in French with its
// conventions (decimal comma, a no-break space before ':' and ';'), in
// the locale's character set; and what stays English (JSON, CSV, a locale
// of C or a language the program does not have).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch.h"
#include "cli/command_line.h"
#include "cli/help.h"
#include "console/cp437.h"
#include "words/words.h"

using namespace glacialis;

namespace {

Language Named(std::string_view name) {
  Language language = Language::kEnglish;
  EXPECT_TRUE(LanguageNamed(name, language)) << name;
  return language;
}

const Language kFrench = Named("fr");

TEST(Words, TheLanguageIsChosenAsGettextChoosesIt) {
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language want;
  };
  const Case cases[] = {
      {"", "", "", "fr_CA.UTF-8", kFrench},
      {"", "", "", "fr_FR@euro", kFrench},
      {"", "", "", "en_CA.UTF-8", Language::kEnglish},
      {"", "", "", "de_DE.UTF-8", Language::kEnglish},  // none of the program's
      {"", "", "", "", Language::kEnglish},
      {"", "C", "", "fr_CA.UTF-8", Language::kEnglish},  // LC_ALL first
      {"", "C.UTF-8", "", "fr_CA.UTF-8", Language::kEnglish},
      {"", "POSIX", "", "", Language::kEnglish},
      {"", "", "fr_CA.UTF-8", "en_US.UTF-8", kFrench},  // LC_MESSAGES before LANG
      {"fr", "", "", "en_US.UTF-8", kFrench},           // LANGUAGE first
      {"de:fr_CA:en", "", "", "en_US.UTF-8", kFrench},  // its first known
      {"en:fr", "", "", "fr_CA.UTF-8", Language::kEnglish},
      {"de", "", "", "fr_CA.UTF-8", Language::kEnglish},  // gettext: the list, then none
      {"fr", "C", "", "", Language::kEnglish},            // C ignores LANGUAGE
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageOf(c.language, c.lcAll, c.lcMessages, c.lang), c.want)
        << c.language << "|" << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
  }
}

// Each language compiled in is found by the code its .po names, and
// writes numbers as its header says.
TEST(Words, EachLanguageIsFoundByItsCode) {
  ASSERT_GE(LanguageCount(), 2U);
  EXPECT_EQ(LanguageCode(LanguageAt(0)), "en");
  for (std::size_t at = 0; at < LanguageCount(); ++at) {
    EXPECT_EQ(Named(LanguageCode(LanguageAt(at))), LanguageAt(at)) << at;
  }
  EXPECT_EQ(LanguageAt(LanguageCount()), Language::kEnglish);
  EXPECT_EQ(LanguageCode(kFrench), "fr");
  EXPECT_TRUE(DecimalComma(kFrench));
  EXPECT_FALSE(DecimalComma(Language::kEnglish));
}

TEST(Words, FormatPutsTheArgumentsWhereTheTextSays) {
  EXPECT_EQ(Format("%2 then %1, 100%%", {"a", "b"}), "b then a, 100%");
  EXPECT_EQ(Format("%3 is none", {"a"}), " is none");
  EXPECT_EQ(Translate(kFrench, "no such text"), "no such text");
  EXPECT_EQ(Translate(Language::kEnglish, "high"), "high");
}

// The one-shot answer for `args` in French (or `language`), as the
// command line writes it.
Answer Said(std::vector<std::string> args, GlyphMode glyphs = GlyphMode::kUtf8,
            Language language = kFrench) {
  std::vector<const char*> argv = {"glacialis"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  const Options o = ParseOptions(static_cast<int>(argv.size()), argv.data(), glyphs, language);
  return RunAnswer(o, AnswerStyle{.glyphs = glyphs, .language = language});
}

constexpr const char* kNbsp = "\u00A0";

TEST(Words, EachSentenceAndRiskInFrench) {
  const std::string feels = std::string(kNbsp) + ": refroidissement \u00E9olien de ";
  const std::string risk = std::string(" \u00B0C") + kNbsp + "; risque ";
  struct Case {
    std::vector<std::string> args;
    std::string want;
  };
  const std::vector<Case> cases = {
      {{"--index=2001", "--", "-1C", "10kph"},
       "-1 \u00B0C, vent de 10 km/h" + feels + "-5" + risk + "faible\n"},
      {{"--index=2001", "--", "-15C", "20kph"},
       "-15 \u00B0C, vent de 20 km/h" + feels + "-24" + risk +
           "mod\u00E9r\u00E9, hypothermie lors d'une exposition prolong\u00E9e\n"},
      {{"--index=2001", "--", "-20C", "20kph"},
       "-20 \u00B0C, vent de 20 km/h" + feels + "-30" + risk +
           "\u00E9lev\u00E9, la peau peut geler en 10 \u00E0 30 minutes\n"},
      {{"--index=2001", "--", "-27C", "60kph"},
       "-27 \u00B0C, vent de 60 km/h" + feels + "-46" + risk +
           "tr\u00E8s \u00E9lev\u00E9, la peau peut geler en 5 \u00E0 10 minutes, plus t\u00F4t "
           "par "
           "vent de plus de 50 km/h\n"},
      {{"--index=2001", "--", "-35C", "30kph"},
       "-35 \u00B0C, vent de 30 km/h" + feels + "-52" + risk +
           "grave, la peau peut geler en 2 \u00E0 5 minutes\n"},
      {{"--index=2001", "--", "-38C", "30kph"},
       "-38 \u00B0C, vent de 30 km/h" + feels + "-56" + risk +
           "extr\u00EAme, la peau peut geler en moins de 2 minutes\n"},
      // The decimal comma in the numbers as typed; the mile, the knot.
      {{"--index=2001", "5.5C", "13.5mph"},
       "5,5 \u00B0C, vent de 13,5 mi/h" + feels + "2 \u00B0C\n"},
      {{"--", "-10", "12kt"}, "-10 \u00B0F, vent de 12 nd" + feels + "-43 \u00B0F\n"},
      {{"--index=2001", "15C", "10kph"},
       "15 \u00B0C, vent de 10 km/h" + std::string(kNbsp) +
           ": pas de refroidissement \u00E9olien au-dessus de 10 \u00B0C\n"},
  };
  for (const Case& c : cases) {
    const Answer a = Said(c.args);
    EXPECT_EQ(a.out, c.want) << c.args.back();
    EXPECT_EQ(a.status, 0) << a.err;
    // The same readings in English, as they always were.
    EXPECT_EQ(Said(c.args, GlyphMode::kUtf8, Language::kEnglish).out.find("vent"),
              std::string::npos);
  }
}

TEST(Words, MessagesInFrenchInTheLocalesCharacterSet) {
  const Answer word = Said({"thirty", "10"});
  EXPECT_EQ(word.err,
            "glacialis: 'thirty' n'est pas une temp\u00E9rature (p. ex. 30, -5C, 10.5F)\n"
            "Essayez \u00AB" +
                std::string(kNbsp) + "glacialis --help" + kNbsp + "\u00BB.\n");
  EXPECT_EQ(word.status, 2);
  const Answer range = Said({"--index=2001", "--", "-80.5C", "10"});
  EXPECT_EQ(range.err.substr(0, range.err.find('\n')),
            "glacialis: temp\u00E9rature -80,5 \u00B0C hors limites (-70 \u00E0 60 \u00B0C)");
  // Latin-1: its own é and °; the no-break space as a space.
  const Answer latin = Said({"--index=2001", "--", "-1C", "10kph"}, GlyphMode::kLatin1);
  EXPECT_EQ(latin.out,
            "-1 \xB0"
            "C, vent de 10 km/h : refroidissement \xE9olien de -5 \xB0"
            "C ; risque faible\n");
}

// Usage errors and --version in French, with TryHelp's line after each
// error; the options and the words typed as they are.
TEST(Words, UsageErrorsAndTheVersionInFrench) {
  struct Case {
    std::vector<std::string> args;
    std::string first;  // the first line of standard error
  };
  const std::string nbsp = kNbsp;
  const Case cases[] = {
      {{"--json", "--csv", "1", "2"},
       "glacialis: --json et --csv ne peuvent pas \u00EAtre employ\u00E9es ensemble"},
      {{"--kph", "--knots", "1", "2"},
       "glacialis: --mph, --kph, --mps et --knots ne peuvent pas \u00EAtre employ\u00E9es "
       "ensemble"},
      {{"--frob"}, "glacialis: option non reconnue '--frob'"},
      {{"-Z"}, "glacialis: option invalide -- 'Z'"},
      {{"--csv", "1", "2"}, "glacialis: --csv demande --batch"},
      {{"--json"}, "glacialis: --json demande TEMP\u00C9RATURE et VENT"},
      {{"--chart", "1", "2"}, "glacialis: --chart ne prend ni TEMP\u00C9RATURE ni VENT"},
      {{"--index=3"},
       "glacialis: argument '3' invalide pour \u00AB" + nbsp + "--index" + nbsp +
           "\u00BB (siple-passel ou 2001)"},
      {{"--c"},
       "glacialis: l'option '--c' est ambigu\u00EB" + nbsp + "; possibilit\u00E9s" + nbsp +
           ": '--chart' '--celsius' '--color' '--colour' '--csv'"},
  };
  for (const Case& c : cases) {
    const Answer a = Said(c.args);
    EXPECT_EQ(a.err.substr(0, a.err.find('\n')), c.first) << c.args[0];
    EXPECT_NE(a.err.find("\nEssayez \u00AB"), std::string::npos) << a.err;
    EXPECT_EQ(a.status, 2) << c.args[0];
  }
  const Answer version = Said({"--version"});
  EXPECT_EQ(version.out.rfind("glacialis 1.", 0), 0u) << version.out;
  EXPECT_NE(version.out.find("\nLicence MIT" + nbsp + ": le texte complet est dans "),
            std::string::npos)
      << version.out;
  EXPECT_NE(version.out.find("AUCUNE GARANTIE"), std::string::npos) << version.out;
}

// The help in French, in 80 columns as the English, on both systems.
TEST(Words, TheHelpInFrench) {
  for (const bool windows : {false, true}) {
    const AnswerStyle style{.glyphs = GlyphMode::kUtf8, .windows = windows, .language = kFrench};
    const std::string help = UsageText(style);
    EXPECT_EQ(help.rfind("Usage\u00A0: glacialis [OPTION]...\n", 0), 0u) << help;
    EXPECT_NE(help.find("\nOptions\u00A0:\n"), std::string::npos);
    EXPECT_NE(help.find("      --index=INDEX   siple-passel (par d\u00E9faut"), std::string::npos);
    std::size_t start = 0;
    for (std::size_t nl; (nl = help.find('\n', start)) != std::string::npos; start = nl + 1) {
      const std::u16string line = Utf16FromUtf8(help.substr(start, nl - start));
      EXPECT_LE(line.size(), 80u) << help.substr(start, nl - start);
    }
    // English where the language is English: the committed help's first line.
    EXPECT_EQ(UsageText(AnswerStyle{.windows = windows}).rfind("Usage: glacialis", 0), 0u);
  }
}

// The chart's title, its calm column and its legend in French, in 80
// columns; its numbers as in English.
TEST(Words, TheChartInFrench) {
  const Answer chart = Said({"--chart", "--index=2001", "--celsius", "--kph"});
  EXPECT_EQ(
      chart.out.rfind("Refroidissement \u00E9olien en \u00B0C, vent en km/h (indice de 2001", 0),
      0u)
      << chart.out;
  EXPECT_NE(chart.out.find("calme"), std::string::npos);
  EXPECT_NE(chart.out.find("\nX extr\u00EAme\u00A0: la peau peut geler en moins de 2 minutes\n"),
            std::string::npos)
      << chart.out;
  const std::string english =
      Said({"--chart", "--index=2001", "--celsius", "--kph"}, GlyphMode::kUtf8, Language::kEnglish)
          .out;
  // The same grid: the lines of numbers are the English ones.
  EXPECT_NE(english.find(chart.out.substr(chart.out.find("\n   10 "), 200)), std::string::npos);
  std::size_t start = 0;
  for (std::size_t nl; (nl = chart.out.find('\n', start)) != std::string::npos; start = nl + 1) {
    EXPECT_LE(Utf16FromUtf8(chart.out.substr(start, nl - start)).size(), 80u)
        << chart.out.substr(start, nl - start);
  }
}

TEST(Words, ABatchsBadLineIsFrenchItsRecordsEnglish) {
  std::vector<const char*> argv = {"glacialis", "--batch", "--json"};
  const Options o =
      ParseOptions(static_cast<int>(argv.size()), argv.data(), GlyphMode::kUtf8, kFrench);
  BatchRun run;
  StartBatch(run, BatchOptionsOf(o), AnswerStyle{.glyphs = GlyphMode::kUtf8, .language = kFrench});
  StartBatchFile(run, "f.txt");
  BatchFeed(run, "thirty 10\n-5C 300kph\n");
  EndBatchFile(run);
  EXPECT_EQ(run.out.messages,
            "glacialis: f.txt:1: 'thirty' n'est pas une temp\u00E9rature (p. ex. 30, -5C, 10.5F)\n"
            "glacialis: f.txt:2: vitesse du vent 300 km/h hors limites (0 \u00E0 64 km/h)\n");
  const std::string records(BatchOutput(run));
  EXPECT_NE(records.find("\"error\": \"'thirty' is not a temperature"), std::string::npos)
      << records;
  EXPECT_NE(records.find("wind speed 300 km/h is out of range"), std::string::npos) << records;
  // A CSV file's faults: its header's, and a row's; the records English.
  StartBatchFile(run, "g.csv");
  BatchFeed(run, "temp (K),wind_kph\n-5,20\n");
  EndBatchFile(run);
  StartBatchFile(run, "h.csv");
  BatchFeed(run, "temp_c,wind_kph\n-5,20,7\n");
  EndBatchFile(run);
  const std::string err = run.out.messages.substr(run.out.messages.find("g.csv"));
  EXPECT_EQ(err,
            "g.csv:1: l'unit\u00E9 'K' de la colonne 'temp (K)' n'est pas une que le programme "
            "conna\u00EEt (C ou F)\n"
            "glacialis: h.csv:2: 3 cellules l\u00E0 o\u00F9 l'en-t\u00EAte en a 2\n");
  EXPECT_NE(std::string(BatchOutput(run)).find("\"error\": \"3 cells where the header has 2\""),
            std::string::npos)
      << BatchOutput(run);
}

}  // namespace
