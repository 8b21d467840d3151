// option_docs: the files made from the option table (src/cli/option_table.h),
// written to standard output: the bash, zsh, fish and PowerShell
// completions, and the manual page's source with its OPTIONS section made
// anew.
//   option_docs bash|zsh|fish|powershell
//   option_docs manual docs/glacialis.1.in
//   option_docs manual-fr docs/glacialis.fr.1.in   (the French page's, from
//   the options' help in po/fr.po)
// `make generate` writes them into the tree; a test checks that the
// committed files are what this makes.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "reading/letters.h"
#include "words/words.h"

namespace {

using namespace glacialis;

std::string Name(const OptionSpec& o) { return "--" + std::string(o.name); }

// Every name an option is read under (--color and --colour).
std::vector<std::string> NamesOf(const OptionSpec& listed) {
  std::vector<std::string> names;
  for (const OptionSpec& o : kOptions) {
    if (o.id == listed.id) names.push_back(Name(o));
  }
  return names;
}

std::string Joined(const std::vector<std::string>& words, std::string_view by) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += by;
    out += w;
  }
  return out;
}

// The fewest letters of `name` that no other option's name starts with.
std::string UniquePrefix(std::string_view name) {
  for (std::size_t n = 1; n < name.size(); ++n) {
    bool unique = true;
    for (const OptionSpec& o : kOptions) {
      if (o.name != name && o.name.substr(0, n) == name.substr(0, n)) unique = false;
    }
    if (unique) return std::string(name.substr(0, n));
  }
  return std::string(name);
}

const OptionSpec& Batch() {
  for (const OptionSpec& o : kOptions) {
    if (o.id == OptionId::kBatch) return o;
  }
  return kOptions[0];
}

std::string Bash() {
  std::string out =
      "# bash completion for glacialis: its options and their values. Made from\n"
      "# the option table (src/cli/option_table.h) by `make generate`.\n"
      "# bash splits \"--color=n\" at the '=' (it is in COMP_WORDBREAKS): the words\n"
      "# are then \"--color\", \"=\" and \"n\", and the option is the word before the\n"
      "# '='. Where '=' is no break, the word is \"--color=n\" whole.\n"
      "_glacialis() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "  local option=\"\" prefix=\"\"\n"
      "  if [[ $cur == \"=\" ]]; then\n"
      "    option=$prev cur=\"\"\n"
      "  elif [[ $prev == \"=\" && $COMP_CWORD -ge 2 ]]; then\n"
      "    option=${COMP_WORDS[COMP_CWORD-2]}\n"
      "  elif [[ $cur == --*=* ]]; then\n"
      "    option=${cur%%=*} prefix=\"$option=\" cur=${cur#*=}\n";
  for (const OptionSpec* o : ListedOptions()) {
    if (o->arg != Arg::kRequired) continue;
    out += "  elif [[ $prev == " + Name(*o) + " ]]; then\n";
    out += "    option=" + Name(*o) + "  # its value after a space\n";
  }
  out += "  fi\n  case $option in\n";
  for (const OptionSpec* o : ListedOptions()) {
    if (o->values.empty()) continue;
    out += "    " + Joined(NamesOf(*o), " | ") + ")\n";
    out += "      COMPREPLY=($(compgen -P \"$prefix\" -W '" + std::string(o->values) +
           "' -- \"$cur\"))\n";
    out += "      return 0 ;;\n";
  }
  std::vector<std::string> words;
  std::vector<std::string> shorts;
  for (const OptionSpec* o : ListedOptions()) {
    if (o->arg != Arg::kRequired) words.push_back(Name(*o));
    if (o->arg != Arg::kNone) words.push_back(Name(*o) + "=");
    if (o->shortName != 0) shorts.push_back(std::string("-") + o->shortName);
  }
  words.insert(words.end(), shorts.begin(), shorts.end());
  out += "  esac\n  case $cur in\n    -*)\n";
  out += "      COMPREPLY=($(compgen -W '" + Joined(words, " ") + "' -- \"$cur\"))\n";
  const std::string batch = Name(Batch());
  out +=
      "      # An option that takes a value gets no space after its '='.\n"
      "      if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then compopt -o nospace; "
      "fi\n"
      "      return 0 ;;\n"
      "  esac\n"
      "  # After " +
      batch +
      " (or its abbreviations) the operands are files of readings;\n"
      "  # otherwise numbers.\n"
      "  local word\n"
      "  for word in \"${COMP_WORDS[@]}\"; do\n"
      "    if [[ $word == --" +
      UniquePrefix(Batch().name) + "* && " + batch +
      " == \"$word\"* ]]; then\n"
      "      COMPREPLY=($(compgen -f -- \"$cur\"))\n"
      "      compopt -o filenames\n"
      "      return 0\n"
      "    fi\n"
      "  done\n"
      "}\n"
      "complete -F _glacialis glacialis\n";
  return out;
}

