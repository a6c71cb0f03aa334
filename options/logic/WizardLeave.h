#pragma once
// Which way the user leaves a wizard page that runs a job: the page stops
// the job first and completes the move once the job has ended.

enum class WizardLeave { Back, Next, Cancel };
