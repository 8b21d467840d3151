// A text marked for translation where it stands in a table (gettext's N_):
// the text itself, found by xgettext (--keyword=N_) for po/glacialis.pot and
// translated where it is said (Translate).
#pragma once

#include <string_view>

namespace glacialis {

constexpr std::string_view N_(std::string_view english) { return english; }

}  // namespace glacialis
