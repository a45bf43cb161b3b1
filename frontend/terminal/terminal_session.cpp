#include "frontend/terminal/terminal_session.h"

#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#include "frontend/codepage437.h"
#include "frontend/terminal/terminal_mouse.h"

namespace frontend {

namespace {

// What the signal handlers need, set up before they are installed. Everything they
// call is async-signal-safe.
struct SavedTerminal {
  int in = STDIN_FILENO;
  int out = STDOUT_FILENO;
  termios original{};
  termios raw{};
  std::string enter, leave;
  std::atomic<bool> open{false};     // a session exists
  std::atomic<bool> entered{false};  // the terminal is in the session's modes
  std::atomic<bool> redraw{false};
};
SavedTerminal saved;

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kOtherSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
struct sigaction previous_actions[NSIG];
std::terminate_handler previous_terminate = nullptr;

void write_all(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;  // the terminal is gone
    }
    bytes += written;
    size -= size_t(written);
  }
}

void leave_terminal() {
  if (!saved.entered.exchange(false)) return;
  write_all(saved.out, saved.leave.data(), saved.leave.size());
  // Keys typed for the PC are not for the shell.
  tcflush(saved.in, TCIFLUSH);
  tcsetattr(saved.in, TCSANOW, &saved.original);
}

void enter_terminal() {
  if (saved.entered.exchange(true)) return;
  tcsetattr(saved.in, TCSANOW, &saved.raw);
  write_all(saved.out, saved.enter.data(), saved.enter.size());
}

void on_fatal_signal(int signal_number) {
  const int saved_errno = errno;
  leave_terminal();
  // SA_RESETHAND put the default action back: it happens once this handler returns.
  raise(signal_number);
  errno = saved_errno;
}

void install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

void on_stop(int) {
  const int saved_errno = errno;
  leave_terminal();
  install(SIGTSTP, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stopped here until SIGCONT
  install(SIGTSTP, on_stop, 0);
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  if (saved.open) {
    // After a SIGSTOP the shell may have changed the modes while we were still in them.
    if (saved.entered) tcsetattr(saved.in, TCSANOW, &saved.raw);
    enter_terminal();
    saved.redraw = true;
  }
  errno = saved_errno;
}

void on_resize(int) { saved.redraw = true; }

void on_terminate() {
  leave_terminal();
  if (previous_terminate) previous_terminate();
  std::abort();
}

}  // namespace

// Writes frames on a thread of its own, one at a time: while it writes one, the caller
// holds the next back.
class TerminalWriter {
 public:
  explicit TerminalWriter(int fd) : fd_(fd) {
    // Signals go to the main thread, whose waits they should interrupt.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    thread_ = std::thread([this] { run(); });
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
  }
  ~TerminalWriter() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  bool busy() const {
    std::lock_guard lock(mutex_);
    return busy_;
  }
  void write(std::string bytes) {
    {
      std::lock_guard lock(mutex_);
      if (busy_) return;
      pending_ = std::move(bytes);
      busy_ = true;
    }
    wake_.notify_one();
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return busy_ || stopping_; });
      if (!busy_) return;
      const std::string bytes = std::move(pending_);
      lock.unlock();
      write_all(fd_, bytes.data(), bytes.size());
      lock.lock();
      busy_ = false;
    }
  }

  int fd_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

std::unique_ptr<TerminalSession> TerminalSession::open(std::string& error) {
  if (!isatty(STDOUT_FILENO)) {
    error = "standard output is not a terminal; run with --headless to run without one";
    return nullptr;
  }
  if (!isatty(STDIN_FILENO)) {
    error = "standard input is not a terminal; run with --headless to run without one";
    return nullptr;
  }
  // A process of a background group would be stopped at its first change to the
  // terminal's settings, and stay stopped: better to say so at once.
  if (const pid_t foreground = tcgetpgrp(STDIN_FILENO); foreground != -1 && foreground != getpgrp()) {
    error = "started in the background of its terminal; run it in the foreground, or with --headless";
    return nullptr;
  }
  if (saved.open) {
    error = "the terminal is in use by another session";
    return nullptr;
  }
  std::optional<TerminalStrings> strings = read_terminfo(STDOUT_FILENO, error);
  if (!strings) return nullptr;
  if (tcgetattr(STDIN_FILENO, &saved.original) != 0) {
    error = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<TerminalSession>(new TerminalSession(std::move(*strings)));
}

TerminalSession::TerminalSession(TerminalStrings strings) : strings_(std::move(strings)), utf8_(locale_is_utf8()) {
  // Raw input: every key as it comes, no signals from Ctrl-C or Ctrl-\, no flow control
  // (Ctrl-S and Ctrl-Q are keys too). Output processing stays as it was.
  saved.raw = saved.original;
  saved.raw.c_iflag &= tcflag_t(~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | IXOFF));
  saved.raw.c_cflag |= CS8;
  saved.raw.c_lflag &= tcflag_t(~(ECHO | ICANON | IEXTEN | ISIG));
  saved.raw.c_cc[VMIN] = 1;
  saved.raw.c_cc[VTIME] = 0;
  const TerminalStrings& s = strings_;
  saved.enter = s.enter_screen + s.autowrap_off;
  saved.leave = TerminalMouse::kReportsOff + (s.cursor_style.empty() ? "" : s.reset_cursor_style) + s.reset_attributes +
                s.show_cursor +
                // Without an alternate screen the PC's screen would stay behind.
                (s.leave_screen.empty() ? s.clear : "") + s.autowrap_on + s.leave_screen;

  for (const int signal_number : kFatalSignals) sigaction(signal_number, nullptr, &previous_actions[signal_number]);
  for (const int signal_number : kOtherSignals) sigaction(signal_number, nullptr, &previous_actions[signal_number]);
  saved.open = true;
  for (const int signal_number : kFatalSignals) install(signal_number, on_fatal_signal, SA_RESETHAND);
  install(SIGWINCH, on_resize, 0);
  install(SIGTSTP, on_stop, 0);
  install(SIGCONT, on_continue, 0);
  previous_terminate = std::set_terminate(on_terminate);
  static const bool at_exit = [] { return std::atexit(leave_terminal) == 0; }();
  (void)at_exit;

  enter_terminal();
  read_size();
  writer_ = std::make_unique<TerminalWriter>(saved.out);
}

TerminalSession::~TerminalSession() {
  writer_.reset();
  saved.open = false;
  leave_terminal();
  for (const int signal_number : kFatalSignals) sigaction(signal_number, &previous_actions[signal_number], nullptr);
  for (const int signal_number : kOtherSignals) sigaction(signal_number, &previous_actions[signal_number], nullptr);
  std::set_terminate(previous_terminate);
}

int TerminalSession::input_fd() const { return saved.in; }

void TerminalSession::read_size() {
  winsize size{};
  if (ioctl(saved.out, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns_ = size.ws_col;
    rows_ = size.ws_row;
  }
}

bool TerminalSession::take_redraw_request() {
  if (!saved.redraw.exchange(false)) return false;
  read_size();
  return true;
}

bool TerminalSession::writing() const { return writer_->busy(); }

void TerminalSession::write(std::string bytes) { writer_->write(std::move(bytes)); }

}  // namespace frontend
