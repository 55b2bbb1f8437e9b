#pragma once
// The constant tables, built once for every test that only reads them.

#include "core/Constants.h"

namespace calyx::test {

inline const Constants &constants() {
    static const Constants c = [] {
        Constants t;
        InitConstants(t);
        return t;
    }();
    return c;
}

}  // namespace calyx::test
