#include "SimServer.h"

#include "DeviceAccess.h"
#include "DeviceReport.h"
#include "FileIo.h"
#include "FileLock.h"
#include "Log.h"
#include "SimSocket.h"
#include "WireFormat.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace oblen {
namespace {

constexpr int kSaveDelayMs = 200;

std::optional<long> parseNumber(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

} // namespace

SimServer::SimServer(Options options) : m_options(std::move(options)) {
    m_model.resetToFactory();
}

SimServer::~SimServer() {
    for (const auto& client : m_clients) {
        ::close(client.fd);
    }
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        ::unlink(m_options.socketPath.c_str());
    }
    for (const int fd : {m_signalFd, m_wireFd}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

bool SimServer::listen(std::string& error) {
    const int existing = SimSocket::connectTo(m_options.socketPath);
    if (existing >= 0) {
        ::close(existing);
        error = "an emulated mouse is running already (" + m_options.socketPath.string() + ")";
        return false;
    }
    ::unlink(m_options.socketPath.c_str()); // left by an emulator that died
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = m_options.socketPath.string();
    if (path.size() >= sizeof address.sun_path) {
        error = "socket path too long: " + path;
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    m_listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const mode_t oldMask = ::umask(0077); // the socket is for this user only
    const bool bound = m_listenFd >= 0 &&
                       ::bind(m_listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                       ::listen(m_listenFd, 16) == 0;
    ::umask(oldMask);
    if (!bound) {
        error = "cannot listen on " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!m_options.wireLog.empty()) {
        m_wireFd = ::open(m_options.wireLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (m_wireFd < 0) {
            error = "cannot open the wire log " + m_options.wireLog.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    m_signalFd = ::signalfd(-1, &signals, SFD_CLOEXEC);
    loadMemory();
    plug();
    return true;
}

void SimServer::run() {
    while (!m_quit) {
        std::vector<pollfd> fds{{m_listenFd, POLLIN, 0}, {m_signalFd, POLLIN, 0}};
        for (const auto& client : m_clients) {
            fds.push_back({client.fd, POLLIN, 0});
        }
        const bool dirty = m_model.changes() != m_savedChanges;
        const int ready = ::poll(fds.data(), fds.size(), dirty ? kSaveDelayMs : -1);
        if (ready == 0) {
            saveMemory(); // idle for a moment: keep what was written, as onboard memory does
            continue;
        }
        if (fds[1].revents != 0) {
            break;
        }
        std::vector<int> closed;
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            auto client = std::find_if(m_clients.begin(), m_clients.end(),
                                       [&](const Client& c) { return c.fd == fds[i].fd; });
            if (client != m_clients.end() && !serve(*client)) {
                closed.push_back(client->fd);
            }
        }
        for (const int fd : closed) {
            ::close(fd);
            std::erase_if(m_clients, [&](const Client& c) { return c.fd == fd; });
        }
        if (fds[0].revents != 0) {
            accept();
        }
    }
    saveMemory();
}

void SimServer::accept() {
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
        m_clients.push_back(Client{fd, Client::Role::Unknown, {}});
    }
}

bool SimServer::serve(Client& client) {
    char chunk[8192];
    const ssize_t got = ::read(client.fd, chunk, sizeof chunk);
    if (got <= 0) {
        return false;
    }
    client.buffer.append(chunk, static_cast<std::size_t>(got));
    std::size_t end;
    while ((end = client.buffer.find('\n')) != std::string::npos) {
        const std::string line = client.buffer.substr(0, end);
        client.buffer.erase(0, end + 1);
        switch (client.role) {
        case Client::Role::Unknown:
            if (line == "hello device") {
                client.role = Client::Role::Device;
                for (const auto& c : m_collections) {
                    SimSocket::sendLine(client.fd, "arrive " + std::to_string(c.id) + " " + std::to_string(c.page));
                }
            } else if (line == "hello control") {
                client.role = Client::Role::Control;
            } else {
                return false;
            }
            break;
        case Client::Role::Device:
            handleDevice(client, line);
            break;
        case Client::Role::Control:
            SimSocket::sendLine(client.fd, handleControl(line));
            return false;
        }
    }
    return true;
}

void SimServer::handleDevice(Client& client, const std::string& line) {
    std::istringstream words(line);
    std::string kind, hex;
    int id = 0;
    words >> kind >> id >> hex;
    auto bytes = parseHexBytes(hex).value_or(std::vector<uint8_t>{});
    const bool toConfiguration = std::any_of(m_collections.begin(), m_collections.end(), [&](const Collection& c) {
        return c.id == id && c.page == kVendorUsagePage;
    });
    if (kind == "set") {
        logWire("set", bytes);
        if (toConfiguration) {
            m_model.handleWrite(bytes);
        }
        SimSocket::sendLine(client.fd, "ok");
    } else if (kind == "get") {
        logWire("get", bytes);
        if (toConfiguration) {
            m_model.handleRead(bytes);
        }
        SimSocket::sendLine(client.fd, "reply " + toHex(bytes));
    }
}

std::string SimServer::handleControl(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::vector<std::string> args;
    for (std::string word; words >> word;) {
        args.push_back(word);
    }
    if (command == "plug") {
        plug();
    } else if (command == "unplug") {
        unplug();
    } else if (command == "press" && args.size() == 2) {
        const auto value = parseNumber(args[1]);
        return value ? press(args[0], static_cast<int>(*value)) : "error bad number " + args[1];
    } else if (command == "input" && !args.empty()) {
        std::string hex;
        for (const auto& a : args) {
            hex += a;
        }
        const auto bytes = parseHexBytes(hex);
        if (!bytes || bytes->empty()) {
            return "error bad bytes";
        }
        sendInput(*bytes);
    } else if (command == "peek" && args.size() == 2) {
        const auto address = parseNumber(args[0]);
        const auto length = parseNumber(args[1]);
        if (!address || !length || *address < 0 || *length < 1 ||
            *address + *length > static_cast<long>(MemoryMap::kSize)) {
            return "error outside the memory";
        }
        const auto data = m_model.memory(static_cast<uint16_t>(*address), static_cast<std::size_t>(*length));
        std::string text;
        for (const uint8_t b : data) {
            text.append(text.empty() ? "" : " ").append(toHex(std::span(&b, 1)));
        }
        return "ok " + text;
    } else if (command == "poke" && args.size() >= 2) {
        const auto address = parseNumber(args[0]);
        std::string hex;
        for (std::size_t i = 1; i < args.size(); ++i) {
            hex += args[i];
        }
        const auto bytes = parseHexBytes(hex);
        if (!address || !bytes || *address < 0 || *address + static_cast<long>(bytes->size()) > static_cast<long>(MemoryMap::kSize)) {
            return "error outside the memory or bad bytes";
        }
        const auto target = m_model.memory(static_cast<uint16_t>(*address), bytes->size());
        std::copy(bytes->begin(), bytes->end(), target.begin());
    } else if (command == "reset") {
        m_model.resetToFactory();
    } else if (command == "quit") {
        m_quit = true;
    } else {
        return "error unknown command " + command;
    }
    saveMemory();
    return "ok";
}

std::string SimServer::press(const std::string& what, int value) {
    if (m_collections.empty()) {
        return "error the mouse is unplugged";
    }
    const auto inRange = [&](int low, int high) { return value >= low && value <= high; };
    std::vector<uint8_t> report;
    if (what == "profile" && inRange(0, 4)) {
        report = m_model.pressProfile(value);
    } else if (what == "dpi" && inRange(0, 4)) {
        report = m_model.pressDpi(value);
    } else if (what == "rate" && inRange(0, 255)) {
        report = m_model.pressRate(value);
    } else if (what == "lighting" && inRange(0, 7)) {
        report = m_model.pressLighting(value);
    } else if (what == "host" && inRange(0, 255)) {
        report = m_model.pressHost(value);
    } else {
        return "error bad press " + what + " " + std::to_string(value);
    }
    sendInput(report);
    return "ok";
}

void SimServer::plug() {
    if (!m_collections.empty()) {
        return;
    }
    m_collections = {{m_nextId, kVendorUsagePage}, {m_nextId + 1, kConsumerUsagePage}};
    m_nextId += 2;
    for (const auto& c : m_collections) {
        broadcast("arrive " + std::to_string(c.id) + " " + std::to_string(c.page));
    }
}

void SimServer::unplug() {
    for (const auto& c : m_collections) {
        broadcast("remove " + std::to_string(c.id) + " " + std::to_string(c.page));
    }
    m_collections.clear();
    saveMemory();
}

void SimServer::broadcast(const std::string& line) {
    for (const auto& client : m_clients) {
        if (client.role == Client::Role::Device) {
            SimSocket::sendLine(client.fd, line);
        }
    }
}

void SimServer::sendInput(const std::vector<uint8_t>& report) {
    if (!m_collections.empty()) {
        broadcast("input " + std::to_string(m_collections.front().id) + " " + toHex(report));
    }
}

void SimServer::logWire(const std::string& kind, std::span<const uint8_t> bytes) {
    if (m_wireFd < 0) {
        return;
    }
    const std::string line = wireLogLine(kind, bytes) + "\n";
    (void)::write(m_wireFd, line.data(), line.size());
}

void SimServer::loadMemory() {
    if (m_options.memoryFile.empty()) {
        return;
    }
    const auto bytes = readFileBytes(m_options.memoryFile);
    if (bytes && bytes->size() == MemoryMap::kSize) {
        MouseModel::Memory memory{};
        std::copy(bytes->begin(), bytes->end(), memory.begin());
        m_model.setMemory(memory);
    } else if (bytes) {
        logWarning("memory image " + m_options.memoryFile.string() + " has the wrong size; starting from factory memory");
    }
    m_savedChanges = m_model.changes();
}

void SimServer::saveMemory() {
    if (m_options.memoryFile.empty()) {
        m_savedChanges = m_model.changes();
        return;
    }
    const auto& memory = m_model.memory();
    FileLock lock(m_options.memoryFile);
    if (!replaceFileAtomically(m_options.memoryFile, std::string_view(reinterpret_cast<const char*>(memory.data()), memory.size()))) {
        logWarning("cannot save the memory image " + m_options.memoryFile.string());
    }
    m_savedChanges = m_model.changes();
}

} // namespace oblen
