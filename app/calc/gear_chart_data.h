#pragma once

// What the gear chart draws, as data: engine speed against road speed for each gear of the
// current and the next column, the straight-line reference marks, the axis ranges and the
// hover read-out.
//
// One measurement scales the chart: the highest engine speed on the straight, the gear it was
// reached in and the GPS speed there, both speeds above zero. K (km/h per rpm x final drive / gear
// ratio) is fixed so that the current column's curve of that gear passes through the measured
// point; the road speed of gear i at engine speed n is then n x (final drive / ratio of gear i) x
// K. The next column takes no part in K: its curves show where the planned gearing would put each
// gear.
//
// The axis ranges are the data's extent with a 5% margin on each side, the reference lines and
// the measured point included, so every curve stays clear of the frame. A reference gear
// outside 1 to 6 has no ratio to scale by and fails the chart, as does a scale that overflows.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/gearing.h"
#include "calc/sampling.h"

namespace ombrivo {

enum class GearColumn { current, next };

// The straight-line data as typed and the ratios of both columns.
struct GearChartInputs {
    std::string max_rpm;         // rpm, typed decimal
    std::string reference_gear;  // typed whole number, 1 to 6
    std::string gps_speed;       // km/h, typed decimal
    std::optional<double> final_drive_current;
    std::optional<double> final_drive_next;
    GearRatios current;
    GearRatios next;
};

// A gear that has a curve in a column: the final drive the column uses and the gear's ratio.
struct GearDrive {
    double final_drive;
    double gear_ratio;
};

// What the read-out needs, fixed when the chart is drawn.
struct GearHoverData {
    std::array<std::optional<GearDrive>, GEAR_COUNT> current;
    std::array<std::optional<GearDrive>, GEAR_COUNT> next;
    double k = 0;  // km/h per (rpm x final drive / gear ratio)
};

// One curve: the road speed at each engine-speed sample.
struct GearCurve {
    int gear;  // 1 to 6
    GearColumn column;
    std::vector<double> road_speed;  // km/h
};

struct AxisRange {
    double lower = 0;
    double upper = 1;
};

enum class GearChartStatus {
    drawn,           // the data below is complete
    missing_inputs,  // K cannot be worked out: the chart area shows its help text
    failed,          // see failure
};

struct GearChartData {
    GearChartStatus status = GearChartStatus::missing_inputs;
    std::string failure;  // what failed, in English

    double max_rpm = 0;      // rpm
    int reference_gear = 0;  // 1 to 6
    double gps_speed = 0;    // km/h
    double k = 0;
    std::vector<double> rpm;  // the engine-speed samples, shared by every curve
    // The current column's curves in gear order, then the next column's.
    std::vector<GearCurve> curves;
    AxisRange road_speed_range;  // km/h
    AxisRange rpm_range;

    // Legend texts of the reference marks.
    std::string max_rpm_label;  // "RPM max 11,500"
    std::string gps_label;      // "V GPS 145 km/h"
    std::string marker_label;   // "M6 @ rettilineo"
    // The two-line note beside the measured point, and where its text starts; its arrow points
    // at (gps_speed, max_rpm).
    std::string note_text;
    double note_x = 0;  // km/h
    double note_y = 0;  // rpm

    GearHoverData hover;
};

// Gives the chart's data for the inputs (see above); never throws.
GearChartData gear_chart_data(const GearChartInputs& inputs);

// Gives the read-out at road speed `speed` (km/h): a header, the speed, and one row per gear
// with a curve in either column (engine speed now, planned, and their difference).
std::string gear_readout(const GearHoverData& hover, double speed);

}  // namespace ombrivo
