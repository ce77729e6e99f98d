// The macro editor offscreen: keys fed through its key source at times of the test's clock,
// its questions answered by the test, the agent a fake on the test's own bus that writes its
// calls down with what the files held when each came.
#include "config/macro/editor/MacroEditor.h"
#include "controls/SkinLineEdit.h"
#include "controls/SkinListBox.h"
#include "controls/SkinMenu.h"
#include "settings/MacroFile.h"
#include "settings/ProfileFile.h"
#include "tests/config/DialogDriver.h"
#include "tests/config/MacroEditorFakes.h"
#include "tests/config/MacroStepValues.h"
#include "tests/config/SkinRoot.h"
#include "tests/support/FakeAgent.h"
#include "tests/support/NamedControls.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>
#include <mutex>

namespace oblen {
namespace {

namespace fs = std::filesystem;
using test::showActive;
using Strings = std::vector<std::string>;
using test::waitUntil;

using test::kSkin;

constexpr int kA = 65, kB = 66, kShift = 160;
constexpr uint8_t kCodeA = 4, kCodeB = 5, kCodeShift = 225;

using test::delay;
using test::press;
using test::release;

class Editor : public ::testing::Test {
  protected:
    Editor() {
        fs::create_directories(m_library.folder());
        ProfileSet set;
        ProfileFile::load(set, m_data);
        for (const auto& [profile, button] : {std::pair{0, 4}, std::pair{3, 8}}) {
            set.profiles[profile].buttons[button].ButtonFunc = 100;
            set.profiles[profile].buttons[button].MacroName = "Combo";
        }
        set.profiles[1].buttons[2].ButtonFunc = 100;
        set.profiles[1].buttons[2].MacroName = "Other";
        EXPECT_TRUE(ProfileFile::writeAll(set, m_data));
        startAgent("done");
    }
    void startAgent(const std::string& answer) {
        m_agent.reset();
        m_agent = std::make_unique<test::FakeAgent>(answer);
        m_callsSeen = 0;
        ASSERT_TRUE(m_agent->ready());
        // What the agent finds in the macro file of the slot an upload names, as it comes.
        m_agent->setProbe([this](const std::string& call) {
            const std::string upload = "UploadMacro ";
            std::string count;
            if (call.rfind(upload, 0) == 0) {
                const MacroLibrary library(m_data);
                const std::string name = library.nameInSlot(std::stoi(call.substr(upload.size())));
                count = std::to_string(library.uploadData(library.findSlot(name)).count);
            }
            std::lock_guard lock(m_seenMutex);
            m_seen.push_back(count);
        });
    }

    // Until the agent has answered what it was asked, and the editor takes input again.
    void settle() const {
        ASSERT_TRUE(waitUntil([this] { return !m_client.busy(); }));
    }
    // The agent's calls since the last look, once it has answered them.
    Strings calls() {
        settle();
        const Strings all = m_agent->calls();
        Strings added(all.begin() + static_cast<std::ptrdiff_t>(m_callsSeen), all.end());
        m_callsSeen = all.size();
        return added;
    }
    Strings seen() {
        std::lock_guard lock(m_seenMutex);
        return m_seen;
    }

    // A macro in the library, with its steps; the first made is slot 0.
    void addMacro(const std::string& name, const std::vector<MacroEvent>& steps = {},
                  int loopType = 2, int delayType = 2) {
        ASSERT_EQ(m_library.create(name), MacroLibrary::Result::Done);
        MacroDefinition macro;
        macro.name = name;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            macro.setStep(static_cast<int>(i), steps[i]);
        }
        macro.count = static_cast<int>(steps.size());
        macro.loopType = loopType;
        macro.delayType = delayType;
        ASSERT_EQ(m_library.writeMacro(macro), MacroLibrary::Result::Done);
    }
    void open() {
        auto prompts = std::make_unique<test::FakeMacroPrompts>();
        m_prompts = prompts.get();
        m_editor = std::make_unique<MacroEditor>(kSkin, m_data, m_client, m_layout, nullptr,
                                                 m_sources.factory(), std::move(prompts));
        showActive(*m_editor);
    }

