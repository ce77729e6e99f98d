#pragma once

#include <filesystem>

namespace oblen {

// The agent's own mark that it began writing the files into the mouse and has not finished:
// a file in the data folder, made before the first report and removed once the mouse holds
// everything. A mark found when the mouse connects means the mouse is half
// written, and the files, not the mouse, hold what the user chose.
class UnfinishedWrite {
  public:
    explicit UnfinishedWrite(const std::filesystem::path& dataFolder);

    bool marked() const;
    // False when the mark could not be made (the write then goes ahead unmarked).
    bool mark();
    void clear();

  private:
    std::filesystem::path m_path;
};

} // namespace oblen
