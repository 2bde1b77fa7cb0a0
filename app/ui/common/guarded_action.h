#pragma once

// The boundary of a user action: no exception may leave a Qt slot (Qt ends the program), so
// every action that calls the storage runs through run_guarded, which turns any failure into
// the action's error box.

#include <QWidget>
#include <exception>
#include <string>
#include <utility>

#include "ui/common/prompts.h"
#include "ui/common/view_text.h"

namespace ombrivo {

// Runs `action`; gives true when it ran to its end. A failure of any kind shows an error box
// titled with the text of title_key, whose text is that of text_key with the error's own text
// as {err}, or the error's own text alone when text_key is null; then gives false.
template <typename Action>
bool run_guarded(QWidget* parent, const char* title_key, const char* text_key, Action&& action) {
    std::string err;
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const std::exception& e) {
        err = e.what();
    } catch (...) {
        err = "unknown error";
    }
    prompts().error(parent, ui_text(title_key),
                    text_key != nullptr ? ui_text(text_key, {{"err", err}}) : to_qstring(err));
    return false;
}

}  // namespace ombrivo
