#pragma once

#include "config/dialogs/DeckPrompts.h"

#include <vector>

namespace oblen::test {

// Answers the main window's questions as a test says, and keeps every warning and question it
// was shown.
class FakePrompts final : public DeckPrompts {
  public:
    bool warn(const WarningText& text) override {
        warnings.push_back(text);
        return confirm;
    }
    UnsavedChoice askUnsaved(const UnsavedQuestion& question) override {
        questions.push_back(question);
        return unsavedChoice;
    }
    std::optional<std::filesystem::path> exportFile() override { return file; }
    std::optional<std::filesystem::path> importFile() override { return file; }

    std::vector<WarningText> warnings;
    bool confirm = true;
    std::vector<UnsavedQuestion> questions;
    UnsavedChoice unsavedChoice = UnsavedChoice::KeepEditing;
    std::optional<std::filesystem::path> file;
};

} // namespace oblen::test
