// The capturing dialogs' calls into the keyboard capture library, in their order, against a
// library that writes them down.
#include "config/dialogs/FireKeyDialog.h"
#include "config/dialogs/KeyCaptureDialog.h"
#include "controls/SkinLineEdit.h"
#include "keytap/KeyHook.h"
#include "keytap/KeyHookLibrary.h"
#include "tests/config/DialogDriver.h"
#include "tests/config/SkinRoot.h"

#include <QRegularExpression>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace oblen {
namespace {

using test::click;
using test::showActive;

using test::kSkin;

class CaptureBinding : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_library.loaded());
        calls();
    }

    // The calls since the last look, the receiver left out.
    static std::string calls() {
        void* handle = ::dlopen(OBLEN_RECORDING_KEYTAP, RTLD_NOW | RTLD_NOLOAD);
        auto* take = reinterpret_cast<const char* (*)()>(::dlsym(handle, "takecalls"));
        QString taken = QString::fromLatin1(take());
        ::dlclose(handle);
        return taken.replace(QRegularExpression("install [^;]*;"), "install;").toStdString();
    }

    KeySourceFactory hooks() {
        return
            [this](KeyDelivery delivery) { return std::make_unique<KeyHook>(m_library, delivery); };
    }

    KeyHookLibrary m_library{OBLEN_RECORDING_KEYTAP};
    UsKeyboardLayout m_layout;
};

TEST_F(CaptureBinding, KeyCaptureInstallsAndEnablesOnOpeningAndSuspendsAndRemovesOnClosing) {
    KeyCaptureDialog dialog(kSkin, CaptureMode::Combination, {}, {}, m_layout, nullptr, hooks());
    EXPECT_EQ(calls(), "") << "nothing before it opens";
    showActive(dialog);
    EXPECT_EQ(calls(), "install;enable 1;");
    click(dialog, "ok");
    EXPECT_EQ(calls(), "enable 0;remove;");
}

TEST_F(CaptureBinding, FireKeyEnablesWhileTheKeyOptionIsChosenAndNoFieldHasTheFocus) {
    FireKeyDialog dialog(kSkin, {}, {}, m_layout, nullptr, hooks());
    showActive(dialog);
    EXPECT_EQ(calls(), "install;enable 1;enable 0;") << "enabled at first, then as option 0 says";
    click(dialog, "option3");
    EXPECT_EQ(calls(), "enable 1;");
    QTest::mouseClick(dialog.findChild<SkinLineEdit*>("count"), Qt::LeftButton);
    EXPECT_EQ(calls(), "enable 0;");
    click(dialog, "option3");
    EXPECT_EQ(calls(), "enable 1;");
    click(dialog, "option2");
    EXPECT_EQ(calls(), "enable 0;");
    click(dialog, "cancel");
    EXPECT_EQ(calls(), "enable 0;remove;");
}

} // namespace
} // namespace oblen
