/*
 * A module library that plays a binary expert for the tests: it describes
 * itself, "downloads" two files, finds one review page and recognises a file
 * by writing its output. Built in three forms: the first version, a second
 * version with another title and without LoadReviews and LoadFromFile, and one whose
 * GetDllInfo fails.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <libxml/tree.h>

#include "TestExpertModule.h"

/* One record for the loaded library, never cleared between calls: calls counts up, and a field
   that a function does not set keeps the value of an earlier call. LoadFromFile, for example,
   renews just the count and the output path. */
static TestExpertCall lastCall;
/* Returned by the loading and recognising functions until it is set again. */
static int32_t nextResult;

/* Gives a heap copy that passes to the receiver, or null when memory runs out. The text itself
   must not be null. */
static char* CopyText(const char* text)
{
    char* copy = malloc(strlen(text) + 1);
    if (copy != NULL)
        strcpy(copy, text);
    return copy;
}

/* Cuts the text to size - 1 characters and always ends it with a zero: with a size of 4, "Site"
   becomes "Sit". Null is stored as an empty text. */
static void CopyField(char* target, size_t size, const char* text)
{
    snprintf(target, size, "%s", text != NULL ? text : "");
}

/* Hands out the live record, not a copy, so later calls change what the pointer shows. */
KD_EXPORT const TestExpertCall* TestExpertLastCall(void)
{
    return &lastCall;
}

KD_EXPORT void TestExpertSetResult(int32_t result)
{
    nextResult = result;
}

/* Each call builds a new record whose texts and channel list are heap blocks of their own; nothing
   in it points to static data. */
KD_EXPORT ModuleInfo* KD_CALL GetDllInfo(void)
{
#ifdef TEST_EXPERT_NO_INFO
    return NULL;
#else
    static const uint16_t channels[] = {3, 7, 12};
    ModuleInfo* info = calloc(1, sizeof *info);
    if (info == NULL)
        return NULL;
    info->expertId = 0x54455354u; /* "TEST" */
#if TEST_EXPERT_VERSION == 2
    info->title = CopyText("Test expert 2");
#else
    info->title = CopyText("Test expert");
#endif
    info->dataTypes = KD_DATA_PROGRAMS | KD_DATA_ANNOUNCES | KD_DATA_ONLINE;
    info->topicality = 1;
    info->description = CopyText("A module for the tests");
    info->copyright = CopyText("Nobody");
    info->url = CopyText("http://127.0.0.1/");
    info->channelCount = 3;
    /* The size is in bytes, 6 for three 16-bit numbers. The channelCount above is written by hand
       and must change together with the array. */
    info->channels = malloc(sizeof channels);
    if (info->channels != NULL)
        memcpy(info->channels, channels, sizeof channels);
    info->minimumInterval = 3600;
    return info;
#endif
}

/* Keeps the document's address and copies its root's name, since the document belongs to the
   caller. No document, or one without a root, gives an empty name. */
static void NoteSite(const struct _xmlDoc* site)
{
    lastCall.site = site;
    lastCall.hasSite = site != NULL;
    const xmlNode* root = site != NULL ? xmlDocGetRootElement(site) : NULL;
    CopyField(lastCall.siteRoot, sizeof lastCall.siteRoot, root != NULL ? (const char*)root->name : "");
}

/* Writes a small file and describes it in a new list node placed before next. Folder and name are
   joined as they are, so the folder must end with a separator. */
static LoadedFileNode* NewNode(const char* folder, const char* name, int32_t day,
                               LoadedFileNode* next)
{
    LoadedFileNode* node = calloc(1, sizeof *node);
    char path[1024];
    snprintf(path, sizeof path, "%s%s", folder, name);
    FILE* file = fopen(path, "wb");
    /* The node is returned even if the file could not be created. */
    if (file != NULL) {
        fputs("downloaded\n", file);
        fclose(file);
    }
    node->path = CopyText(path);
    node->firstDay = day;
    /* Days are counted in seconds here, so this is one day after firstDay. */
    node->lastDay = day + 86400;
    node->pairCount = 1;
    /* Each pair takes two elements, so a pairCount of 1 needs room for two. */
    node->pairs = malloc(2 * sizeof *node->pairs);
    node->pairs[0] = 3;
    node->pairs[1] = 1;
    node->dataTime = day;
    node->next = next;
    return node;
}

