#include "sim/SimServer.h"

#include "device/DeviceAccess.h"
#include "device/DeviceReport.h"
#include "device/WireFormat.h"
#include "device/sim/SimSocket.h"
#include "settings/FileIo.h"
#include "settings/FileLock.h"
#include "settings/Log.h"
#include "sim/PressedValue.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace oblen {
namespace {

constexpr int kSaveDelayMs = 200;
// How long no client is taken after the descriptors ran out.
constexpr std::chrono::milliseconds kAcceptPause{100};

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

// Whether [address, address + length) lies in the parameter memory; never overflows.
bool inMemory(long address, long length) {
    constexpr long kSize = static_cast<long>(MemoryMap::kSize);
    return address >= 0 && address < kSize && length >= 1 && length <= kSize - address;
}

} // namespace

SimServer::SimServer(Options options) : m_options(std::move(options)) {
    m_model.resetToFactory();
}

SimServer::~SimServer() {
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
    const bool bound =
        m_listenFd >= 0 &&
        ::bind(m_listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(m_listenFd, 16) == 0;
    ::umask(oldMask);
    if (!bound) {
        error = "cannot listen on " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!m_options.wireLog.empty()) {
        m_wireFd =
            ::open(m_options.wireLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (m_wireFd < 0) {
            error = "cannot open the wire log " + m_options.wireLog.string() + ": " +
                    std::strerror(errno);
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
    using Clock = std::chrono::steady_clock;
    while (!m_quit) {
        if (m_acceptPausedUntil && Clock::now() >= *m_acceptPausedUntil) {
            m_acceptPausedUntil.reset();
        }
        std::vector<pollfd> fds{{m_signalFd, POLLIN, 0},
                                {m_acceptPausedUntil ? -1 : m_listenFd, POLLIN, 0}};
        for (const auto& client : m_clients) {
            const SimConnection& c = client->connection;
            const short events = static_cast<short>((c.readPaused() ? 0 : POLLIN) |
                                                    (c.hasPendingOutput() ? POLLOUT : 0));
            fds.push_back({c.fd(), events, 0});
        }
        int timeoutMs = m_model.changes() != m_savedChanges ? kSaveDelayMs : -1;
        if (m_acceptPausedUntil) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(*m_acceptPausedUntil - Clock::now());
            timeoutMs = timeoutMs < 0 ? static_cast<int>(left.count())
                                      : std::min(timeoutMs, static_cast<int>(left.count()));
        }
        const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
        if (ready == 0) {
            if (m_model.changes() != m_savedChanges) {
                saveMemory(); // idle for a moment: keep what was written, as onboard memory does
            }
            continue;
        }
        if (fds[0].revents != 0) {
            break;
        }
        // The clients polled are the first fds.size() - 2 of the list; accepting comes after.
        std::vector<Client*> closed;
        for (std::size_t i = 2; i < fds.size(); ++i) {
            Client& client = *m_clients[i - 2];
            if (fds[i].revents != 0 && !serve(client)) {
                closed.push_back(&client);
            }
        }
        std::erase_if(m_clients, [&](const std::unique_ptr<Client>& c) {
            return std::find(closed.begin(), closed.end(), c.get()) != closed.end() ||
                   c->connection.broken();
        });
        if (fds[1].revents != 0) {
            accept();
        }
    }
    saveMemory();
}

void SimServer::accept() {
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd >= 0) {
        m_clients.push_back(std::make_unique<Client>(fd));
    } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // The waiting client stays in the queue and the socket stays readable: without a pause
        // this would spin until a descriptor is free.
        m_acceptPausedUntil = std::chrono::steady_clock::now() + kAcceptPause;
    }
}

bool SimServer::serve(Client& client) {
    SimConnection& connection = client.connection;
    if (!connection.flush()) {
        return false;
    }
    if (!connection.readPaused()) {
        if (!connection.receive()) {
            return false;
        }
        while (!connection.readPaused()) {
            const auto line = connection.nextLine();
            if (!line) {
                break;
            }
            if (!handleLine(client, *line)) {
                return false;
            }
        }
    }
    return !connection.broken() && !connection.done();
}

bool SimServer::handleLine(Client& client, const std::string& line) {
    SimConnection& connection = client.connection;
    switch (client.role) {
    case Client::Role::Unknown:
        if (line == "hello device") {
            client.role = Client::Role::Device;
            for (const auto& c : m_collections) {
                connection.send("arrive " + std::to_string(c.id) + " " + std::to_string(c.page));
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
        connection.send(handleControl(line));
        connection.closeWhenSent();
        break;
    }
    return true;
}

bool SimServer::collectionPresent(int id) const {
    return std::any_of(m_collections.begin(), m_collections.end(),
                       [&](const Collection& c) { return c.id == id; });
}

void SimServer::handleDevice(Client& client, const std::string& line) {
    std::istringstream words(line);
    std::string kind, hex;
    int id = 0;
    words >> kind >> id >> hex;
    if (kind != "set" && kind != "get") {
        return;
    }
    // A report to a collection that is not plugged in reaches nothing, as on a real bus.
    if (!collectionPresent(id)) {
        client.connection.send("error no collection " + std::to_string(id));
        return;
    }
    auto bytes = parseHexBytes(hex).value_or(std::vector<uint8_t>{});
    const bool toConfiguration =
        std::any_of(m_collections.begin(), m_collections.end(),
                    [&](const Collection& c) { return c.id == id && c.page == kVendorUsagePage; });
    logWire(kind, bytes);
    if (kind == "set") {
        if (toConfiguration) {
            m_model.handleWrite(bytes);
        }
        client.connection.send("ok");
    } else {
        if (toConfiguration) {
            m_model.handleRead(bytes);
        }
        client.connection.send("reply " + toHex(bytes));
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
        return value ? press(args[0], *value) : "error bad number " + args[1];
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
        if (!address || !length || !inMemory(*address, *length)) {
            return "error outside the memory";
        }
        const auto data =
            m_model.memory(static_cast<uint16_t>(*address), static_cast<std::size_t>(*length));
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
        if (!address || !bytes || !inMemory(*address, static_cast<long>(bytes->size()))) {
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

std::string SimServer::press(const std::string& what, long typed) {
    if (m_collections.empty()) {
        return "error the mouse is unplugged";
    }
    const PressedValue value = PressedValue::of(what, typed);
    if (!value.problem.empty()) {
        return "error " + value.problem;
    }
    std::vector<uint8_t> report;
    if (what == "profile") {
        report = m_model.pressProfile(value.reported);
    } else if (what == "dpi") {
        report = m_model.pressDpi(value.reported);
    } else if (what == "rate") {
        report = m_model.pressRate(value.reported);
    } else if (what == "lighting") {
        report = m_model.pressLighting(value.reported);
    } else {
        report = m_model.pressHost(value.reported);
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
        if (client->role == Client::Role::Device) {
            client->connection.send(line);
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
        logWarning(LogLayer::Sim, "memory image " + m_options.memoryFile.string() +
                                      " has the wrong size; starting from factory memory");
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
    if (!replaceFileAtomically(
            m_options.memoryFile,
            std::string_view(reinterpret_cast<const char*>(memory.data()), memory.size()))) {
        logWarning(LogLayer::Sim, "cannot save the memory image " + m_options.memoryFile.string());
    }
    m_savedChanges = m_model.changes();
}

} // namespace oblen
