#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ombrivo::test {

// Names each row of a TEST_P table after the row's `label` member.
struct CaseLabel {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.label;
    }
};

}  // namespace ombrivo::test
