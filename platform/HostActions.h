#pragma once

#include "platform/HostServices.h"

#include <string>
#include <string_view>

namespace oblen {

// The host functions 17-38 that the mouse asks the PC to perform: key chords and keys,
// locking the session, the browser's home page and the mail program. Holds no state between
// two presses; an action blocks for its key delays (150 ms a chord, 100 ms a key).
class HostActions {
  public:
    explicit HostActions(HostServices& services) : m_services(services) {}

    // Performs the action of a function code; false for codes that have none.
    bool perform(int code);

    // The program of a mail command line: the text from index 1 up to the first double quote
    // at or after index 3, so the path between the quotes of "\"path\" args"; empty when the
    // command is not of that form.
    static std::string mailProgram(std::string_view command);

  private:
    void chord(uint8_t modifier, uint8_t key);
    void single(uint8_t key);
    void press(uint8_t key);
    void release(uint8_t key);

    HostServices& m_services;
};

} // namespace oblen