std::string Zsh() {
  std::string out =
      "#compdef glacialis\n"
      "# zsh completion for glacialis: its options, their values, and after\n"
      "# --batch the files of readings. Made from the option table\n"
      "# (src/cli/option_table.h) by `make generate`.\n"
      "local -a args\n"
      "args=(\n";
  for (const OptionSpec* o : ListedOptions()) {
    const std::string exclusions = OptionExclusions(*o);
    const std::string excludes = exclusions.empty() ? std::string() : "'(" + exclusions + ")'";
    const std::string help = "[" + std::string(o->summary) + "]";
    if (o->shortName != 0) {
      out += "  " + excludes + "{-" + o->shortName + "," + Name(*o) + "}'" + help + "'\n";
    } else if (o->arg == Arg::kRequired && o->values.empty()) {
      out += "  '" + Name(*o) + "=" + help + ":" + LowerText(o->valueName) + ": '\n";
    } else if (o->arg == Arg::kRequired) {
      out += "  '" + Name(*o) + "=" + help + ":" + LowerText(o->valueName) + ":(" +
             std::string(o->values) + ")'\n";
    } else if (o->arg == Arg::kOptional) {
      out += "  '" + Name(*o) + "=-" + help + "::" + LowerText(o->valueName) + ":(" +
             std::string(o->values) + ")'\n";
    } else {
      out += "  '" + (exclusions.empty() ? "" : "(" + exclusions + ")") + Name(*o) + help + "'\n";
    }
  }
  // The batch option and its abbreviations: --b(|a|at|atc|atch).
  const std::string_view batch = Batch().name;
  const std::string shortest = UniquePrefix(batch);
  std::string tails;
  for (std::size_t n = shortest.size(); n <= batch.size(); ++n) {
    tails += (n == shortest.size() ? "" : "|") +
             std::string(batch.substr(shortest.size(), n - shortest.size()));
  }
  out +=
      "  '*: :->operand'\n"
      ")\n"
      "_arguments -s -S $args && return\n"
      "# The operands: files after --batch, else the reading's two numbers.\n"
      "if (( ${words[(I)--" +
      shortest + "(" + tails +
      ")]} )); then\n"
      "  _files\n"
      "else\n"
      "  _message 'TEMPERATURE WIND (30 10, -5C 20kph, -10 5m/s, 0 12kt)'\n"
      "fi\n";
  return out;
}

std::string Fish() {
  std::string out =
      "# fish completion for glacialis: its options and their values; file names\n"
      "# only after --batch, the operands otherwise being numbers. Made from the\n"
      "# option table (src/cli/option_table.h) by `make generate`.\n"
      "complete -c glacialis -f\n"
      "complete -c glacialis -n '__fish_contains_opt " +
      std::string(Batch().name) + "' -F\n";
  for (const OptionSpec* o : ListedOptions()) {
    std::string line = "complete -c glacialis";
    if (o->shortName != 0) line += std::string(" -s ") + o->shortName;
    line += " -l " + std::string(o->name);
    if (o->arg == Arg::kRequired) {
      line += o->values.empty() ? " -x" : " -x -a '" + std::string(o->values) + "'";
    }
    if (o->arg == Arg::kOptional) line += " -f -a '" + std::string(o->values) + "'";
    std::string summary(o->summary);
    if (!summary.empty() && summary[0] >= 'a' && summary[0] <= 'z') {
      summary[0] = static_cast<char>(summary[0] - 'a' + 'A');
    }
    out += line + " -d '" + summary + "'\n";
  }
  return out;
}

// Text between PowerShell's single quotes: a quote doubled.
std::string PowerShellQuoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

