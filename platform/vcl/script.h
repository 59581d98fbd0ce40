// Scripted answers for the framework's file dialogs and message boxes, so that the tool's
// handlers can be driven without a user (tests on the offscreen platform).
#pragma once

#include <string>
#include <vector>

namespace vcl::script {

// What the framework showed while scripted, in order.
struct Shown {
    enum Kind { Dialog, MessageBox, ExceptionBox };
    Kind kind;
    std::string name;    // the dialog component's Name; empty for boxes
    std::string caption; // box caption; the dialog's filter for dialogs
    std::string text;    // box text; for dialogs the chosen file name, empty when cancelled
};

// From Start until Stop no dialog or box opens: each takes the next queued answer and is
// recorded. Start clears the queues and the record.
void Start();
void Stop();
bool Active();

// The next dialog is accepted with these file names (the first is FileName).
void AcceptDialog(const std::vector<std::string>& fileNames);
// The next dialog is cancelled. A dialog with no queued answer is cancelled too.
void CancelDialog();
// The next message box returns result (IDOK, IDYES, IDNO). A box with no queued answer
// returns its first button, as pressing Enter would.
void AnswerBox(int result);

const std::vector<Shown>& Record();

// Framework side: takes the next dialog answer and records the dialog. Returns false for
// a cancel.
bool TakeDialogAnswer(const std::string& name, const std::string& filter,
                      std::vector<std::string>& fileNames);
// Framework side: records a box and returns its scripted result.
int TakeBoxAnswer(Shown::Kind kind, const std::string& caption, const std::string& text,
                  int firstButton);

} // namespace vcl::script
