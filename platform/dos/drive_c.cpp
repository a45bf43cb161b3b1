#include "platform/dos/drive_c.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/dos/short_aliases.h"

namespace pc::dos {
namespace fs = std::filesystem;
namespace {

// DOS keeps a current directory of at most 63 characters ("SUB\DIR" without drive and
// leading backslash), so that function 47h fits it into a 64-byte buffer.
constexpr size_t kMaxDirectoryLength = 63;

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::string lower_of(std::string s) {
  for (char& c : s) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return s;
}

std::string join_dirs(const std::vector<ShortName>& dirs) {
  std::string out;
  for (const ShortName& d : dirs) {
    if (!out.empty()) out += '\\';
    out += d.upper();
  }
  return out;
}

bool lexists(const fs::path& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

bool is_link(const fs::path& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool is_folder(const fs::path& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

DriveC::DriveC(const fs::path& root) {
  std::error_code ec;
  fs::path canonical = fs::canonical(root, ec);
  if (!ec && is_folder(canonical)) root_ = canonical;
}

bool DriveC::inside(const fs::path& canonical) const {
  auto [r, p] = std::mismatch(root_.begin(), root_.end(), canonical.begin(), canonical.end());
  return r == root_.end();
}

std::optional<fs::path> DriveC::confined_target(const fs::path& link) const {
  std::error_code ec;
  fs::path target = fs::canonical(link, ec);
  if (ec || !inside(target)) return std::nullopt;
  return target;
}

std::vector<DriveC::Entry> DriveC::entries_of(const fs::path& dir) {
  std::vector<std::string> hosts;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    hosts.push_back(it->path().filename().string());
  }
  std::vector<std::optional<ShortName>> names = dos_names_of(hosts);
  std::vector<Entry> entries;
  for (size_t i = 0; i < hosts.size(); ++i) {
    if (names[i]) entries.push_back({std::move(hosts[i]), std::move(*names[i])});
  }
  return entries;
}

std::optional<DriveC::Entry> DriveC::find_entry(const fs::path& dir, const ShortName& name,
                                                std::string_view typed) const {
  const std::string spelled = name.spelled();
  for (const std::string& candidate : {spelled, name.upper(), lower_of(name.upper())}) {
    if (lexists(dir / candidate)) return Entry{candidate, *host_entry_name(candidate)};
  }
  const std::vector<Entry> entries = entries_of(dir);
  const Entry* best = nullptr;
  for (const Entry& e : entries) {
    if (equal_ignoring_case(e.dos.spelled(), spelled) && (!best || e.host < best->host)) best = &e;
  }
  if (best || typed.empty()) return best ? std::optional(*best) : std::nullopt;
  size_t spelled_so = 0;
  for (const Entry& e : entries) {
    if (e.host == typed) return e;
    if (equal_ignoring_case(e.host, typed) && spelled_so++ == 0) best = &e;
  }
  return spelled_so == 1 ? std::optional(*best) : std::nullopt;
}

std::optional<fs::path> DriveC::walk(std::vector<ShortName>& dos_dirs, const std::vector<std::string>& typed) const {
  fs::path dir = root_;
  for (size_t i = 0; i < dos_dirs.size(); ++i) {
    auto entry = find_entry(dir, dos_dirs[i], typed[i]);
    if (!entry) return std::nullopt;
    fs::path next = dir / entry->host;
    if (is_link(next)) {
      auto target = confined_target(next);
      if (!target) return std::nullopt;
      next = *target;
    }
    if (!is_folder(next)) return std::nullopt;
    dos_dirs[i] = std::move(entry->dos);
    dir = next;
  }
  return dir;
}

DriveC::Location DriveC::locate(std::string_view path, Wildcards wildcards) const {
  Location loc;
  auto fail = [&](Error e) {
    loc.error = e;
    return loc;
  };
  if (!usable()) return fail(Error::kPathNotFound);
  if (path.size() >= 2 && path[1] == ':') {
    if (to_upper(path[0]) != 'C') return fail(Error::kInvalidDrive);
    path.remove_prefix(2);
  } else if (path.empty()) {
    return fail(Error::kPathNotFound);
  }

  std::vector<ShortName> dirs;
  if (!path.empty() && is_separator(path.front())) {
    path.remove_prefix(1);
  } else {
    dirs = current_;
  }
  // Each component as typed when DOS had to cut it to 8.3, "" otherwise.
  std::vector<std::string> typed(dirs.size());
  std::string last_typed;
  std::optional<ShortName> last;
  while (!path.empty()) {
    const size_t end = std::find_if(path.begin(), path.end(), is_separator) - path.begin();
    const std::string_view piece = path.substr(0, end);
    const bool is_last = end == path.size();
    path.remove_prefix(is_last ? end : end + 1);
    if (piece == ".") continue;
    if (piece == "..") {
      if (!dirs.empty()) dirs.pop_back();
      if (!typed.empty()) typed.pop_back();
      continue;
    }
    const bool may_wild = is_last && wildcards == Wildcards::kAllow;
    auto name = parse_component(piece, may_wild);
    if (!name) {
      const bool wild = piece.find_first_of("?*") != std::string_view::npos;
      return fail(is_last && wild ? Error::kFileNotFound : Error::kPathNotFound);
    }
    std::string long_form = name->spelled() == piece ? "" : std::string(piece);
    if (is_last) {
      last = name;
      last_typed = std::move(long_form);
    } else {
      dirs.push_back(*name);
      typed.push_back(std::move(long_form));
    }
  }

  auto dir = walk(dirs, typed);
  if (!dir) return fail(Error::kPathNotFound);
  loc.dir = *dir;
  loc.dos_dirs = std::move(dirs);
  loc.name = last;
  if (!last || last->has_wildcards()) return loc;
  loc.device = device_named(*last);
  if (loc.device != Device::kNone) return loc;
  auto entry = find_entry(loc.dir, *last, last_typed);
  if (!entry) return loc;
  loc.host_name = std::move(entry->host);
  loc.name = std::move(entry->dos);
  loc.target = loc.dir / *loc.host_name;
  if (is_link(loc.target)) {
    auto target = confined_target(loc.target);
    if (!target) return fail(Error::kAccessDenied);
    loc.target = *target;
  }
  return loc;
}

std::string DriveC::Location::dos_path() const {
  std::string out = "C:\\" + join_dirs(dos_dirs);
  if (device != Device::kNone) return "C:/" + device_display_name(device);
  if (name) {
    if (!dos_dirs.empty()) out += '\\';
    out += name->upper();
  }
  return out;
}

DriveC::HostPath DriveC::from_host(const fs::path& host) const {
  using Kind = HostPath::Kind;
  std::error_code ec;
  const fs::path absolute = fs::absolute(host, ec).lexically_normal();
  if (ec || !usable()) return {Kind::kNoFolder};
  // A folder is followed to the end; of anything else, the folder that holds it.
  const fs::path leaf = is_folder(absolute) ? fs::path() : absolute.filename();
  const fs::path folder = fs::canonical(leaf.empty() ? absolute : absolute.parent_path(), ec);
  if (ec || !is_folder(folder)) return {Kind::kNoFolder};
  if (!inside(folder)) return {Kind::kOutside};
  HostPath found;
  fs::path dir = root_;
  const auto add = [&](const std::string& name) { found.dos += (found.dos.empty() ? "" : "\\") + name; };
  const auto dos_name_in = [](const fs::path& dir, const std::string& host) -> std::optional<ShortName> {
    for (const Entry& e : entries_of(dir)) {
      if (e.host == host) return e.dos;
    }
    return std::nullopt;
  };
  for (const fs::path& component : folder.lexically_relative(root_)) {
    if (component == ".") continue;
    const auto name = dos_name_in(dir, component.string());
    if (!name) return {Kind::kHidden};
    add(name->upper());
    dir /= component;
  }
  if (leaf.empty()) return found;
  if (lexists(dir / leaf)) {
    const auto name = dos_name_in(dir, leaf.string());
    if (!name) return {Kind::kHidden};
    add(name->upper());
  } else {
    if (!parse_component(leaf.string(), false)) return {Kind::kNotDosName};
    add(leaf.string());
  }
  return found;
}

std::string DriveC::current_directory() const { return join_dirs(current_); }

Error DriveC::change_directory(std::string_view dos_path) {
  Location loc = locate(dos_path);
  if (loc.error != Error::kNone) return loc.error == Error::kInvalidDrive ? Error::kInvalidDrive : Error::kPathNotFound;
  std::vector<ShortName> dirs = loc.dos_dirs;
  if (loc.name) {
    if (loc.device != Device::kNone || !loc.exists() || !is_folder(loc.target)) return Error::kPathNotFound;
    dirs.push_back(*loc.name);
  }
  if (join_dirs(dirs).size() > kMaxDirectoryLength) return Error::kPathNotFound;
  current_ = std::move(dirs);
  return Error::kNone;
}

}  // namespace pc::dos
