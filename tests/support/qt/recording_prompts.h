#pragma once

// The prompts double: records every message box and file dialog and answers questions and file
// dialogs from a queue filled in advance, so no test blocks on a dialog. A prompt that needs an
// answer when the queue is empty, an answer of the wrong kind, and answers left unused when the
// double is destroyed fail the running test.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <ostream>
#include <variant>
#include <vector>

#include "ui/common/prompts.h"

namespace ombrivo::test {

enum class PromptKind { information, warning, error, question, open_file, save_file };

// One prompt as it was shown.
struct PromptRecord {
    PromptKind kind;
    QString title;                                      // the box's or the dialog's title
    QString text;                                       // the box's text; "" for file dialogs
    DefaultAnswer default_answer = DefaultAnswer::yes;  // questions only
    FileDialogOptions file;                             // file dialogs only
    QPointer<QWidget> parent;
};

class RecordingPrompts : public Prompts {
  public:
    // Installs itself as the program's prompts service.
    RecordingPrompts();
    // Puts the previous service back; fails the test when answers were left unused.
    ~RecordingPrompts() override;
    RecordingPrompts(const RecordingPrompts&) = delete;
    RecordingPrompts& operator=(const RecordingPrompts&) = delete;

    // Queues the answer to the next question.
    void answer_yes();
    void answer_no();
    // Queues the answer to the next file dialog ("" cancels it).
    void answer_file(const QString& path);
    // Runs hook on every prompt while it is "open", before it returns.
    void on_prompt(std::function<void(const PromptRecord&)> hook) { hook_ = std::move(hook); }

    const std::vector<PromptRecord>& records() const { return records_; }
    // The last prompt; fails the test and gives an empty record when there was none.
    PromptRecord last() const;
    int count(PromptKind kind) const;
    std::size_t pending_answers() const { return answers_.size(); }
    // Forgets the records and the unused answers.
    void clear();

    void information(QWidget* parent, const QString& title, const QString& text) override;
    void warning(QWidget* parent, const QString& title, const QString& text) override;
    void error(QWidget* parent, const QString& title, const QString& text) override;
    bool question(QWidget* parent, const QString& title, const QString& text,
                  DefaultAnswer default_answer) override;
    QString open_file(QWidget* parent, const FileDialogOptions& options) override;
    QString save_file(QWidget* parent, const FileDialogOptions& options) override;

  private:
    using Answer = std::variant<bool, QString>;
    void record(PromptRecord entry);
    Answer next_answer(const PromptRecord& entry, bool want_file);

    Prompts* previous_;
    std::vector<PromptRecord> records_;
    std::deque<Answer> answers_;
    std::function<void(const PromptRecord&)> hook_;
};

// Names of the kinds, for test messages.
const char* to_string(PromptKind kind);
void PrintTo(PromptKind kind, std::ostream* os);

}  // namespace ombrivo::test
