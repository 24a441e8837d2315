#pragma once
// The balance report of a headless run (--report FILE.html): one row per
// simulated minute (money, funding level and points, customers served) and the
// stations as the run left them, for designers tuning prices and pacing.
#include <string>
#include <vector>

#include "engine/core/Fields.h"

struct ProgressSample {
    long long seconds = 0;
    int map = 0;
    int money = 0;
    int fundingLevel = 0;
    int fundingAmount = 0;
    int customersServed = 0;
    double memoryMiB = 0;
};

// `state` is the world dump at the end of the run. False when the file cannot be written.
bool WriteBalanceReport(const std::string& path, const std::vector<ProgressSample>& samples,
                        const engine::Json& state);
