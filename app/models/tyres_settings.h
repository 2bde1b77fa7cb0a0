#pragma once

// The tyres of a session card, one column only: front and rear. is_new is a text, not a flag: it
// names the tyre's state ("Nuova" by default, "Usata", or a state label the sheet chose) and is
// stored as given, the empty text included.

#include <nlohmann/json.hpp>
#include <string>

#include "models/models_export.h"

namespace ombrivo {

struct OMBRIVO_MODELS_EXPORT TyreDetails {
    std::string brand;
    std::string size;
    std::string compound;
    std::string pressure_cold;
    std::string pressure_hot;  // bar
    std::string warmer_time;
    std::string warmer_temp;      // °C
    std::string wear_left_pre;    // mm
    std::string wear_right_pre;   // mm
    std::string wear_left_post;   // mm
    std::string wear_right_post;  // mm
    std::string laps;
    std::string is_new = "Nuova";

    // The JSON form: the thirteen texts in field order.
    nlohmann::ordered_json to_dict() const;
    // The tyre `data` describes; a missing is_new reads as "Nuova". Throws KindError.
    static TyreDetails from_dict(const nlohmann::ordered_json& data);

    friend bool operator==(const TyreDetails&, const TyreDetails&) = default;
};

struct OMBRIVO_MODELS_EXPORT TyresSettings {
    TyreDetails front;
    TyreDetails rear;

    // The JSON form: front, then rear, as nested objects.
    nlohmann::ordered_json to_dict() const;
    // The tyres `data` describes; a missing tyre is a default one. Throws KindError (a tyre
    // that is no object names "data").
    static TyresSettings from_dict(const nlohmann::ordered_json& data);

    friend bool operator==(const TyresSettings&, const TyresSettings&) = default;
};

}  // namespace ombrivo
