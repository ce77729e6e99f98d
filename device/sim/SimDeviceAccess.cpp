#include "device/sim/SimDeviceAccess.h"

#include "device/WireFormat.h"
#include "device/sim/SimSocket.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace oblen {
namespace {

constexpr std::chrono::seconds kAnswerTimeout{3};
constexpr int kReconnectMs = 250;

} // namespace

SimDeviceAccess::SimDeviceAccess(std::optional<std::filesystem::path> socketPath)
    : m_socketPath(socketPath ? *socketPath : SimSocket::path().value_or("")) {
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_wake[0] = m_wake[1] = -1;
    }
}

SimDeviceAccess::~SimDeviceAccess() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    if (m_wake[1] >= 0) {
        const char byte = 1;
        (void)::write(m_wake[1], &byte, 1);
    }
    if (m_reader.joinable()) {
        m_reader.join();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    for (const int fd : m_wake) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void SimDeviceAccess::configure(const DeviceConfig&) {
    // The emulator is the one mouse there is; vendor and product need no choosing.
}

void SimDeviceAccess::setInputCallback(InputCallback callback) {
    m_input = std::move(callback);
}

bool SimDeviceAccess::start(NotifyCallback notify) {
    if (m_socketPath.empty() || m_wake[0] < 0 || m_reader.joinable()) {
        return false;
    }
    m_notify = std::move(notify);
    m_reader = std::thread([this] { readerLoop(); });
    return true;
}

bool SimDeviceAccess::connectOnce() {
    const int fd = SimSocket::connectTo(m_socketPath);
    if (fd < 0) {
        return false;
    }
    if (!SimSocket::sendLine(fd, "hello device")) {
        ::close(fd);
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_fd = fd;
    return true;
}

void SimDeviceAccess::readerLoop() {
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) {
                return;
            }
        }
        if (!connectOnce()) {
            // Waiting for the emulator to start: the only wake-up while there is none.
            pollfd wake{m_wake[0], POLLIN, 0};
            ::poll(&wake, 1, kReconnectMs);
            continue;
        }
        SimSocket::LineReader reader;
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0) {
                continue;
            }
            if (fds[1].revents != 0) {
                return;
            }
            if (!reader.fill(m_fd)) {
                break;
            }
            while (const auto line = reader.nextLine()) {
                handleLine(*line);
            }
        }
        dropConnection();
    }
}

void SimDeviceAccess::dropConnection() {
    std::vector<DeviceState> gone;
    {
        std::lock_guard lock(m_mutex);
        ::close(m_fd);
        m_fd = -1;
        gone.swap(m_present);
        m_answered.notify_all();
    }
    // The emulator went away with the mouse plugged in: to the agent it is unplugged.
    for (auto state : gone) {
        state.state = 0;
        if (m_notify) {
            m_notify(state);
        }
    }
}

void SimDeviceAccess::handleLine(const std::string& line) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "ok" || kind == "reply" || kind == "error") {
        std::lock_guard lock(m_mutex);
        m_answer = line;
        m_answered.notify_all();
        return;
    }
    int id = 0;
    words >> id;
    if (kind == "arrive" || kind == "remove") {
        int page = 0;
        words >> page;
        const DeviceState state{kind == "arrive" ? 1 : 0, id, 0, page};
        {
            std::lock_guard lock(m_mutex);
            if (state.state == 1) {
                m_present.push_back(state);
            } else {
                std::erase_if(m_present, [&](const DeviceState& s) { return s.deviceId == id; });
            }
        }
        if (m_notify) {
            m_notify(state);
        }
    } else if (kind == "input") {
        std::string hex;
        words >> hex;
        const auto bytes = parseHexBytes(hex);
        if (bytes && m_input) {
            m_input(static_cast<uint16_t>(id), *bytes);
        }
    }
}

std::optional<std::string> SimDeviceAccess::request(const std::string& line) {
    std::lock_guard requestLock(m_requestMutex);
    std::unique_lock lock(m_mutex);
    if (m_fd < 0) {
        return std::nullopt;
    }
    m_answer.reset();
    if (!SimSocket::sendLine(m_fd, line)) {
        return std::nullopt;
    }
    const bool answered = m_answered.wait_for(lock, kAnswerTimeout,
                                              [this] { return m_answer.has_value() || m_fd < 0; });
    if (!answered || !m_answer) {
        return std::nullopt;
    }
    return std::exchange(m_answer, std::nullopt);
}

bool SimDeviceAccess::writeReport(uint16_t deviceId, std::span<const uint8_t> report) {
    return request("set " + std::to_string(deviceId) + " " + toHex(report)) == "ok";
}

bool SimDeviceAccess::readReport(uint16_t deviceId, std::span<uint8_t> buffer) {
    const auto answer = request("get " + std::to_string(deviceId) + " " + toHex(buffer));
    if (!answer || !answer->starts_with("reply ")) {
        return false;
    }
    const auto bytes = parseHexBytes(std::string_view(*answer).substr(6));
    if (!bytes || bytes->size() != buffer.size()) {
        return false;
    }
    std::copy(bytes->begin(), bytes->end(), buffer.begin());
    return true;
}

} // namespace oblen
