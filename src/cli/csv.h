// CSV as the batch filter reads and writes it (RFC 4180): a record split
// into its cells, a header cell's unit, a cell written back, and the
// answer's columns, listed once, that --csv adds after the input's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/answers.h"

namespace glacialis {

// One CSV record of one line: fields split at commas, a quoted field's ""
// one quote. False where a quote is left open or stray.
bool SplitCsv(std::string_view line, std::vector<std::string>& fields);
// The unit a CSV header names for its column: "temp_c", "Temperature (°F)",
// "wind [km/h]", "wind_speed_kt"; empty for none.
std::string_view HeaderUnit(std::string_view cell);
// A field for CSV output: quoted where it holds a comma, a quote or a line
// end, with its quotes doubled.
void AppendCsvField(std::string& out, std::string_view field);

// The answer's columns' names, after the input's and their comma, and the
// line's end.
void AppendCsvAnswerHeader(std::string& out, ChillIndex index);
// One row's answer cells (the error cell empty), and the line's end.
void AppendCsvAnswerCells(std::string& out, ChillIndex index, TempUnit unit, const ChillAnswer& a);
// A bad row's cells: the answer's empty, the error's `reason`, the end.
void AppendCsvErrorCells(std::string& out, ChillIndex index, std::string_view reason);

}  // namespace glacialis
