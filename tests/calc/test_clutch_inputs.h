#pragma once

// The clutch panel's input texts without the panel: each input shows its held value as the panel
// shows it, and a test types over the ones it needs.

#include <map>
#include <string>
#include <utility>

#include "calc/clutch_data.h"

namespace ombrivo::test {

class ClutchInputs {
  public:
    // The texts a freshly built panel shows for values.
    explicit ClutchInputs(const ClutchValues& values) {
        for (const ClutchSide side : CLUTCH_SIDES) {
            for (const auto& [key, value] : values.column(side).items()) {
                texts_[{side, key}] = held_value_text(value);
            }
        }
        texts_[{ClutchSide::next, std::string(DELTA_RPM_KEY)}] = held_value_text(values.delta_rpm);
    }

    // Types text into the input of side and key.
    ClutchInputs& set(ClutchSide side, std::string_view key, std::string text) {
        texts_[{side, std::string(key)}] = std::move(text);
        return *this;
    }
    // Types text into the inputs of key in both columns.
    ClutchInputs& set_both(std::string_view key, const std::string& text) {
        return set(ClutchSide::current, key, text).set(ClutchSide::next, key, text);
    }

    // The inputs as the calculators read them; an input that does not exist reads as "".
    ClutchInputText reader() const {
        return [this](ClutchSide side, std::string_view key) {
            const auto it = texts_.find({side, std::string(key)});
            return it == texts_.end() ? std::string() : it->second;
        };
    }

  private:
    std::map<std::pair<ClutchSide, std::string>, std::string> texts_;
};

}  // namespace ombrivo::test
