// The answers as JSON: one object a reading (the one-shot answer, and each
// line of JSON Lines), a bad line's error record, and the strings in them,
// escaped once here (RFC 8259).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reading/sentence.h"

namespace glacialis {

// A JSON string: quotes, backslashes and control bytes escaped; the rest,
// which the messages have already quoted, as it is, but for bytes that are
// no UTF-8, each U+FFFD (JSON is UTF-8, RFC 8259 section 8.1).
void AppendJsonString(std::string& out, std::string_view text);
// The one JSON object of an answer, and a newline.
void AppendJsonAnswer(std::string& out, const AnswerTexts& t, const AnswerInput& in,
                      const ChillAnswer& a);
// The record of a reading with a value missing: its file, its line, and
// which of "temperature" and "wind_speed" it lacks, and a newline.
void AppendJsonMissing(std::string& out, std::string_view file, std::int64_t line, bool temperature,
                       bool wind);
// The record of a bad line: its file, its line and why, and a newline.
void AppendJsonError(std::string& out, std::string_view file, std::int64_t line,
                     std::string_view reason);

}  // namespace glacialis
