#pragma once
// The activities a customer may choose on a map, with their weights and the
// activities that rule each one out.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"

struct TaskCfgStr {
    TaskType taskType = TaskType::Default;
    std::vector<TaskType> listBlock;
    float rateUp = 0;

    void Fields(engine::FieldVisitor& v) {
        v.Required("taskType", taskType);
        v("listBlock", listBlock);
        v.Required("rateUp", rateUp);
    }
};

class TaskCustomerData {
  public:
    std::vector<TaskCfgStr> data;

    void Fields(engine::FieldVisitor& v) { v.Required("data", data); }

    // Reads the data asset `name` under `assetRoot`; false (and `error`) when the file is missing or bad.
    bool Load(const std::string& assetRoot, const std::string& name, std::string& error);
};