    SkinButton* button(const char* name) const { return test::control(*m_editor, name); }
    // Input waits for the agent's answer to the change before: the editor takes none meanwhile.
    void click(const char* name) const {
        settle();
        clickNow(name);
    }
    void clickNow(const char* name) const { test::click(*m_editor, name); }
    SkinListBox* list(const char* name) const {
        return m_editor->findChild<SkinListBox*>(QString::fromLatin1(name));
    }
    SkinLineEdit* field(const char* name) const {
        return m_editor->findChild<SkinLineEdit*>(QString::fromLatin1(name));
    }
    QString status(const char* name) const {
        return m_editor->findChild<SkinLabel*>(QString::fromLatin1(name))->text();
    }
    // The list's lines as shown, without the spaces that place them.
    static QStringList lines(const SkinListBox* list) {
        QStringList shown;
        for (int row = 0; row < list->count(); ++row) {
            shown << list->item(row)->text().trimmed();
        }
        return shown;
    }
    void clickLine(const char* listName, int row) const {
        settle();
        SkinListBox* box = list(listName);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                          box->visualItemRect(box->item(row)).center());
    }
    void typeInto(const char* name, const QString& text) const {
        settle();
        SkinLineEdit* edit = field(name);
        edit->setFocus();
        edit->selectAll();
        type(name, text);
    }
    // Each key may save the macro: the next waits for the agent's answer.
    void type(const char* name, const QString& text) const {
        for (const QChar key : text) {
            settle();
            QTest::keyClicks(field(name), key);
        }
    }
    test::TimedKeySource& keys() const {
        EXPECT_NE(m_sources.current(), nullptr) << "the editor holds no key source";
        return *m_sources.current();
    }
    void tap(int virtualKey, int atMs, int heldMs = 50) const {
        keys().press(virtualKey, atMs);
        keys().release(virtualKey, atMs + heldMs);
    }
    std::vector<MacroEvent> stepsInFile(const std::string& name) const {
        MacroDefinition macro;
        MacroFile::read(macro, *m_library.macroPath(name));
        return macro.steps();
    }
    MacroDefinition fileOf(const std::string& name) const {
        MacroDefinition macro;
        MacroFile::read(macro, *m_library.macroPath(name));
        return macro;
    }
    bool enabled(const char* name) const {
        return m_editor->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled();
    }

    test::TempDir m_dir;
    fs::path m_data = m_dir / "data";
    MacroLibrary m_library{m_data};
    std::mutex m_seenMutex;
    Strings m_seen; // by the agent's probe
    std::unique_ptr<test::FakeAgent> m_agent;
    std::size_t m_callsSeen = 0;
    AgentClient m_client;
    UsKeyboardLayout m_layout;
    test::TimedKeySources m_sources;
    test::FakeMacroPrompts* m_prompts = nullptr;
    std::unique_ptr<MacroEditor> m_editor;
};

const char* const kStepButtons[] = {"recordInsert", "deleteStep", "moveUp", "moveDown",
                                    "copy",         "cut",        "paste",  "mouseClick"};

TEST_F(Editor, OpensWithTheFirstMacroShownAndEveryControlInItsPlace) {
    addMacro("Combo",
             {press(kCodeShift), press(kCodeA), delay(4), release(kCodeA), release(kCodeShift),
              MacroEvent::buttonPress(1), MacroEvent::buttonRelease(1)},
             0, 1);
    addMacro("Other");
    open();
    EXPECT_EQ(m_editor->size(), QSize(757, 582));
    EXPECT_EQ(m_editor->windowTitle(), "Macro editor");
    EXPECT_TRUE(m_editor->mask().contains(QPoint(378, 290))) << "shaped by cfgMainback3.bmp";
    EXPECT_FALSE(m_editor->mask().contains(QPoint(0, 0)));

    EXPECT_EQ(lines(list("macros")), (QStringList{"Combo", "Other"}));
    EXPECT_EQ(list("macros")->currentRow(), 0);
    EXPECT_EQ(m_editor->selectedName(), "Combo");
    EXPECT_EQ(lines(list("steps")),
              (QStringList{"Shift", "A", "40", "A", "Shift", "Left click", "Left click"}));
    EXPECT_EQ(list("steps")->item(0)->text(), QString(15, ' ') + "Shift");
    EXPECT_EQ(list("steps")->item(2)->text(), QString(46, ' ') + "40");
    const std::vector<int> marks{138, 138, 0, 137, 137, 138, 137};
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(list("steps")->itemData(row), marks[static_cast<std::size_t>(row)]) << row;
    }
    EXPECT_EQ(status("totalDelay"), "40");
    EXPECT_EQ(status("stepCount"), "7");
    EXPECT_TRUE(button("delays")->isChecked()) << "the file's delay type 1";
    EXPECT_TRUE(button("fixedDelay")->isChecked());
    EXPECT_TRUE(button("loopCount")->isChecked()) << "the file's loop type 0";
    EXPECT_FALSE(button("loopMode")->isChecked());
    EXPECT_EQ(field("loopCountField")->text(), "1");
    EXPECT_EQ(field("fixedDelayField")->text(), "10");
    EXPECT_FALSE(enabled("stop"));
    EXPECT_TRUE(enabled("start"));
    EXPECT_EQ(keys().delivery(), KeyDelivery::Suspended);

    const std::pair<const char*, QRect> places[] = {
        {"macros", QRect(38, 120, 173, 346)},
        {"steps", QRect(275, 143, 273, 267)},
        {"new", QRect(29, 478, 101, 18)},
        {"delete", QRect(132, 478, 101, 18)},
        {"start", QRect(359, 480, 30, 23)},
        {"stop", QRect(452, 480, 30, 23)},
        {"delays", QRect(588, 128, 11, 11)},
        {"loopMode", QRect(588, 240, 11, 11)},
        {"fixedDelayField", QRect(608, 176, 33, 15)},
        {"loopCountField", QRect(608, 216, 33, 15)},
        {"recordInsert", QRect(592, 317, 126, 19)},
        {"mouseClick", QRect(592, 471, 126, 19)},
        {"import", QRect(38, 516, 89, 25)},
        {"export", QRect(132, 516, 89, 25)},
        {"ok", QRect(518, 516, 89, 25)},
        {"close", QRect(617, 516, 89, 25)},
        {"totalDelay", QRect(483, 421, 59, 16)},
        {"stepCount", QRect(468, 443, 40, 16)},
    };
    for (const auto& [name, rect] : places) {
        EXPECT_EQ(m_editor->findChild<QWidget*>(QString::fromLatin1(name))->geometry(), rect)
            << name;
    }
    QDir().mkpath(OBLEN_ARTIFACTS);
    m_editor->grab().save(OBLEN_ARTIFACTS "/macro-editor-offscreen.png");
}

