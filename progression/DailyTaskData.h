#pragma once
// The daily goals, read from <assetRoot>/data/DailyTaskData.json. Progress is
// stored by goal type, so goal i is the goal of DailyTaskType i.
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"

struct TaskData {
    DailyTaskType type = DailyTaskType::ClearTrash;
    int NumberRequired = 1;
    int TokenReward = 0;
    void Fields(engine::FieldVisitor& v) {
        v.Required("type", type);
        v.Required("NumberRequired", NumberRequired);
        v.Required("TokenReward", TokenReward);
    }
};

class DailyTaskData {
  public:
    std::vector<TaskData> taskData;
    int quantityOfGem = 0;      // gems in the chest that five reached goals open
    int dayToResetBPQuest = 1;  // days from one reset to the next
    void Fields(engine::FieldVisitor& v) {
        v.Required("taskData", taskData);
        v("quantityOfGem", quantityOfGem);
        v("dayToResetBPQuest", dayToResetBPQuest);
    }
};