std::string PowerShell() {
  std::string out =
      "# PowerShell completion for glacialis: its options and their values; file\n"
      "# names (PowerShell's own completion) only after --batch, the operands\n"
      "# otherwise being numbers. Made from the option table\n"
      "# (src/cli/option_table.h) by `make generate`. Load it from the profile:\n"
      "#   . \"$HOME\\glacialis\\glacialis.ps1\"   (in $PROFILE)\n"
      "Register-ArgumentCompleter -Native -CommandName glacialis, glacialis.exe -ScriptBlock {\n"
      "  param($wordToComplete, $commandAst, $cursorPosition)\n"
      "  $options = @(\n";
  std::vector<std::string> rows;
  for (const OptionSpec* o : ListedOptions()) {
    std::vector<std::string> names = NamesOf(*o);
    if (o->shortName != 0) names.push_back(std::string("-") + o->shortName);
    for (const std::string& name : names) {
      std::string values;
      std::istringstream words{std::string(o->values)};
      for (std::string v; words >> v;) values += (values.empty() ? "" : ", ") + PowerShellQuoted(v);
      const char* arg = o->arg == Arg::kRequired   ? "'='"
                        : o->arg == Arg::kOptional ? "''"
                                                   : "$null";
      rows.push_back("    @{ Name = " + PowerShellQuoted(name) + "; Arg = " + arg +
                     "; Values = @(" + values + "); Help = " + PowerShellQuoted(o->summary) + " }");
    }
  }
  out += Joined(rows, ",\n") + "\n  )\n";
  out +=
      "  $word = \"$wordToComplete\"\n"
      "  if ($word -match '^(--[a-z-]+)=(.*)$') {\n"
      "    $name = $Matches[1]; $value = $Matches[2]\n"
      "    foreach ($o in $options) {\n"
      "      if ($o.Name -ne $name) { continue }\n"
      "      foreach ($v in $o.Values) {\n"
      "        if ($v -like \"$value*\") {\n"
      "          [System.Management.Automation.CompletionResult]::new(\"$name=$v\", $v, "
      "'ParameterValue', $v)\n"
      "        }\n"
      "      }\n"
      "    }\n"
      "    return\n"
      "  }\n"
      "  # After --batch (or an abbreviation of it) a word that is no option is a\n"
      "  # file: nothing here, and PowerShell completes the path.\n"
      "  $batch = $commandAst.CommandElements | Where-Object { \"$_\" -match '^--" +
      UniquePrefix(Batch().name) + "[a-z]*$' -and ('--" + std::string(Batch().name) +
      "').StartsWith(\"$_\") }\n"
      "  if ($batch -and -not $word.StartsWith('-')) { return }\n"
      "  foreach ($o in $options) {\n"
      "    if ($o.Name -like \"$word*\") {\n"
      "      $text = if ($o.Arg -eq '=') { \"$($o.Name)=\" } else { $o.Name }\n"
      "      [System.Management.Automation.CompletionResult]::new($text, $o.Name, 'ParameterName', "
      "$o.Help)\n"
      "    }\n"
      "  }\n"
      "}\n";
  return out;
}

// roff's hyphen: every '-' of an option's name escaped.
std::string Roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '-') out += '\\';
    out += c;
  }
  return out;
}

constexpr std::string_view kManualMark =
    ".\\\" Made from the option table (src/cli/option_table.h) by make generate.\n";

// An option's text for a manual in `language`: English's own roff, or the
// help's translation made roff (its hyphens escaped, its lines one
// paragraph).
std::string ManualText(const OptionSpec& o, Language language) {
  if (language == Language::kEnglish) return std::string(o.manual);
  std::string out;
  for (const char c : Translate(language, o.help)) {
    if (c == '-') out += '\\';
    out += c == '\n' ? ' ' : c;
  }
  return out + ".\n";
}

std::string ManualOptions(Language language) {
  std::string out(kManualMark);
  std::vector<const OptionSpec*> group;
  for (const OptionSpec* o : ListedOptions()) {
    group.push_back(o);
    if (o->withNext) continue;
    out += ".TP\n";
    const OptionSpec& first = *group.front();
    if (group.size() > 1 || first.shortName != 0) {
      out += ".BR";
      std::vector<std::string> forms;
      if (first.shortName != 0) forms.push_back(Roff(std::string("-") + first.shortName));
      for (const OptionSpec* g : group) forms.push_back(Roff(Name(*g)));
      out += " " + Joined(forms, " \", \" ") + "\n";
    } else if (first.arg == Arg::kRequired) {
      out += ".BI " + Roff(Name(first) + "=") + " " + std::string(first.valueName) + "\n";
    } else if (first.arg == Arg::kOptional) {
      out += ".BI " + Roff(Name(first)) + " [ =" + std::string(first.valueName) + " ]\n";
    } else {
      out += ".B " + Roff(Name(first)) + "\n";
    }
    out += ManualText(*o, language);
    group.clear();
  }
  return out;
}

int Manual(const char* path, Language language) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "option_docs: cannot read " << path << "\n";
    return 1;
  }
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string section = ".SH OPTIONS\n";
  const std::size_t start = page.find(section);
  const std::size_t end = start == std::string::npos ? start : page.find("\n.SH ", start + 1);
  if (end == std::string::npos) {
    std::cerr << "option_docs: " << path << " has no OPTIONS section\n";
    return 1;
  }
  std::cout << page.substr(0, start + section.size()) << ManualOptions(language)
            << page.substr(end + 1);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "bash") {
    std::cout << Bash();
  } else if (what == "zsh") {
    std::cout << Zsh();
  } else if (what == "fish") {
    std::cout << Fish();
  } else if (what == "powershell") {
    std::cout << PowerShell();
  } else if (what == "manual" && (argc == 3 || argc == 4)) {
    Language language = Language::kEnglish;
    if (argc == 4 && !LanguageNamed(argv[3], language)) {
      std::cerr << "option_docs: no language " << argv[3] << " is compiled in\n";
      return 2;
    }
    return Manual(argv[2], language);
  } else {
    std::cerr << "usage: option_docs bash|zsh|fish|powershell | manual MANUAL.in [LANGUAGE]\n";
    return 2;
  }
  return std::cout.good() ? 0 : 1;
}
