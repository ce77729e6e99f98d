#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace oblen::SimSocket {

// The emulated mouse listens on a Unix socket in the user's runtime folder. Each connection
// says first what it is ("hello device" or "hello control"); then lines go both ways:
//   device  -> mouse: "set ID HEX"  (answer "ok"), "get ID HEX" (answer "reply HEX"); both
//                     answer "error TEXT" when collection ID is not plugged in
//   mouse -> device:  "arrive ID PAGE", "remove ID PAGE", "input ID HEX"
//   control -> mouse: one command line (answer "ok [TEXT]" or "error TEXT"), then close.
std::optional<std::filesystem::path> path();

// A connected stream socket, close-on-exec; -1 when nobody listens.
int connectTo(const std::filesystem::path& socketPath);
bool sendLine(int fd, std::string_view line);

// Splits what a socket delivers into lines.
class LineReader {
  public:
    // Reads what is there; false at the end of the stream or on an error.
    bool fill(int fd);
    std::optional<std::string> nextLine();

  private:
    std::string m_buffer;
};

} // namespace oblen::SimSocket
