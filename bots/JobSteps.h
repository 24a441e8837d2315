#pragma once
// How the staff do each kind of job a station posts: the steps, their order,
// the task's kind, priority and matching. The one place a job becomes a script.
#include "stations/JobBoard.h"

class BotTask;

class BotTaskPool;

// A fresh task (from `pool`'s free list) with the steps that do `job`.
BotTask* BuildJobTask(BotTaskPool& pool, const Job& job);
