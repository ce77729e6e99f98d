#pragma once

#include "sim/MouseModel.h"
#include "sim/SimConnection.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oblen {

// The running emulated mouse: the model, its two collections, the clients on the socket,
// the memory image and the wire log. Single-threaded around poll(), with every client's
// socket non-blocking, so that no client can keep the others waiting.
class SimServer {
  public:
    struct Options {
        std::filesystem::path socketPath;
        std::filesystem::path memoryFile; // empty: the memory is not kept
        std::filesystem::path wireLog;    // empty: no log
    };

    explicit SimServer(Options options);
    ~SimServer();

    // Binds the socket; false with a reason when that fails or an emulator runs already.
    bool listen(std::string& error);
    // Serves until "quit", SIGINT or SIGTERM; saves the memory before returning.
    void run();

  private:
    struct Client {
        SimConnection connection;
        enum class Role { Unknown, Device, Control } role = Role::Unknown;

        explicit Client(int fd) : connection(fd) {}
    };
    struct Collection {
        int id;
        int page;
    };

    void accept();
    bool serve(Client& client);                               // false: close it
    bool handleLine(Client& client, const std::string& line); // false: close it
    void handleDevice(Client& client, const std::string& line);
    bool collectionPresent(int id) const;
    std::string handleControl(const std::string& line);
    // typed: the number as the user gave it (see PressedValue).
    std::string press(const std::string& what, long typed);
    void plug();
    void unplug();
    void broadcast(const std::string& line);
    void sendInput(const std::vector<uint8_t>& report);
    void logWire(const std::string& kind, std::span<const uint8_t> bytes);
    void loadMemory();
    void saveMemory();

    Options m_options;
    MouseModel m_model;
    int m_listenFd = -1;
    int m_signalFd = -1;
    int m_wireFd = -1;
    std::vector<std::unique_ptr<Client>> m_clients;
    // Out of descriptors: no new client is taken until then.
    std::optional<std::chrono::steady_clock::time_point> m_acceptPausedUntil;
    std::vector<Collection> m_collections;
    int m_nextId = 1;
    uint64_t m_savedChanges = 0;
    bool m_quit = false;
};

} // namespace oblen
