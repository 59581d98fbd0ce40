// Scripted answers for the framework's file dialogs and message boxes.
#include "platform/vcl/script.h"

#include <deque>
#include <optional>

namespace vcl::script {
namespace {

// A queued dialog answer of nullopt stands for a cancel; record keeps every dialog and box in the
// order shown.
struct State {
    bool active = false;
    std::deque<std::optional<std::vector<std::string>>> dialogAnswers;
    std::deque<int> boxAnswers;
    std::vector<Shown> record;
};

State& Script()
{
    // Created on first use, so scripting works from any point of the program.
    static State state;
    return state;
}

} // namespace

void Start()
{
    // Replacing the whole state clears both queues and the record before scripting starts.
    Script() = State{};
    Script().active = true;
}

void Stop()
{
    // Stop leaves the queues and record as they are, so Record can still be read afterwards.
    Script().active = false;
}

bool Active()
{
    return Script().active;
}

void AcceptDialog(const std::vector<std::string>& fileNames)
{
    Script().dialogAnswers.emplace_back(fileNames);
}

void CancelDialog()
{
    Script().dialogAnswers.emplace_back(std::nullopt);
}

void AnswerBox(int result)
{
    Script().boxAnswers.push_back(result);
}

const std::vector<Shown>& Record()
{
    return Script().record;
}

bool TakeDialogAnswer(const std::string& name, const std::string& filter,
                      std::vector<std::string>& fileNames)
{
    State& s = Script();
    std::optional<std::vector<std::string>> answer;
    if (!s.dialogAnswers.empty()) {
        answer = s.dialogAnswers.front();
        s.dialogAnswers.pop_front();
    }
    // An accepted but empty list counts as a cancel: AcceptDialog({}) makes this return false and
    // records an empty text.
    const bool accepted = answer && !answer->empty();
    fileNames = accepted ? *answer : std::vector<std::string>();
    s.record.push_back({Shown::Dialog, name, filter, accepted ? fileNames.front() : ""});
    return accepted;
}

int TakeBoxAnswer(Shown::Kind kind, const std::string& caption, const std::string& text,
                  int firstButton)
{
    State& s = Script();
    // An empty queue gives the box's first button, IDOK or IDYES.
    int result = firstButton;
    if (!s.boxAnswers.empty()) {
        result = s.boxAnswers.front();
        s.boxAnswers.pop_front();
    }
    // Boxes have no component name, so name is recorded empty.
    s.record.push_back({kind, "", caption, text});
    return result;
}

} // namespace vcl::script
