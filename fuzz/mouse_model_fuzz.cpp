// Arbitrary reports handed to the mouse model, as a host (or a broken agent) might send them:
// the model must stay inside its memory and its replies inside the buffers.
#include "sim/MouseModel.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace oblen;
    static MouseModel model;
    // The input is a series of reports: a length byte, then that many bytes.
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t length = std::min<std::size_t>(data[pos], size - pos - 1);
        const std::span<const uint8_t> report(data + pos + 1, length);
        pos += 1 + length;
        model.handleWrite(report);
        std::vector<uint8_t> reply(length);
        if (!reply.empty()) {
            reply[0] = report[0];
        }
        model.handleRead(reply);
    }
    if (size > 0) {
        (void)model.pressLighting(data[0] - 64);
        (void)model.pressDpi(data[0]);
    }
    return 0;
}
