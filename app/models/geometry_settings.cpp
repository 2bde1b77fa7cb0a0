/*
 * Reads and writes the chassis measures by passing GEOMETRY_FIELDS to the shared record walkers,
 * which do the kind tests.
 */
#include "models/geometry_settings.h"

#include "models/record_fields.h"

namespace ombrivo {

namespace {

using namespace record_fields;

// The order here sets the order of the written members and, when two texts are faulty, which is
// reported: the earlier one.
constexpr auto GEOMETRY_FIELDS = std::tuple{
    text("fork_height", &GeometrySettings::fork_height),
    text("shock_length", &GeometrySettings::shock_length),
    text("wheelbase", &GeometrySettings::wheelbase),
    text("chain_links", &GeometrySettings::chain_links),
    text("shock_length_current", &GeometrySettings::shock_length_current),
};

}  // namespace

nlohmann::ordered_json GeometrySettings::to_dict() const {
    return record_fields::to_dict(*this, GEOMETRY_FIELDS);
}

GeometrySettings GeometrySettings::from_dict(const nlohmann::ordered_json& data) {
    return record_fields::from_dict<GeometrySettings>(data, GEOMETRY_FIELDS);
}

}  // namespace ombrivo
