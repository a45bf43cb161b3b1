/*
 * Drives the three kinds of host link over pseudo-terminals, sockets and files, playing both the
 * PC and its peer. The links have no thread of their own: state moves only inside receive() and
 * send(), so a test calls receive() after the far end changes and before it looks at connected().
 * Two tests take two peers in turn, to show that nothing left from the first reaches the second.
 */
#include "platform/devices/serial_host_links.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "platform/dos/testing/temp_folder.h"

namespace pc {
namespace {

// What the link hands on, after giving the host a moment to deliver.
std::string received(SerialLink& link) {
  std::string text;
  // Up to 50 tries 2 ms apart, about 100 ms. An empty try ends the loop only once text has come,
  // so a caller that expects "" waits the full time.
  for (int i = 0; i < 50; ++i) {
    uint8_t bytes[64];
    const size_t n = link.receive(bytes, sizeof bytes);
    text.append(reinterpret_cast<const char*>(bytes), n);
    if (n == 0 && !text.empty()) break;
    ::usleep(2000);
  }
  return text;
}

// What `fd` holds to read within a short while.
std::string read_some(int fd) {
  pollfd ready{fd, POLLIN, 0};
  if (::poll(&ready, 1, 500) <= 0) return "";
  char bytes[64];
  const ssize_t n = ::read(fd, bytes, sizeof bytes);
  return n > 0 ? std::string(bytes, size_t(n)) : "";
}

TEST(SerialHostLinks, PseudoTerminalHasACarrierWhileAPeerHoldsItOpen) {
  const std::unique_ptr<SerialLink> link = open_serial_link({SerialHost::Kind::kPty}, "COM1");
  std::smatch path;
  const std::string where = link->where();
  ASSERT_TRUE(std::regex_search(where, path, std::regex("/dev/pts/\\d+")));
  // With no room the call reads nothing and touches no buffer, but it still polls for a hang-up,
  // on which connected() rests.
  link->receive(nullptr, 0);
  EXPECT_FALSE(link->connected());
  link->send('!');  // nobody there: lost, not kept for the first peer
  for (int round = 0; round < 2; ++round) {
    const int peer = ::open(path.str().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(peer, 0);
    link->receive(nullptr, 0);
    EXPECT_TRUE(link->connected()) << round;
    ASSERT_EQ(::write(peer, "hi\r", 3), 3);
    EXPECT_EQ(received(*link), "hi\r") << round;  // raw: no echo, no CR-to-LF
    link->send('o');
    link->send('k');
    EXPECT_EQ(read_some(peer), "ok") << round;
    EXPECT_EQ(received(*link), "") << round;  // not echoed back
    ::close(peer);
    link->receive(nullptr, 0);
    EXPECT_FALSE(link->connected()) << round;
    // Were this byte kept, the second peer would read "?ok" instead of "ok".
    link->send('?');
  }
}

TEST(SerialHostLinks, TcpTakesOneClientAtATimeOnTheLoopbackAddress) {
  // Port 0 lets the system choose a free port, which where() then reports.
  const std::unique_ptr<SerialLink> link = open_serial_link({SerialHost::Kind::kTcp, {}, 0}, "COM2");
  std::smatch port;
  const std::string where = link->where();
  ASSERT_TRUE(std::regex_search(where, port, std::regex("^127\\.0\\.0\\.1:(\\d+) \\(TCP\\)$")));
  link->receive(nullptr, 0);
  EXPECT_FALSE(link->connected());
  for (int round = 0; round < 2; ++round) {
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(std::stoi(port[1])));
    // The system completes the connection in the listen queue; the link accepts it in the first
    // receive() below.
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::send(client, "ping", 4, 0), 4);
    EXPECT_EQ(received(*link), "ping") << round;
    EXPECT_TRUE(link->connected()) << round;
    link->send('p');
    EXPECT_EQ(read_some(client), "p") << round;
    ::close(client);
    // The link learns of the close when a receive() reads the end of the stream, so this must come
    // before the check of connected().
    EXPECT_EQ(received(*link), "") << round;
    EXPECT_FALSE(link->connected()) << round;
    link->send('x');  // to nobody: no signal, no error
  }
  // The port in use cannot be had twice.
  EXPECT_THROW(open_serial_link({SerialHost::Kind::kTcp, {}, uint16_t(std::stoi(port[1]))}, "COM3"), SerialLinkError);
}

TEST(SerialHostLinks, FileTakesWhatIsSentAndNeverSendsAnything) {
  dos::TempFolder folder;
  {
    const std::unique_ptr<SerialLink> link = open_serial_link({SerialHost::Kind::kFile, folder / "out.txt"}, "COM4");
    EXPECT_TRUE(link->connected());
    for (const char c : std::string("AT\r\n")) link->send(uint8_t(c));
    EXPECT_EQ(received(*link), "");
  }
  EXPECT_EQ(folder.read("out.txt"), "AT\r\n");
  // Opening creates a missing file but not a missing folder.
  EXPECT_THROW(open_serial_link({SerialHost::Kind::kFile, folder / "no" / "such.txt"}, "COM4"), SerialLinkError);
}

}  // namespace
}  // namespace pc
