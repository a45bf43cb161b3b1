#include "platform/devices/serial_host_links.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace pc {

namespace {

// Bytes kept for a host end that does not read; beyond this the oldest are dropped.
constexpr size_t kMostUnsent = 64 * 1024;

std::string system_error(const std::string& what) { return what + ": " + std::strerror(errno); }

// Output that waits for a descriptor that cannot take it now.
class Unsent {
 public:
  void add(uint8_t byte) {
    if (bytes_.size() >= kMostUnsent) bytes_.pop_front();
    bytes_.push_back(byte);
  }
  // Writes what the descriptor takes; false when it reports the peer gone.
  bool flush(int fd, bool socket) {
    while (!bytes_.empty()) {
      uint8_t chunk[512];
      const size_t n = std::min(bytes_.size(), sizeof chunk);
      std::copy(bytes_.begin(), bytes_.begin() + long(n), chunk);
      const ssize_t written = socket ? ::send(fd, chunk, n, MSG_NOSIGNAL | MSG_DONTWAIT) : ::write(fd, chunk, n);
      if (written < 0) {
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
      }
      bytes_.erase(bytes_.begin(), bytes_.begin() + written);
    }
    return true;
  }
  void clear() { bytes_.clear(); }

 private:
  std::deque<uint8_t> bytes_;
};

// A pseudo-terminal: the PC holds the master side; a peer opens the path of the other.
// Raw mode, so that the line discipline neither echoes nor changes bytes. The master
// reports a hang-up while no peer has the other side open.
class PtyLink final : public SerialLink {
 public:
  explicit PtyLink(const std::string& port_name) {
    fd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fd_ < 0 || ::grantpt(fd_) != 0 || ::unlockpt(fd_) != 0) fail(port_name);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
    const char* name = ::ptsname(fd_);
    if (!name) fail(port_name);
    path_ = name;
    // The modes belong to the other side's line discipline: set them there.
    const int other = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios modes{};
    const bool raw = other >= 0 && ::tcgetattr(other, &modes) == 0 && (::cfmakeraw(&modes), true) &&
                     ::tcsetattr(other, TCSANOW, &modes) == 0;
    if (other >= 0) ::close(other);
    if (!raw) fail(port_name);
  }
  ~PtyLink() override {
    if (fd_ >= 0) ::close(fd_);
  }

  size_t receive(uint8_t* bytes, size_t room) override {
    pollfd state{fd_, POLLIN, 0};
    ::poll(&state, 1, 0);
    const bool now_connected = !(state.revents & POLLHUP);
    if (connected_ && !now_connected) {
      // What the last peer left unread would reach the next one: drop it.
      ::tcflush(fd_, TCIOFLUSH);
      unsent_.clear();
    }
    connected_ = now_connected;
    if (!connected_) return 0;
    unsent_.flush(fd_, false);
    if (!(state.revents & POLLIN) || room == 0) return 0;
    const ssize_t n = ::read(fd_, bytes, room);
    return n > 0 ? size_t(n) : 0;
  }
  void send(uint8_t byte) override {
    if (!connected_) return;  // no carrier: the byte goes nowhere
    unsent_.add(byte);
    unsent_.flush(fd_, false);
  }
  bool connected() const override { return connected_; }
  std::string where() const override { return "the pseudo-terminal " + path_; }

 private:
  [[noreturn]] void fail(const std::string& port_name) {
    const std::string message = system_error(port_name + " pty: no pseudo-terminal");
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    throw SerialLinkError(message);
  }

  int fd_ = -1;
  std::string path_;
  bool connected_ = false;
  Unsent unsent_;
};

// What the PC sends goes to a file made afresh; nothing ever arrives, and the line
// always has its carrier.
class FileLink final : public SerialLink {
 public:
  FileLink(const std::filesystem::path& file, const std::string& port_name) : file_(file) {
    // Without waiting: a FIFO nobody reads is refused rather than holding up the start.
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) throw SerialLinkError(system_error(port_name + " file:" + file.string() + ": cannot be written"));
  }
  ~FileLink() override { ::close(fd_); }

  size_t receive(uint8_t*, size_t) override { return 0; }
  void send(uint8_t byte) override {
    if (!failed_) failed_ = ::write(fd_, &byte, 1) != 1;
  }
  bool connected() const override { return true; }
  std::string where() const override { return "the file " + file_.string(); }

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  bool failed_ = false;
};

// A socket listening on 127.0.0.1 only; one client at a time is the line's other end.
class TcpLink final : public SerialLink {
 public:
  TcpLink(uint16_t port, const std::string& port_name) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) fail(port_name, "no socket");
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      fail(port_name, "cannot listen on 127.0.0.1:" + std::to_string(port));
    if (::listen(listener_, 1) != 0) fail(port_name, "cannot listen");
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~TcpLink() override {
    if (client_ >= 0) ::close(client_);
    if (listener_ >= 0) ::close(listener_);
  }

  size_t receive(uint8_t* bytes, size_t room) override {
    if (client_ < 0) {
      client_ = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (client_ < 0) return 0;
    }
    if (!unsent_.flush(client_, true)) return drop_client();
    if (room == 0) return 0;
    const ssize_t n = ::recv(client_, bytes, room, MSG_DONTWAIT);
    if (n > 0) return size_t(n);
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return drop_client();
    return 0;
  }
  void send(uint8_t byte) override {
    if (client_ < 0) return;
    unsent_.add(byte);
    if (!unsent_.flush(client_, true)) drop_client();
  }
  bool connected() const override { return client_ >= 0; }
  std::string where() const override { return "127.0.0.1:" + std::to_string(port_) + " (TCP)"; }

 private:
  size_t drop_client() {
    ::close(client_);
    client_ = -1;
    unsent_.clear();
    return 0;
  }
  [[noreturn]] void fail(const std::string& port_name, const std::string& what) {
    const std::string message = system_error(port_name + " tcp: " + what);
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
    throw SerialLinkError(message);
  }

  int listener_ = -1;
  int client_ = -1;
  uint16_t port_ = 0;
  Unsent unsent_;
};

}  // namespace

std::unique_ptr<SerialLink> open_serial_link(const SerialHost& host, const std::string& port_name) {
  switch (host.kind) {
    case SerialHost::Kind::kPty:
      return std::make_unique<PtyLink>(port_name);
    case SerialHost::Kind::kFile:
      return std::make_unique<FileLink>(host.file, port_name);
    case SerialHost::Kind::kTcp:
      return std::make_unique<TcpLink>(host.tcp_port, port_name);
  }
  throw SerialLinkError(port_name + ": unknown kind of host end");
}

}  // namespace pc
