#pragma once

#include <QtGlobal>

// With HAKONIWA_BENCH_SMOKE set, a benchmark runs once at a small size so the test run can show it
// still builds and runs. Its figures then mean nothing, so no budget decides its exit code.
inline bool benchSmoke()
{
    return qEnvironmentVariableIsSet("HAKONIWA_BENCH_SMOKE");
}

inline int benchCount(int full, int smoke = 1)
{
    return benchSmoke() ? smoke : full;
}
