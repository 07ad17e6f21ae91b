/*
 * A dialog backend for tests that answers colour, font and file dialogs from queues of prepared
 * answers, first in, first out, recording each request it gets. A dialog with nothing queued fails
 * the test and throws. The destructor fails the test for any answer left unused, so a test must
 * queue exactly the answers its dialogs consume. ChosenFont builds a FontChoice from a face name
 * and style.
 */
#include "support/scripted_dialog_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace orv::test {
namespace {

template <typename Answer>
Answer Next(std::deque<Answer>& answers, const char* dialog)
{
    if (answers.empty()) {
        ADD_FAILURE() << "a " << dialog << " dialog was shown with no answer queued";
        // Throwing stops the code under test instead of handing it an invented answer.
        throw std::runtime_error("no scripted answer");
    }
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace

ScriptedDialogBackend::ScriptedDialogBackend() = default;

ScriptedDialogBackend::~ScriptedDialogBackend()
{
    EXPECT_TRUE(colors_.empty()) << colors_.size() << " colour answer(s) never used";
    EXPECT_TRUE(fonts_.empty()) << fonts_.size() << " font answer(s) never used";
    EXPECT_TRUE(files_.empty()) << files_.size() << " file answer(s) never used";
}

std::optional<OleColor> ScriptedDialogBackend::ChooseColor(const ColorRequest& request)
{
    colorRequests.push_back(request);
    return Next(colors_, "colour");
}

std::optional<FontChoice> ScriptedDialogBackend::ChooseFont(const FontRequest& request)
{
    fontRequests.push_back(request);
    return Next(fonts_, "font");
}

std::optional<QString> ScriptedDialogBackend::ChooseFile(const FileRequest& request)
{
    fileRequests.push_back(request);
    return Next(files_, "file");
}

FontChoice ChosenFont(const QString& face, double points, bool bold, bool italic)
{
    FontChoice choice;
    const QByteArray bytes = face.toLatin1();
    // At most 31 characters of the face are copied, starting at byte 28; a longer name is cut.
    for (int i = 0; i < bytes.size() && i < 31; ++i) {
        choice.logFont[std::size_t(28 + i)] = std::uint8_t(bytes[i]);
    }
    choice.logFont[20] = italic ? 1 : 0;
    // The size is kept in tenths of a point, rounded: 10.5 points gives 105.
    choice.pointSizeTenths = std::int32_t(std::lround(points * 10));
    choice.fontType = (bold ? kBoldFontType : 0) | (italic ? kItalicFontType : 0);
    return choice;
}

}  // namespace orv::test