TEST_F(Editor, RecordsTheKeysBetweenStartAndStopAndTellsTheAgentOnceTheFileHoldsThem) {
    addMacro("Other");
    addMacro("Combo", {press(kCodeB), release(kCodeB)});
    open();
    clickLine("macros", 1);
    ASSERT_EQ(m_editor->selectedName(), "Combo");
    keys().press(kA, 0);
    EXPECT_TRUE(lines(list("steps")).size() == 2) << "nothing is recorded before Start";

    click("start");
    EXPECT_EQ(keys().delivery(), KeyDelivery::Enabled);
    EXPECT_TRUE(lines(list("steps")).isEmpty()) << "Start begins a new step list";
    for (const char* name : {"start", "new", "delete", "import", "export", "ok", "close", "macros",
                             "delays", "loopMode", "fixedDelayField", "loopCountField"}) {
        EXPECT_FALSE(enabled(name)) << name;
    }
    for (const char* name : kStepButtons) {
        EXPECT_FALSE(enabled(name)) << name;
    }
    EXPECT_TRUE(enabled("stop"));
    // Nothing closes the editor while it records: not Escape, not the desktop's close.
    QTest::keyClick(m_editor.get(), Qt::Key_Escape);
    m_editor->close();
    EXPECT_TRUE(m_editor->isVisible());

    keys().press(kShift, 100);
    keys().press(kA, 200);
    for (int repeat = 0; repeat < 10; ++repeat) {
        keys().press(kA, 700 + 30 * repeat); // the key held: auto-repeat
    }
    keys().release(kA, 1100);
    keys().release(kShift, 1200);
    EXPECT_EQ(lines(list("steps")), (QStringList{"Shift", "A", "A", "Shift"}));
    EXPECT_EQ(status("stepCount"), "4");
    EXPECT_TRUE(calls().empty()) << "nothing is saved while recording";

    click("stop");
    EXPECT_EQ(keys().delivery(), KeyDelivery::Suspended);
    const std::vector<MacroEvent> recorded{press(kCodeShift), press(kCodeA), release(kCodeA),
                                           release(kCodeShift)};
    EXPECT_EQ(stepsInFile("Combo"), recorded);
    EXPECT_EQ(calls(), Strings{"UploadMacro 1"});
    EXPECT_EQ(seen(), Strings{"4"}) << "the file held the four steps when the agent came";
    EXPECT_TRUE(m_prompts->warnings.empty()) << "every press has its release";
    for (const char* name : kStepButtons) {
        EXPECT_TRUE(enabled(name)) << name;
    }
    keys().press(kB, 2000);
    EXPECT_EQ(stepsInFile("Combo"), recorded) << "nothing is recorded after Stop";
}

