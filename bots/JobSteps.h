#pragma once
// How the staff do each kind of job a station posts: the steps, their order,
// the task's kind, priority and matching. The one place a job becomes a script.
#include "stations/JobBoard.h"

class BotTask;

// A fresh task (from the free list) with the steps that do `job`.
BotTask* BuildJobTask(const Job& job);
