// Short aliases: the 8.3 names under which drive C shows host entries whose names are
// not 8.3 names ("Long File Name.html" as LONGFI~1.HTM), in the usual NAME~N.EXT scheme.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_names.h"

namespace pc::dos {

// The name DOS sees for each of a folder's host entries, given all of their names: an
// 8.3 name stands as it is; any other gets an alias of the first (up to six) characters
// DOS allows of its base, "~" and the lowest number that no entry of the folder has
// taken, and the first three of its extension (what follows the last dot). Blanks and
// further dots are left out, other characters DOS refuses become "_". The long names
// are numbered in the order of their host names, so an alias stays the same as long as
// the folder's names do. Names beginning with "." are hidden on the host, and get none.
std::vector<std::optional<ShortName>> dos_names_of(const std::vector<std::string>& host_names);

}  // namespace pc::dos
