// The window tests run without a display, on Qt's offscreen platform.
#include "dialogs/messages.h"
#include "dialogs/file_dialogs.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Songs kept for recovery go to a folder of the test run, never to the user's.
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kantiro 4 Test"));
    // No message box or file dialog may wait for a user.
    kantiro::gui::TMessages::Script();
    kantiro::gui::TFileDialogs::Script({});
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
