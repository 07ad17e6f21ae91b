#pragma once

#include "pages/dialog_backend.h"

#include <deque>
#include <optional>
#include <vector>

namespace orv::test {

// Stands in for the user of the colour, font and file dialogs: answers from
// queues (an empty optional is a Cancel) and records every request. A dialog
// shown with no answer queued fails the test, and so does an answer left
// unused when the double goes away. Installs itself for its lifetime.
class ScriptedDialogBackend final : public DialogBackend {
public:
    ScriptedDialogBackend();
    ~ScriptedDialogBackend() override;

    void AnswerColor(std::optional<OleColor> answer) { colors_.push_back(answer); }
    void AnswerFont(std::optional<FontChoice> answer) { fonts_.push_back(answer); }
    void AnswerFile(std::optional<QString> answer) { files_.push_back(answer); }

    std::optional<OleColor> ChooseColor(const ColorRequest& request) override;
    std::optional<FontChoice> ChooseFont(const FontRequest& request) override;
    std::optional<QString> ChooseFile(const FileRequest& request) override;

    std::vector<ColorRequest> colorRequests;
    std::vector<FontRequest> fontRequests;
    std::vector<FileRequest> fileRequests;

private:
    std::deque<std::optional<OleColor>> colors_;
    std::deque<std::optional<FontChoice>> fonts_;
    std::deque<std::optional<QString>> files_;
    dialogs::ScopedBackend install_{*this};
};

// A font dialog's answer: the face name, size in points, bold and italic.
FontChoice ChosenFont(const QString& face, double points, bool bold = false, bool italic = false);

}  // namespace orv::test
