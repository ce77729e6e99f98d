#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct _XDisplay;

namespace oblen::test {

struct KeyEvent {
    bool press;
    int keycode;
    unsigned long timeMs;
};

// Records every key event an X server delivers, through its RECORD extension. Call
// XInitThreads() first: the recording connection is served on a thread of its own.
class XKeyRecorder {
  public:
    // XInitThreads(), without the X headers (which clash with gtest's) in the test.
    static void initThreads();

    explicit XKeyRecorder(const std::string& display);
    ~XKeyRecorder();
    // The server hands recorded events over in batches; all of them are in once it stops.
    std::vector<KeyEvent> stop();

  private:
    static void intercept(char* self, void* data);

    _XDisplay* m_control;
    _XDisplay* m_data;
    unsigned long m_context = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<KeyEvent> m_events;
};

} // namespace oblen::test