TEST_F(Editor, DelaysAreRecordedAsTheBoxesAndTheFixedDelaySay) {
    struct Case {
        const char* what;
        std::vector<const char*> boxes;
        QString fixedDelay;
        QStringList lines;
        QString total;
    };
    const Case cases[] = {
        {"measured: 1 234 ms is 1230",
         {"delays"},
         "10",
         {"A", "1230", "A", "100", "B", "50", "B"},
         "1380"},
        {"fixed 5: 10 ms, none before the first key",
         {"fixedDelay"},
         "5",
         {"A", "10", "A", "10", "B", "10", "B"},
         "30"},
        {"none", {}, "10", {"A", "A", "B", "B"}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_editor.reset();
        fs::remove_all(m_library.folder());
        fs::create_directories(m_library.folder());
        addMacro("Combo");
        open();
        for (const char* box : c.boxes) {
            click(box);
        }
        typeInto("fixedDelayField", c.fixedDelay);
        click("start");
        keys().press(kA, 5000);
        keys().release(kA, 6234);
        tap(kB, 6334);
        click("stop");
        EXPECT_EQ(lines(list("steps")), c.lines);
        EXPECT_EQ(status("totalDelay"), c.total);
        EXPECT_EQ(static_cast<int>(stepsInFile("Combo").size()), c.lines.size());
    }
    EXPECT_EQ(fileOf("Combo").delayType, 2);
}

TEST_F(Editor, RecordInsertPutsTheNewStepsInOrderAfterTheSelectedOne) {
    addMacro("Combo", {press(kCodeShift), press(kCodeA), release(kCodeA), release(kCodeShift)});
    open();
    clickLine("steps", 1);
    click("recordInsert");
    tap(kB, 0);
    click("stop");
    EXPECT_EQ(stepsInFile("Combo"),
              (std::vector{press(kCodeShift), press(kCodeA), press(kCodeB), release(kCodeB),
                           release(kCodeA), release(kCodeShift)}));
    EXPECT_EQ(list("steps")->currentRow(), 3) << "the last step recorded";
}

TEST_F(Editor, RecordingStopsAtSixtyThreeStepsAndTheLastPlaceGoesToTheKey) {
    struct Case {
        const char* what;
        int before;
        const char* delaysBox;
        std::vector<MacroEvent> added;
    };
    const Case cases[] = {
        {"no delays, one place left", 62, nullptr, {press(kCodeA)}},
        {"delays, two places left", 61, "delays", {press(kCodeA), release(kCodeA)}},
        {"delays, three places left", 60, "delays", {press(kCodeA), delay(10), release(kCodeA)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_editor.reset();
        fs::remove_all(m_library.folder());
        fs::create_directories(m_library.folder());
        addMacro("Combo", std::vector<MacroEvent>(static_cast<std::size_t>(c.before), delay(1)));
        open();
        if (c.delaysBox != nullptr) {
            click(c.delaysBox);
        }
        clickLine("steps", c.before - 1);
        click("recordInsert");
        tap(kA, 0, 100);
        tap(kB, 200); // no place left for it
        click("stop");
        const std::vector<MacroEvent> steps = stepsInFile("Combo");
        ASSERT_LE(steps.size(), 63u);
        EXPECT_EQ(std::vector<MacroEvent>(steps.begin() + c.before, steps.end()), c.added);
    }
}

TEST_F(Editor, StopWarnsOfKeysNeverReleasedAndSavesTheMacroAnyway) {
    struct Case {
        const char* what;
        bool releaseShift;
        std::size_t warnings;
    };
    for (const Case c : {Case{"balanced", true, 0}, Case{"Shift held", false, 1}}) {
        SCOPED_TRACE(c.what);
        m_editor.reset();
        calls();
        fs::remove_all(m_library.folder());
        fs::create_directories(m_library.folder());
        addMacro("Combo");
        open();
        click("start");
        keys().press(kShift, 0);
        tap(kA, 10);
        if (c.releaseShift) {
            keys().release(kShift, 100);
        }
        click("stop");
        ASSERT_EQ(m_prompts->warnings.size(), c.warnings);
        if (c.warnings > 0) {
            EXPECT_EQ(m_prompts->warnings[0].title, "Warning");
            EXPECT_EQ(m_prompts->warnings[0].message, "Some keys are pressed but never released.");
        }
        EXPECT_EQ(stepsInFile("Combo").size(), c.releaseShift ? 4u : 3u);
        EXPECT_EQ(calls(), Strings{"UploadMacro 0"});
    }
}

TEST_F(Editor, TheStepButtonsEditTheStepsAndSaveEachChange) {
    const std::vector<MacroEvent> four{press(kCodeShift), press(kCodeA), release(kCodeA),
                                       release(kCodeShift)};
    addMacro("Combo", four);
    open();
    struct Case {
        int line;
        const char* button;
        std::vector<MacroEvent> steps;
        int selected;
    };
    const Case cases[] = {
        {1, "moveDown", {four[0], four[2], four[1], four[3]}, 2},
        {2, "moveUp", four, 1},
        {0, "copy", four, 0},
        {2, "paste", {four[0], four[1], four[2], four[0], four[3]}, 2},
        {3, "cut", {four[0], four[1], four[2], four[3]}, 3},
        {3, "deleteStep", {four[0], four[1], four[2]}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        calls();
        clickLine("steps", c.line);
        click(c.button);
        EXPECT_EQ(stepsInFile("Combo"), c.steps);
        EXPECT_EQ(list("steps")->currentRow(), c.selected);
        EXPECT_EQ(calls(), std::string(c.button) == "copy" ? Strings{} : Strings{"UploadMacro 0"});
    }
}

// The program asked to close (the agent's Close, the session ending) while the user records:
// what was recorded is kept as Stop keeps it, and the editor closes once the agent has it.
TEST_F(Editor, ClosingTheProgramWhileRecordingKeepsTheRecording) {
    for (const char* answer : {"done", "slow"}) {
        SCOPED_TRACE(answer);
        m_editor.reset();
        startAgent(answer);
        fs::remove_all(m_library.folder());
        fs::create_directories(m_library.folder());
        addMacro("Combo");
        open();
        click("start");
        tap(kA, 10);
        m_editor->closeKeepingRecording();
        EXPECT_EQ(stepsInFile("Combo"), (std::vector<MacroEvent>{press(kCodeA), release(kCodeA)}));
        EXPECT_EQ(calls(), Strings{"UploadMacro 0"});
        EXPECT_TRUE(waitUntil([this] { return !m_editor->isVisible(); }));
        EXPECT_EQ(m_editor->result(), MacroEditor::Close);
    }
}

TEST_F(Editor, WhileTheAgentTakesAChangeTheEditorTakesNoInputNorQueuesIt) {
    startAgent("slow");
    const std::vector<MacroEvent> four{press(kCodeShift), press(kCodeA), release(kCodeA),
                                       release(kCodeShift)};
    addMacro("Combo", four);
    addMacro("Other");
    open();
    clickLine("steps", 1);
    clickNow("moveDown");
    ASSERT_TRUE(m_client.busy()) << "the click did not wait for the agent";
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    const std::vector<MacroEvent> moved{four[0], four[2], four[1], four[3]};
    EXPECT_EQ(stepsInFile("Combo"), moved) << "the file comes first";
    clickNow("moveDown");
    clickNow("delete");
    QTest::keyClick(list("macros"), Qt::Key_Down);
    settle();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(stepsInFile("Combo"), moved) << "the second click was not queued";
    EXPECT_TRUE(m_prompts->warnings.empty()) << "nor was the deletion";
    EXPECT_EQ(m_editor->selectedName(), "Combo") << "nor the key";
    EXPECT_EQ(calls(), Strings{"UploadMacro 0"});
    click("moveUp");
    EXPECT_EQ(stepsInFile("Combo"), four) << "input is taken again after the answer";
}

TEST_F(Editor, PasteAndMouseClicksStopAtSixtyThreeSteps) {
    struct Case {
        int before;
        int afterPaste;
        int afterClick;
    };
    for (const Case c : {Case{61, 62, 63}, Case{62, 63, 62}, Case{63, 63, 63}}) {
        SCOPED_TRACE(c.before);
        m_editor.reset();
        fs::remove_all(m_library.folder());
        fs::create_directories(m_library.folder());
        const std::vector<MacroEvent> steps(static_cast<std::size_t>(c.before), delay(1));
        addMacro("Paste", steps);
        addMacro("Click", steps);
        open();
        click("copy");
        click("paste");
        EXPECT_EQ(stepsInFile("Paste").size(), static_cast<std::size_t>(c.afterPaste));
        clickLine("macros", 1);
        click("mouseClick");
        auto* menu = m_editor->findChild<SkinMenu*>();
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(menu->entryButton(0), Qt::LeftButton);
        EXPECT_EQ(list("steps")->count(), c.afterClick);
        EXPECT_EQ(stepsInFile("Click").size(), static_cast<std::size_t>(c.afterClick));
    }
}

TEST_F(Editor, AMouseClickGoesInAfterTheSelectedStepWithItsReleaseSelected) {
    addMacro("Combo", {press(kCodeA), release(kCodeA)});
    open();
    clickLine("steps", 0);
    click("mouseClick");
    auto* menu = m_editor->findChild<SkinMenu*>();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->entryButton(1), Qt::LeftButton);
    EXPECT_EQ(stepsInFile("Combo"), (std::vector{press(kCodeA), MacroEvent::buttonPress(2),
                                                 MacroEvent::buttonRelease(2), release(kCodeA)}));
    EXPECT_EQ(lines(list("steps"))[1], "Right click");
    EXPECT_EQ(list("steps")->currentRow(), 2);
    EXPECT_EQ(calls(), Strings{"UploadMacro 0"});
}

TEST_F(Editor, ADelayEditedInPlaceIsStoredInTensAndShownAsStored) {
    addMacro("Combo", {press(kCodeA), delay(7), release(kCodeA)});
    open();
    SkinListBox* steps = list("steps");
    QTest::mouseDClick(steps->viewport(), Qt::LeftButton, {},
                       steps->visualItemRect(steps->item(1)).center());
    ASSERT_TRUE(steps->editing());
    QTest::keyClicks(steps->editor(), "1234");
    QTest::keyClick(steps->editor(), Qt::Key_Return);
    EXPECT_FALSE(steps->editing());
    EXPECT_EQ(stepsInFile("Combo")[1], delay(123));
    EXPECT_EQ(lines(steps)[1], "1230");
    EXPECT_EQ(status("totalDelay"), "1230");
    EXPECT_EQ(calls(), Strings{"UploadMacro 0"});
}

TEST_F(Editor, TheRepeatCountIsAtMost255AndEachKeyInItWritesTheButtonsThatPlayTheMacro) {
    addMacro("Other");
    addMacro("Combo", {}, 0);
    open();
    clickLine("macros", 1);
    typeInto("loopCountField", "30");
    calls(); // those of "30"
    type("loopCountField", "0");
    EXPECT_EQ(field("loopCountField")->text(), "255");
    EXPECT_EQ(fileOf("Combo").loopTime, 255);
    EXPECT_EQ(calls(), (Strings{"UploadMacro 1", "WriteButton 1 5", "WriteButton 4 9"}));
}

TEST_F(Editor, TheBoxesWriteTheFileAndOnlyTheLoopBoxesWriteTheButtons) {
    addMacro("Combo");
    open();
    click("delays");
    EXPECT_EQ(fileOf("Combo").delayType, 0);
    click("fixedDelay");
    EXPECT_EQ(fileOf("Combo").delayType, 1);
    EXPECT_TRUE(calls().empty()) << "how the next recording goes is no news to the mouse";
    click("loopMode");
    EXPECT_EQ(fileOf("Combo").loopType, 1);
    EXPECT_EQ(calls(), (Strings{"WriteButton 1 5", "WriteButton 4 9"}));
    click("loopCount");
    EXPECT_FALSE(button("loopMode")->isChecked());
    EXPECT_EQ(fileOf("Combo").loopType, 0);
}

TEST_F(Editor, DeletingTheOnlyMacroEmptiesBothListsAndDisablesTheStepButtons) {
    addMacro("Combo", {press(kCodeA), release(kCodeA)});
    open();
    m_prompts->confirm = false;
    click("delete");
    EXPECT_EQ(lines(list("macros")), QStringList{"Combo"}) << "not confirmed";
    m_prompts->confirm = true;
    click("delete");
    ASSERT_EQ(m_prompts->warnings.size(), 2u);
    EXPECT_EQ(m_prompts->warnings[1].title, "Delete macro?");
    EXPECT_TRUE(lines(list("macros")).isEmpty());
    EXPECT_TRUE(lines(list("steps")).isEmpty());
    EXPECT_EQ(m_editor->selectedName(), "");
    for (const char* name : kStepButtons) {
        EXPECT_FALSE(enabled(name)) << name;
    }
    for (const char* name : {"start", "delays", "loopCount", "loopCountField"}) {
        EXPECT_FALSE(enabled(name)) << name;
    }
    EXPECT_FALSE(fs::exists(m_library.folder() / "Combo.QLMACRO"));
    EXPECT_EQ(calls(), (Strings{"ClearMacroSlot 0", "WriteButton 1 5", "WriteButton 4 9"}))
        << "the mouse's slot is cleared, the buttons that played the macro play nothing";
}

TEST_F(Editor, AfterADeletionTheMacroNowInItsPlaceIsShownAndIsWhatTheNextChangeSaves) {
    addMacro("Combo", {press(kCodeA), release(kCodeA)});
    addMacro("Other", {press(kCodeB), release(kCodeB)});
    addMacro("Last", {press(kCodeShift), release(kCodeShift)});
    open();
    clickLine("macros", 1);
    click("delete");
    EXPECT_EQ(lines(list("macros")), (QStringList{"Combo", "Last"}));
    EXPECT_EQ(m_editor->selectedName(), "Last");
    EXPECT_EQ(lines(list("steps")), (QStringList{"Shift", "Shift"}));
    EXPECT_EQ(calls(), (Strings{"UploadMacro 1", "ClearMacroSlot 2", "WriteButton 2 3"}))
        << "Last moved down a slot, the one it left is cleared, the button of Other rewritten";
    click("mouseClick");
    QTest::mouseClick(m_editor->findChild<SkinMenu*>()->entryButton(0), Qt::LeftButton);
    EXPECT_EQ(stepsInFile("Last").size(), 4u) << "Last's own steps and the click";
    click("delete");
    EXPECT_EQ(m_editor->selectedName(), "Combo") << "the last one was deleted";
}

TEST_F(Editor, NewAsksForANameAndMakesAnEmptyMacroInTheFirstFreeSlot) {
    addMacro("Combo", {press(kCodeA), release(kCodeA)}, 0, 0);
    open();
    struct Case {
        std::optional<QString> name;
        QStringList macros;
        std::size_t warnings;
    };
    const Case cases[] = {
        {std::nullopt, {"Combo"}, 0}, // cancelled
        {QString(), {"Combo"}, 0},    // nothing typed
        {"Combo", {"Combo"}, 0},      // there already: nothing happens
        {"a/b", {"Combo"}, 1},        // no file name
        {"Fresh", {"Combo", "Fresh"}, 0},
    };
    for (const Case& c : cases) {
        m_prompts->name = c.name;
        m_prompts->warnings.clear();
        click("new");
        EXPECT_EQ(lines(list("macros")), c.macros) << c.name.value_or("(cancelled)").toStdString();
        EXPECT_EQ(m_prompts->warnings.size(), c.warnings);
    }
    EXPECT_EQ(m_prompts->asked.back().title, "New macro");
    EXPECT_EQ(m_prompts->asked.back().prompt, "Name of the new macro (up to 20 characters)");
    EXPECT_EQ(m_prompts->warnings.size(), 0u);
    EXPECT_EQ(m_editor->selectedName(), "Fresh");
    EXPECT_TRUE(lines(list("steps")).isEmpty());
    for (const char* box : {"delays", "fixedDelay", "loopCount", "loopMode"}) {
        EXPECT_FALSE(button(box)->isChecked()) << box;
    }
    EXPECT_EQ(fileOf("Fresh").delayType, 2);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Editor, ALibraryOfFifteenTakesNoNewMacroAndNoImport) {
    for (int i = 0; i < 15; ++i) {
        addMacro(std::string("M").append(std::to_string(i)));
    }
    open();
    m_prompts->name = "Sixteen";
    click("new");
    click("import");
    ASSERT_EQ(m_prompts->warnings.size(), 2u);
    for (const WarningText& warning : m_prompts->warnings) {
        EXPECT_EQ(warning.message, "The macro library is full: it holds 15 macros.");
    }
    EXPECT_TRUE(m_prompts->asked.empty()) << "no name asked for";
    EXPECT_EQ(list("macros")->count(), 15);
}

TEST_F(Editor, AnImportedMacroIsSelectedShownAndSentToTheMouse) {
    addMacro("Combo", {press(kCodeA), release(kCodeA)});
    addMacro("Other");
    open();
    const fs::path folder = m_dir / "exports";
    fs::create_directories(folder);
    MacroDefinition exported;
    exported.name = "Other";
    exported.setStep(0, press(kCodeB));
    exported.setStep(1, release(kCodeB));
    exported.count = 2;
    ASSERT_TRUE(MacroFile::write(exported, folder / "Other.QLDB", IniTransaction::Start::Export));
    fs::copy_file(folder / "Other.QLDB", folder / "Fresh.QLDB");
    test::writeText(folder / "Broken.QLDB", "no macro here\n");

    struct Case {
        const char* file;
        QStringList macros;
        QString selected;
        Strings calls;
        QString warning;
    };
    const Case cases[] = {
        {"Other.QLDB", {"Combo", "Other"}, "Other", {"UploadMacro 1"}, {}},
        {"Fresh.QLDB", {"Combo", "Other", "Fresh"}, "Fresh", {"UploadMacro 2"}, {}},
        {"Broken.QLDB",
         {"Combo", "Other", "Fresh"},
         "Fresh",
         {},
         "This file is not a macro: it holds no macro steps."},
        {"Missing.QLDB", {"Combo", "Other", "Fresh"}, "Fresh", {}, "This file cannot be read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        calls();
        m_prompts->warnings.clear();
        m_prompts->file = folder / c.file;
        click("import");
        EXPECT_EQ(lines(list("macros")), c.macros);
        EXPECT_EQ(m_editor->selectedName(), c.selected);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(m_prompts->warnings.empty() ? QString() : m_prompts->warnings[0].message,
                  c.warning);
    }
    EXPECT_EQ(lines(list("steps")), (QStringList{"B", "B"}));

    m_prompts->file = folder / "Copy.QLDB";
    click("export");
    EXPECT_EQ(fileOf("Fresh").steps(), exported.steps());
    MacroDefinition copy;
    MacroFile::read(copy, folder / "Copy.QLDB");
    EXPECT_EQ(copy.steps(), exported.steps());
}

TEST_F(Editor, AMacroFileThatCannotBeWrittenIsReportedNotLost) {
    addMacro("Combo", {press(kCodeA), release(kCodeA)});
    open();
    const fs::path file = *m_library.macroPath("Combo");
    fs::remove(file);
    fs::create_directory(file); // nothing can replace it now
    click("mouseClick");
    QTest::mouseClick(m_editor->findChild<SkinMenu*>()->entryButton(0), Qt::LeftButton);
    ASSERT_EQ(m_prompts->warnings.size(), 1u);
    EXPECT_EQ(m_prompts->warnings[0].title, "Macro not saved");
    EXPECT_EQ(m_prompts->warnings[0].message, "The macro file cannot be written.");
    EXPECT_TRUE(calls().empty()) << "the agent would upload what the file holds";
    EXPECT_EQ(list("steps")->count(), 4) << "the edit stays in the editor";

    fs::remove(file);
    click("moveUp");
    EXPECT_EQ(stepsInFile("Combo").size(), 4u) << "saved with the next change";
}

TEST_F(Editor, TabReachesEveryControlInReadingOrderAndEachHasAName) {
    addMacro("Combo", {press(kCodeA), release(kCodeA)});
    addMacro("Other", {press(kCodeB), release(kCodeB)});
    open();
    list("macros")->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 24; ++i) {
        QWidget* focused = QApplication::focusWidget();
        visited << focused->objectName();
        settle(); // leaving a field saves the macro
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (QStringList{"macros",     "new",
                                    "delete",     "import",
                                    "export",     "steps",
                                    "start",      "delays",
                                    "fixedDelay", "fixedDelayField",
                                    "loopCount",  "loopCountField",
                                    "loopMode",   "recordInsert",
                                    "deleteStep", "moveUp",
                                    "moveDown",   "copy",
                                    "cut",        "paste",
                                    "mouseClick", "ok",
                                    "close",      "macros"}))
        << "Stop is off until recording starts";
    const std::pair<const char*, QString> names[] = {
        {"start", "Start recording"},
        {"stop", "Stop recording"},
        {"delays", "Record delays"},
        {"loopMode", "Repeat while held"},
        {"macros", "Macros"},
        {"steps", "Steps"},
        {"loopCountField", "Number of repeats"},
        {"new", "New"},
    };
    for (const auto& [name, spoken] : names) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(
            m_editor->findChild<QWidget*>(QString::fromLatin1(name)));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->text(QAccessible::Name), spoken) << name;
    }

    // The arrows move in the library, and the macro they come to is shown.
    list("macros")->setFocus();
    settle();
    QTest::keyClick(list("macros"), Qt::Key_Down);
    EXPECT_EQ(m_editor->selectedName(), "Other");
    EXPECT_EQ(lines(list("steps")), (QStringList{"B", "B"}));
}

TEST_F(Editor, EscapeAndEnterNeverCloseItAndTheFocusedButtonTakesSpace) {
    addMacro("Combo");
    open();
    for (const auto key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(m_editor.get(), key);
        QTest::keyClick(list("macros"), key);
        EXPECT_TRUE(m_editor->isVisible()) << key;
    }
    button("ok")->setFocus();
    QTest::keyClick(button("ok"), Qt::Key_Space);
    EXPECT_FALSE(m_editor->isVisible());
    EXPECT_EQ(m_editor->result(), MacroEditor::Ok);
    EXPECT_EQ(m_editor->selectedName(), "Combo");

    open();
    button("close")->setFocus();
    QTest::keyClick(button("close"), Qt::Key_Return);
    EXPECT_EQ(m_editor->result(), MacroEditor::Close);
    open();
    m_editor->close();
    EXPECT_EQ(m_editor->result(), MacroEditor::Close) << "the desktop's close is Close";
    EXPECT_EQ(m_sources.current(), nullptr) << "the key source goes with the window";
}

} // namespace
} // namespace oblen
