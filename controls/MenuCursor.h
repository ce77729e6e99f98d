#pragma once

#include <vector>

namespace oblen {

class SkinButton;

// The current entry of a picture menu: the one the pointer or the arrow keys are on. It shows
// the look of an entry under the pointer, and a screen reader follows it.
class MenuCursor {
  public:
    // The entries belong to the menu, which keeps the list as long as the cursor.
    explicit MenuCursor(const std::vector<SkinButton*>& entries) : m_entries(entries) {}

    int current() const { return m_current; }
    // Makes an entry current (-1: none) and drops the look from the others.
    void set(int index);
    // Moves by delta entries, round the ends; from none, forwards starts at the first entry
    // and backwards at the last.
    void step(int delta);

  private:
    const std::vector<SkinButton*>& m_entries;
    int m_current = -1;
};

} // namespace oblen
