#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace oblen {

// One client of the emulated mouse: a non-blocking socket with what it sent and has not been
// handled yet, and what it is sent and has not read yet. Both are bounded, so that a client
// that never reads, or sends a line without end, costs the emulator neither time nor memory
// and holds up no other client.
class SimConnection {
  public:
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    // Past this much unread output the client is dropped.
    static constexpr std::size_t kMaxPendingBytes = 1024 * 1024;
    // Past this much unread output nothing more is read from the client, so that one that
    // sends requests without reading the answers waits for itself only.
    static constexpr std::size_t kReadPauseBytes = 64 * 1024;

    explicit SimConnection(int fd);
    ~SimConnection();
    SimConnection(const SimConnection&) = delete;
    SimConnection& operator=(const SimConnection&) = delete;

    int fd() const { return m_fd; }

    // Reads what has arrived. False when the client closed, the read failed or a line grew
    // past kMaxLineBytes: the connection is then to be dropped.
    bool receive();
    // The next complete line, without its newline.
    std::optional<std::string> nextLine();

    // Queues line and a newline and sends what the socket takes at once.
    void send(std::string_view line);
    // Sends what the socket takes now; false when sending failed.
    bool flush();
    bool hasPendingOutput() const { return !m_out.empty(); }
    bool readPaused() const { return m_out.size() > kReadPauseBytes || m_closing; }
    // The client fell too far behind, or sending failed.
    bool broken() const { return m_broken; }

    // Answers to a control client: close once everything is sent.
    void closeWhenSent() { m_closing = true; }
    bool done() const { return m_closing && m_out.empty(); }

  private:
    int m_fd;
    std::string m_in;
    std::size_t m_begin = 0;   // where the next line starts in m_in
    std::size_t m_scanned = 0; // m_in holds no newline from m_begin up to here
    std::string m_out;
    bool m_broken = false;
    bool m_closing = false;
};

} // namespace oblen