KD_EXPORT int32_t KD_CALL LoadPrograms(ProgramsRequest* request)
{
    ++lastCall.calls;
    lastCall.channelCount = request->channelCount;
    lastCall.firstChannel = request->channelCount > 0 ? request->channels[0] : 0;
    lastCall.firstDay = request->firstDay;
    lastCall.dayCount = request->dayCount;
    lastCall.statusBytes = 0;
    /* Adds up channels times days bytes; if either count is zero, the matrix is not touched. */
    for (int32_t i = 0; i < request->channelCount * request->dayCount; ++i)
        lastCall.statusBytes += request->statusMatrix[i];
    lastCall.autoLoad = request->autoLoad;
    lastCall.lastDataTime = request->lastDataTime;
    /* -1 tells a missing flag from one that is zero. The flag is noted but not obeyed. */
    lastCall.cancel = request->cancel != NULL ? *request->cancel : -1;
    lastCall.hasLog = request->log != NULL;
    lastCall.host = request->host;
    NoteSite(request->site);
    CopyField(lastCall.proxyUser, sizeof lastCall.proxyUser, request->proxyUser);
    CopyField(lastCall.cacheFolder, sizeof lastCall.cacheFolder, request->cacheFolder);
    CopyField(lastCall.incomingFolder, sizeof lastCall.incomingFolder, request->incomingFolder);
    if (request->log != NULL)
        fputs("module: downloading\n", request->log);
    /* With a different result, request->results stays as the caller left it. */
    if (nextResult == KD_RESULT_SUCCESS) {
        /* Built first because the first node needs its address. The list then reads first.txt,
           second.txt, one day apart. */
        LoadedFileNode* second = NewNode(request->incomingFolder, "second.txt", request->firstDay + 86400, NULL);
        request->results = NewNode(request->incomingFolder, "first.txt", request->firstDay, second);
    }
    return nextResult;
}

#if TEST_EXPERT_VERSION != 2
KD_EXPORT int32_t KD_CALL LoadReviews(ReviewRequest* request)
{
    ++lastCall.calls;
    lastCall.host = request->host;
    lastCall.query = request->query;
    lastCall.cancel = request->cancel != NULL ? *request->cancel : -1;
    CopyField(lastCall.proxyUser, sizeof lastCall.proxyUser, request->proxyUser);
    /* The record has no field for the page folder, so cacheFolder holds it after this call. */
    CopyField(lastCall.cacheFolder, sizeof lastCall.cacheFolder, request->pageFolder);
    if (request->statusLines != NULL) {
        StatusLine* line = malloc(sizeof *line);
        line->owner = request->query != NULL ? request->query->owner : NULL;
        line->text = CopyText("Test expert: searching");
        /* The line is not freed here: it passes to the receiver, together with its text. */
        request->statusLines->SendLine(request->statusLines->context, line);
    }
    ReviewPage* page = calloc(1, sizeof *page);
    page->path = CopyText("page.htm");
    page->source = CopyText("Test expert");
    page->address = CopyText("");
    page->year = 1999;
    page->countryCount = 1;
    page->countries = malloc(1);
    page->countries[0] = 7;
    /* The page goes to the head of the caller's list, whatever result is returned. */
    page->next = request->pages;
    request->pages = page;
    return nextResult;
}
#endif

#if TEST_EXPERT_VERSION != 2
/* Writes the three paths it was given, parted by bars, so that a test can read back what arrived. */
KD_EXPORT int32_t KD_CALL LoadFromFile(RecogniseRequest* request)
{
    ++lastCall.calls;
    CopyField(lastCall.outputPath, sizeof lastCall.outputPath, request->outputPath);
    /* The file is made before the set result is returned, so a failing result also leaves an
       output. */
    FILE* file = fopen(request->outputPath, "wb");
    if (file == NULL)
        return KD_RESULT_ERROR;
    fprintf(file, "%s|%s|%s\n", request->incomingPath, request->convertedPath, request->workFolder);
    fclose(file);
    return nextResult;
}
#endif

/* Only notes the request and writes no output file. The channel list is read just when its count
   is above zero, so it may be null for an empty one. */
KD_EXPORT int32_t KD_CALL LoadFromBuffer(BufferRequest* request)
{
    ++lastCall.calls;
    NoteSite(request->site);
    lastCall.channelCount = request->channels.count;
    lastCall.firstChannel = request->channels.count > 0 ? request->channels.items[0] : 0;
    lastCall.hasLog = request->log != NULL;
    lastCall.cancel = request->cancel != NULL ? *request->cancel : -1;
    CopyField(lastCall.text, sizeof lastCall.text, request->text);
    CopyField(lastCall.outputPath, sizeof lastCall.outputPath, request->outputPath);
    CopyField(lastCall.additionsPath, sizeof lastCall.additionsPath, request->additionsPath);
    return nextResult;
}
