#pragma once

class JobRunner;

// The job bodies that are the card index's own long operations: load (1), import and merge (2),
// insert (6) and move (7). CSV import (9) joins when the CSV reader offers its operation.
class DataJobs
{
public:
    static void Install(JobRunner& runner);
};
