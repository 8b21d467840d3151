#include "cli/csv.h"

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
bool SplitCsv(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  std::string field;
  std::size_t i = 0;
  for (;;) {
    field.clear();
    if (i < line.size() && line[i] == '"') {
      ++i;
      for (;;) {
        if (i >= line.size()) return false;  // open quote
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field.push_back(line[i++]);
      }
      if (i < line.size() && line[i] != ',') return false;  // text after the closing quote
    } else {
      while (i < line.size() && line[i] != ',') {
        if (line[i] == '"') return false;
        field.push_back(line[i++]);
      }
    }
    fields.push_back(field);
    if (i >= line.size()) return true;
    ++i;  // the comma
  }
}

// The unit a CSV header names for its column: "temp_c", "Temperature (°F)",
// "wind [km/h]", "wind_speed_kt".
std::string_view HeaderUnit(std::string_view cell) {
  const std::size_t open = cell.find_first_of("([");
  if (open != std::string_view::npos) {
    const std::size_t close = cell.find_first_of(")]", open);
    return Trimmed(
        cell.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
  }
  const std::size_t last = cell.find_last_of("_ ");
  return last == std::string_view::npos ? std::string_view() : cell.substr(last + 1);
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

void AppendCsvAnswerHeader(std::string& out, ChillIndex index) {
  AppendRow(out, index, [&](Column column) {
    for (const CsvColumn& c : kCsvColumns) {
      if (c.column == column) out.append(c.name);
    }
  });
}

void AppendCsvAnswerCells(std::string& out, ChillIndex index, TempUnit unit, const ChillAnswer& a) {
  const RiskBand& band = BandOf(a.risk.risk);
  AppendRow(out, index, [&](Column column) {
    switch (column) {
      case Column::kWindChill: AppendInt(out, a.chill); break;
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
