#pragma once

class JobRunner;

// The job bodies that are the card index's own long operations: load (1), import and merge (2),
// insert (6), move (7) and CSV import with its merge (9).
class DataJobs
{
public:
    static void Install(JobRunner& runner);
};
