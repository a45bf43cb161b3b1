// DOS file names: the 8.3 form, the characters DOS allows, the 11-character directory
// form used for wildcard matching, and the names that mean character devices.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pc::dos {

// A name of at most 8 characters and an extension of at most 3, as the program spelled
// them (their case kept).
struct ShortName {
  std::string base;
  std::string ext;

  // "BASE.EXT" or "BASE", upper case: what DOS shows, and the name a file or folder
  // that DOS creates or renames gets on the host.
  std::string upper() const;
  // As spelled: the host name tried first when looking for an existing entry.
  std::string spelled() const;
  bool has_wildcards() const;
  bool operator==(const ShortName&) const = default;
};

// The 11-character blank-padded upper-case form (8 + 3, no dot) that directory entries
// and FCBs use; '*' becomes '?' up to the end of its field.
using PaddedName = std::array<char, 11>;
PaddedName padded(const ShortName& name);
// "." and ".." as their padded directory entries.
PaddedName padded_dot_entry(std::string_view dots);
// Whether a padded name fits a padded pattern ('?' fits any character).
bool fits(const PaddedName& pattern, const PaddedName& name);

char to_upper(char c);
bool equal_ignoring_case(std::string_view a, std::string_view b);
// Characters DOS accepts in a name besides letters and digits: ! # $ % & ' ( ) - @ ^ _ ` { } ~
bool is_name_char(char c);

// A path component as a program gives it: split at the dot, fields cut to 8 and 3
// characters as DOS cuts them. Nothing for characters DOS refuses, an empty base, or a
// second dot. Wildcards are kept only when allowed.
std::optional<ShortName> parse_component(std::string_view component, bool allow_wildcards);
// A host directory entry's name, if it is a valid 8.3 name as it stands (no cutting):
// only such entries are visible on drive C.
std::optional<ShortName> host_entry_name(std::string_view host_name);

// Character devices that file names reach.
enum class Device : unsigned char { kNone, kCon, kAux, kPrn, kNul, kHostStdout };
// The device a name means, whatever its extension and directory: CON, AUX, COM1-COM4,
// PRN, LPT1-LPT3, NUL.
Device device_named(const ShortName& name);
// The name DOS shows for a device (find first reports it).
std::string device_display_name(Device device);

}  // namespace pc::dos
