#include "sim/SimConnection.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace oblen {

SimConnection::SimConnection(int fd) : m_fd(fd) {}

SimConnection::~SimConnection() {
    ::close(m_fd);
}

bool SimConnection::receive() {
    char chunk[8192];
    const ssize_t got = ::read(m_fd, chunk, sizeof chunk);
    if (got < 0) {
        return errno == EAGAIN || errno == EINTR;
    }
    if (got == 0) {
        return false;
    }
    // The lines handled since the last read go in one step, not one by one.
    m_in.erase(0, m_begin);
    m_scanned -= m_begin;
    m_begin = 0;
    m_in.append(chunk, static_cast<std::size_t>(got));
    // A newline is looked for only in what arrived since the last look, so a long line costs
    // linear time; and it may not grow past the limit.
    return m_in.find('\n', m_scanned) != std::string::npos || m_in.size() <= kMaxLineBytes;
}

std::optional<std::string> SimConnection::nextLine() {
    const std::size_t end = m_in.find('\n', m_scanned);
    if (end == std::string::npos) {
        m_scanned = m_in.size();
        return std::nullopt;
    }
    std::string line = m_in.substr(m_begin, end - m_begin);
    m_begin = m_scanned = end + 1;
    return line;
}

void SimConnection::send(std::string_view line) {
    m_out.append(line);
    m_out += '\n';
    if (m_out.size() > kMaxPendingBytes) {
        m_broken = true;
        return;
    }
    flush();
}

bool SimConnection::flush() {
    while (!m_out.empty() && !m_broken) {
        const ssize_t sent = ::send(m_fd, m_out.data(), m_out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            m_broken = errno != EAGAIN;
            break;
        }
        m_out.erase(0, static_cast<std::size_t>(sent));
    }
    return !m_broken;
}

} // namespace oblen
