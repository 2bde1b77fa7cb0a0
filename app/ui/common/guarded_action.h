#pragma once

// The boundary of a user action: no exception may leave a Qt slot (Qt ends the program), so
// every action that calls the storage runs through run_guarded, which turns any failure into
// the action's error box.

#include <QWidget>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "ui/common/prompts.h"
#include "ui/common/view_text.h"

namespace ombrivo {

// Runs `action`; gives the text of its failure of any kind ("unknown error" for one that is no
// std::exception), or no value when it ran to its end.
template <typename Action>
std::optional<std::string> failure_of(Action&& action) {
    try {
        std::forward<Action>(action)();
        return std::nullopt;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Runs `action`; gives true when it ran to its end. A failure of any kind shows an error box
// titled with the text of title_key, whose text is that of text_key with the error's own text
// as {err}, or the error's own text alone when text_key is null; then gives false.
template <typename Action>
bool run_guarded(QWidget* parent, const char* title_key, const char* text_key, Action&& action) {
    const std::optional<std::string> err = failure_of(std::forward<Action>(action));
    if (!err) {
        return true;
    }
    prompts().error(parent, ui_text(title_key),
                    text_key != nullptr ? ui_text(text_key, {{"err", *err}}) : to_qstring(*err));
    return false;
}

}  // namespace ombrivo
