// Runs a command as a user's shell would, for tests of whole executables: standard input
// from /dev/null, standard output and error caught in files of a folder.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace testing_support {

struct ProcessOutcome {
  int status = -1;  // the exit status; -1 when the command could not start or was killed
  std::string stdout_text;
  std::string stderr_text;
};

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The environment with `settings` ("NAME=value") in place of the variables they name.
inline std::vector<std::string> environment_with(const std::vector<std::string>& settings) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    const std::string_view entry(*variable);
    const bool replaced = std::any_of(settings.begin(), settings.end(), [&](const std::string& setting) {
      return entry.substr(0, entry.find('=') + 1) == setting.substr(0, setting.find('=') + 1);
    });
    if (!replaced) variables.emplace_back(entry);
  }
  variables.insert(variables.end(), settings.begin(), settings.end());
  return variables;
}

inline ProcessOutcome run_process(std::vector<std::string> args, const std::filesystem::path& folder,
                                  const std::vector<std::string>& settings = {}) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = environment_with(settings);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const std::filesystem::path out = folder / "stdout.txt";
  const std::filesystem::path err = folder / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ProcessOutcome outcome;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  outcome.stdout_text = read_file(out);
  outcome.stderr_text = read_file(err);
  return outcome;
}

}  // namespace testing_support
