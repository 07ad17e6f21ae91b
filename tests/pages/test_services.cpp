#include "platform/services.h"

#include "support/services_doubles.h"

#include <QDialog>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(Services, ScopedInstallsAServiceAndPutsThePreviousOneBack)
{
    MessageBoxService* const qtMessages = &services::Messages();
    UrlLauncher* const qtLauncher = &services::Launcher();
    DialogRunner* const qtDialogs = &services::Dialogs();
    {
        test::ScriptedMessages outer;
        test::RecordingLauncher launcher;
        test::ScriptedDialogs dialogs;
        EXPECT_EQ(&services::Messages(), &outer);
        EXPECT_EQ(&services::Launcher(), &launcher);
        EXPECT_EQ(&services::Dialogs(), &dialogs);
        {
            test::ScriptedMessages inner;
            EXPECT_EQ(&services::Messages(), &inner);
        }
        EXPECT_EQ(&services::Messages(), &outer);
    }
    EXPECT_EQ(&services::Messages(), qtMessages);
    EXPECT_EQ(&services::Launcher(), qtLauncher);
    EXPECT_EQ(&services::Dialogs(), qtDialogs);
}

TEST(Services, ScriptedMessagesAnswersInOrderAndFlagsAnUnexpectedBox)
{
    test::ScriptedMessages messages;
    messages.Answer(MessageResult::No);
    messages.Answer(MessageResult::Yes);
    EXPECT_EQ(messages.Show("a", "t", MessageIcon::Question, MessageButtons::YesNo),
              MessageResult::No);
    EXPECT_EQ(messages.Show("b", "", MessageIcon::Warning, MessageButtons::YesNoCancel),
              MessageResult::Yes);
    EXPECT_NONFATAL_FAILURE(messages.Show("c", "", MessageIcon::None, MessageButtons::Ok),
                            "unexpected message box: \"c\"");
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[1].text, "b");
    EXPECT_EQ(messages.shown[1].icon, MessageIcon::Warning);
    EXPECT_EQ(messages.shown[1].buttons, MessageButtons::YesNoCancel);
}

TEST(Services, ScriptedMessagesFlagsAnAnswerNeverAsked)
{
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedMessages messages;
            messages.Answer(MessageResult::Ok);
        },
        "never used");
}

TEST(Services, ScriptedDialogsClosesWhatTheTestLeftOpen)
{
    test::ScriptedDialogs dialogs;
    dialogs.result = 7;
    QDialog dialog;
    dialog.setWindowTitle("first");
    bool wasOpen = false;
    dialogs.whileOpen = [&wasOpen](QDialog& d) { wasOpen = d.isVisible(); };
    EXPECT_EQ(services::Dialogs().Exec(dialog), 7);
    EXPECT_TRUE(wasOpen);
    EXPECT_FALSE(dialog.isVisible());

    // A dialog the callback closes keeps the code it closed with.
    dialog.setWindowTitle("second");
    dialogs.whileOpen = [](QDialog& d) { d.accept(); };
    EXPECT_EQ(services::Dialogs().Exec(dialog), QDialog::Accepted);
    EXPECT_EQ(dialogs.titles, (std::vector<QString>{"first", "second"}));
}

}  // namespace
}  // namespace orv
