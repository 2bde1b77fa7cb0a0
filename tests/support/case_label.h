#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ombrivo::test {

// A row of a TEST_P table that names itself by its `label` member.
template <typename Case>
concept LabelledCase = requires(const Case& row, std::ostream& os) {
    os << row.label;
};

// Names each row of a TEST_P table after the row's `label` member.
struct CaseLabel {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.label;
    }
};

// Prints a row as its label, so that ctest and a failure show the row and not its bytes.
template <LabelledCase Case>
void PrintTo(const Case& row, std::ostream* os) {
    *os << row.label;
}

}  // namespace ombrivo::test

// GoogleTest finds a row's PrintTo only in the namespace of the row's struct, and the test files
// keep their rows in an unnamed namespace, in ombrivo or in ombrivo::test: in each file that
// includes this header these are the same unnamed namespaces as the file's own.
namespace ombrivo {
namespace {
using test::PrintTo;
}  // namespace
}  // namespace ombrivo

namespace ombrivo::test {
namespace {
using test::PrintTo;
}  // namespace
}  // namespace ombrivo::test
