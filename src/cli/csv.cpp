#include "cli/csv.h"

#include <cstddef>
#include <cstring>

#include "reading/letters.h"

namespace glacialis {

namespace {

// The answer's columns, in their order: each with the index it is written
// for (both, or the 2001 index's risk alone).
enum class Column : std::uint8_t {
  kWindChill,
  kUnit,
  kIndex,
  kRisk,
  kMinutesMin,
  kMinutesMax,
  kError
};
struct CsvColumn {
  std::string_view name;
  Column column;
  bool only2001;
};
constexpr CsvColumn kCsvColumns[] = {
    {"wind_chill", Column::kWindChill, false},
    {"wind_chill_unit", Column::kUnit, false},
    {"index", Column::kIndex, false},
    {"risk", Column::kRisk, true},
    {"frostbite_minutes_min", Column::kMinutesMin, true},
    {"frostbite_minutes_max", Column::kMinutesMax, true},
    {"error", Column::kError, false},
};

bool Written(const CsvColumn& c, ChillIndex index) {
  return !c.only2001 || index == ChillIndex::k2001;
}

// Each column's cell, by `cell`, separated by commas, then the line's end.
template <typename Cell>
void AppendRow(std::string& out, ChillIndex index, const Cell& cell) {
  bool first = true;
  for (const CsvColumn& c : kCsvColumns) {
    if (!Written(c, index)) continue;
    if (!first) out.push_back(',');
    first = false;
    cell(c.column);
  }
  out.push_back('\n');
}

}  // namespace

// One CSV record (RFC 4180) of one line: fields split at commas, a quoted
// field's "" one quote. False where a quote is left open or stray.
CsvError SplitCsvViews(std::string_view record, char delimiter,
                       std::vector<std::string_view>& fields, std::deque<std::string>& unquoted) {
  fields.clear();
  std::size_t escaped = 0;  // fields of `unquoted` used by this record
  const char* p = record.data();
  const char* const end = p + record.size();
  for (;;) {
    if (p < end && *p == '"') {
      const char* const start = ++p;
      bool doubled = false;
      for (;;) {
        while (p < end && *p != '"') ++p;
        if (p >= end) return CsvError::kOpenQuote;
        if (p + 1 < end && p[1] == '"') {  // "" is one quote
          doubled = true;
          p += 2;
          continue;
        }
        break;
      }
      const std::string_view inside(start, static_cast<std::size_t>(p - start));
      ++p;  // the closing quote
      if (p < end && *p != delimiter) return CsvError::kStrayQuote;
      if (!doubled) {
        fields.push_back(inside);
      } else {
        if (escaped == unquoted.size()) unquoted.emplace_back();
        std::string& u = unquoted[escaped++];
        u.clear();
        for (std::size_t i = 0; i < inside.size(); ++i) {
          u.push_back(inside[i]);
          if (inside[i] == '"') ++i;
        }
        fields.emplace_back(u);
      }
    } else {
      const char* const start = p;
      while (p < end && *p != delimiter) {
        if (*p == '"') return CsvError::kStrayQuote;
        ++p;
      }
      fields.emplace_back(start, static_cast<std::size_t>(p - start));
    }
    if (p >= end) return CsvError::kNone;
    ++p;  // the delimiter
  }
}

CsvError SplitCsv(std::string_view record, char delimiter, std::vector<std::string>& fields) {
  std::vector<std::string_view> views;
  std::deque<std::string> unquoted;
  const CsvError e = SplitCsvViews(record, delimiter, views, unquoted);
  fields.assign(views.begin(), views.end());
  return e;
}

char DetectDelimiter(std::string_view line) {
  std::size_t counts[3] = {0, 0, 0};  // ',', '\t', ';'
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    counts[0] += c == ',' ? 1 : 0;
    counts[1] += c == '\t' ? 1 : 0;
    counts[2] += c == ';' ? 1 : 0;
  }
  static constexpr char kDelimiters[] = {',', '\t', ';'};
  std::size_t best = 0;
  for (std::size_t k = 1; k < 3; ++k) {
    if (counts[k] > counts[best]) best = k;
  }
  return counts[best] > 0 ? kDelimiters[best] : '\0';
}

// A field for CSV output: quoted where it holds a comma, a quote or a line
// end, with its quotes doubled.
void AppendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

void AppendCsvAnswerHeader(std::string& out, ChillIndex index, std::string_view prefix) {
  AppendRow(out, index, [&](Column column) {
    for (const CsvColumn& c : kCsvColumns) {
      if (c.column == column) out.append(prefix).append(c.name);
    }
  });
}

void AppendCsvAnswerCells(std::string& out, ChillIndex index, TempUnit unit, const ChillAnswer& a) {
  const RiskBand& band = BandOf(a.risk.risk);
  AppendRow(out, index, [&](Column column) {
    switch (column) {
      case Column::kWindChill:
        if (!a.warm) AppendInt(out, a.chill);  // above its range the index has none
        break;
      case Column::kUnit: out.append(ScaleOf(unit).code); break;
      case Column::kIndex: out.append(index == ChillIndex::k2001 ? "2001" : "siple-passel"); break;
      case Column::kRisk: out.append(band.name); break;
      case Column::kMinutesMin:
        if (band.fromMinutes >= 0) AppendInt(out, band.fromMinutes);
        break;
      case Column::kMinutesMax:
        if (band.fromMinutes >= 0) AppendInt(out, band.toMinutes);
        break;
      case Column::kError: break;
    }
  });
}

void AppendCsvErrorCells(std::string& out, ChillIndex index, std::string_view reason) {
  AppendRow(out, index, [&](Column column) {
    if (column == Column::kError) AppendCsvField(out, reason);
  });
}

}  // namespace glacialis
