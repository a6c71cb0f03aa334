#ifndef KADRUM_TEST_EXPERT_MODULE_H
#define KADRUM_TEST_EXPERT_MODULE_H
/* What the test expert module saw of the last block it was handed, read by
 * the tests through its TestExpertLastCall export. */

#include <stdint.h>

#include "KadrumModule.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TestExpertCall {
    int32_t calls; /* calls of LoadPrograms, LoadReviews and LoadFromFile so far */
    int32_t channelCount;
    uint16_t firstChannel;
    int32_t firstDay;
    int32_t dayCount;
    int32_t statusBytes; /* sum of the status matrix */
    uint16_t autoLoad;
    int32_t lastDataTime;
    int32_t cancel;   /* the cancel flag's value during the call */
    int32_t hasLog;   /* a run log was passed */
    int32_t hasSite;  /* a site description was passed */
    const void* site; /* the description's document */
    const void* host;
    const void* query;
    char proxyUser[64];
    char cacheFolder[512];
    char incomingFolder[512];
    char outputPath[512];
    char siteRoot[64]; /* name of the description's root element */
    char text[256];    /* the page text of LoadFromBuffer */
    char additionsPath[512];
} TestExpertCall;

typedef const TestExpertCall* (*TestExpertLastCallFunction)(void);
/* The result code the next calls return (0 unless set). */
typedef void (*TestExpertSetResultFunction)(int32_t result);

#ifdef __cplusplus
}
#endif

#endif
