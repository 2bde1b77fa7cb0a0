/*
 * Stands in for the program's prompts while a test runs. Questions and file dialogs first take an
 * answer from one queue, then are recorded and shown to the hook, and last return the answer;
 * message boxes are only recorded. The queue is shared by both kinds of answer, so a test must
 * fill it in the order in which the prompts will appear.
 */
#include "support/qt/recording_prompts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ombrivo::test {

// Keeps the service that was active before, so nested doubles have to be destroyed in reverse
// order of their creation.
RecordingPrompts::RecordingPrompts() : previous_(install_prompts(this)) {}

RecordingPrompts::~RecordingPrompts() {
    // Restored before the check, so the earlier service is back whether or not answers are left.
    install_prompts(previous_);
    if (!answers_.empty()) {
        ADD_FAILURE() << answers_.size() << " prepared prompt answer(s) were never asked for";
    }
}

void RecordingPrompts::answer_yes() {
    answers_.emplace_back(true);
}

void RecordingPrompts::answer_no() {
    answers_.emplace_back(false);
}

void RecordingPrompts::answer_file(const QString& path) {
    answers_.emplace_back(path);
}

PromptRecord RecordingPrompts::last() const {
    if (records_.empty()) {
        ADD_FAILURE() << "no prompt was shown";
        return {};
    }
    return records_.back();
}

int RecordingPrompts::count(PromptKind kind) const {
    return static_cast<int>(
        std::count_if(records_.begin(), records_.end(),
                      [kind](const PromptRecord& r) { return r.kind == kind; }));
}

// The hook and the installed service stay as they are.
void RecordingPrompts::clear() {
    records_.clear();
    answers_.clear();
}

void RecordingPrompts::record(PromptRecord entry) {
    // Stored before the hook runs, so a hook that looks at last() or count() already sees this
    // prompt.
    records_.push_back(entry);
    if (hook_) {
        hook_(records_.back());
    }
}

RecordingPrompts::Answer RecordingPrompts::next_answer(const PromptRecord& entry, bool want_file) {
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected " << to_string(entry.kind) << " \""
                      << entry.title.toStdString() << "\": no answer was prepared";
        // The fallback is "no" or a cancelled dialog, so the code under test can go on after the
        // failure is noted.
        return want_file ? Answer(QString()) : Answer(false);
    }
    Answer answer = answers_.front();
    answers_.pop_front();
    // The answer has already left the queue, so one of the wrong kind is used up and does not
    // shift onto the next prompt.
    if (std::holds_alternative<QString>(answer) != want_file) {
        ADD_FAILURE() << to_string(entry.kind) << " \"" << entry.title.toStdString()
                      << "\" got an answer of the wrong kind";
        return want_file ? Answer(QString()) : Answer(false);
    }
    return answer;
}

void RecordingPrompts::information(QWidget* parent, const QString& title, const QString& text) {
    record({PromptKind::information, title, text, DefaultAnswer::yes, {}, parent});
}

void RecordingPrompts::warning(QWidget* parent, const QString& title, const QString& text) {
    record({PromptKind::warning, title, text, DefaultAnswer::yes, {}, parent});
}

void RecordingPrompts::error(QWidget* parent, const QString& title, const QString& text) {
    record({PromptKind::error, title, text, DefaultAnswer::yes, {}, parent});
}

bool RecordingPrompts::question(QWidget* parent, const QString& title, const QString& text,
                                DefaultAnswer default_answer) {
    const PromptRecord entry{PromptKind::question, title, text, default_answer, {}, parent};
    // Taken before record() runs the hook, so a prompt opened from the hook gets the following
    // answer and not this one.
    const Answer answer = next_answer(entry, false);
    record(entry);
    // next_answer() returns a bool whenever want_file is false, even after a failure, so this get
    // cannot throw.
    return std::get<bool>(answer);
}

QString RecordingPrompts::open_file(QWidget* parent, const FileDialogOptions& options) {
    const PromptRecord entry{PromptKind::open_file, options.title, {},
                             DefaultAnswer::yes,    options,       parent};
    const Answer answer = next_answer(entry, true);
    record(entry);
    return std::get<QString>(answer);
}

QString RecordingPrompts::save_file(QWidget* parent, const FileDialogOptions& options) {
    const PromptRecord entry{PromptKind::save_file, options.title, {},
                             DefaultAnswer::yes,    options,       parent};
    const Answer answer = next_answer(entry, true);
    record(entry);
    return std::get<QString>(answer);
}

const char* to_string(PromptKind kind) {
    switch (kind) {
        case PromptKind::information:
            return "information box";
        case PromptKind::warning:
            return "warning box";
        case PromptKind::error:
            return "error box";
        case PromptKind::question:
            return "question box";
        case PromptKind::open_file:
            return "file-open dialog";
        case PromptKind::save_file:
            return "file-save dialog";
    }
    // Reached only by a value outside the enumerators.
    return "prompt";
}

void PrintTo(PromptKind kind, std::ostream* os) {
    *os << to_string(kind);
}

}  // namespace ombrivo::test
