#pragma once
// The services every job works with, owned by the application and
// outliving every job: the channel to the windows, the owner of the job
// threads, the lock that keeps jobs from reading while the model changes,
// and the folder of the named locks.

#include "loading/JobRunner.h"
#include "platform/jobs/JobBridge.h"
#include "platform/jobs/ModelLock.h"
#include "platform/lock/LockFolder.h"

struct JobEnvironment {
    kd::JobBridge& bridge;
    JobRunner& runner;
    kd::ModelLock& modelLock;
    // Null: the user's own lock folder.
    const kd::LockFolder* lockFolder = nullptr;
};
