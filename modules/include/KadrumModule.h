#ifndef KADRUM_MODULE_H
#define KADRUM_MODULE_H
/*
 * The boundary between the program and its module libraries: the review
 * plug-ins, the programme-source modules, the recognition module loader.dll
 * and the logo module images.dll. Every record that crosses it is here, in
 * its fixed field order; on 32-bit builds the byte offsets are checked at
 * compile time.
 *
 * Texts are zero-terminated Windows-1251 strings; paths of files and
 * folders are the file system's own bytes (UTF-8), folders ending in "/".
 * Times are 32-bit time values. The program and the modules share one C run-time heap: whatever a
 * module hands over it allocates with malloc and the program releases with
 * free, and the reverse.
 *
 * Every export takes one argument, the address of its block, and returns a
 * result code; GetDllInfo takes none and returns its record (null on
 * failure), GetBitmap takes three numbers.
 */

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32) && !defined(_WIN64)
#define KD_CALL __stdcall
#else
#define KD_CALL
#endif

#if defined(_WIN32)
#define KD_EXPORT __declspec(dllexport)
#else
#define KD_EXPORT __attribute__((visibility("default")))
#endif

/* Result codes of experts, modules, plug-ins and jobs. */
enum {
    KD_RESULT_SUCCESS = 0,
    KD_RESULT_MISSING = 10001,        /* information, module or function missing */
    KD_RESULT_POSTPONED = 10002,      /* nothing needed */
    KD_RESULT_ERROR = 10003,
    KD_RESULT_NOT_RECOGNISED = 10004,
    KD_RESULT_CANCELLED = 10005
};

/* Data types of an expert. */
enum {
    KD_DATA_PROGRAMS = 0x1,
    KD_DATA_ANNOUNCES = 0x2,
    KD_DATA_REVIEWS = 0x4,
    KD_DATA_ONLINE = 0x80,
    KD_DATA_OFFLINE = 0x100,
    KD_DATA_LOCAL_TITLE = 0x400
};

/* The libxml2 document of a site description; an incoming XML file comes
 * as a libxml2 reader (it may be too large to hold as a tree). */
struct _xmlDoc;
struct _xmlTextReader;

/* A body received by the host's HTTP functions: malloc'd by the host, freed
 * by the module with free. */
typedef struct KdHttpBody {
    char* data;
    uint32_t size;
} KdHttpBody;

/*
 * The job's Internet session as the program lends it to a module: the module
 * calls these with the session pointer of its block. Headers are extra
 * request header lines joined by CR LF, or null. Each returns 0 when a
 * response arrived (its HTTP status in *status, its body in *body),
 * KD_RESULT_CANCELLED when the cancel flag was raised and KD_RESULT_ERROR on
 * any other failure (*body stays empty).
 */
typedef struct KdHttpHost {
    int32_t (*Get)(void* session, const char* url, const char* headers,
                   volatile const int32_t* cancel, int32_t* status, KdHttpBody* body);
    int32_t (*Post)(void* session, const char* url, const char* headers, const void* data,
                    uint32_t size, volatile const int32_t* cancel, int32_t* status,
                    KdHttpBody* body);
} KdHttpHost;

/* One line of a review search for the main window's log. The sender
 * allocates the block and the text with malloc; the receiver frees both. */
typedef struct StatusLine {
    void* owner; /* the film whose search the line belongs to */
    char* text;
} StatusLine;

/* Where a plug-in sends its status lines; the call returns once the line was
 * handled or dropped, and always takes the block over. */
typedef struct KdLogSink {
    void* context;
    void (*SendLine)(void* context, StatusLine* line);
} KdLogSink;

/* A list of 16-bit channel ids lent for one call. */
typedef struct KdWordArray {
    const uint16_t* items;
    int32_t count;
} KdWordArray;

/* The information record of a module library. */
typedef struct ModuleInfo {
    uint32_t expertId; /* four characters, first character highest */
    char* title;
    uint16_t dataTypes;
    uint8_t topicality; /* 0 today ... 4 this month */
    uint8_t reserved1;
    char* description;
    char* copyright;
    char* url;
    int32_t channelCount;
    uint16_t* channels;
    uint16_t minimumInterval; /* seconds between two runs */
    uint16_t reserved2;
} ModuleInfo;

/* One downloaded file of a LoadPrograms call. */
typedef struct LoadedFileNode {
    uint32_t expertId; /* written by the program after the call */
    char* path;
    int32_t firstDay;
    int32_t lastDay;
    int32_t pairCount;
    uint16_t* pairs; /* channel id, status bits (1 programmes, 2 announcements) */
    int32_t dataTime;
    int32_t notBefore;
    struct LoadedFileNode* next;
} LoadedFileNode;

/* The block of LoadPrograms. */
typedef struct ProgramsRequest {
    const KdHttpHost* host;
    void* session;
    const char* proxyUser;
    const char* proxyPassword;
    int32_t channelCount;
    const uint16_t* channels; /* ascending */
    int32_t firstDay;
    int32_t dayCount;
    /* days x channels bytes, day-major; bit 0 programmes present, bit 1
     * announcements present; 3 for a channel the expert does not serve */
    const uint8_t* statusMatrix;
    uint16_t autoLoad;
    uint16_t reserved;
    volatile const int32_t* cancel;
    FILE* log;
    int32_t lastDataTime;
    const char* cacheFolder;
    const char* incomingFolder;
    LoadedFileNode* results; /* out, null on entry */
    struct _xmlDoc* site;    /* the site description for script experts */
} ProgramsRequest;

/* The film a review plug-in searches for. Lists are TAB-joined texts or null. */
typedef struct ReviewQuery {
    char* russianTitles;
    char* originalTitles;
    char* directors;
    char* nativeDirectors;
    uint32_t year; /* 0 unknown */
    uint32_t countryCount;
    uint8_t* countries;
    void* owner; /* the film, copied into every StatusLine */
} ReviewQuery;

/* One page a review plug-in found; allocated and zeroed by the plug-in. */
typedef struct ReviewPage {
    char* path;
    char* source;
    char* address;
    char* russianTitles;
    char* originalTitles;
    char* directors;
    char* nativeDirectors;
    uint32_t year;
    uint32_t countryCount;
    uint8_t* countries;
    uint32_t genreCount;
    uint8_t* genres;
    struct ReviewPage* next;
} ReviewPage;

/* The block of LoadReviews. */
typedef struct ReviewRequest {
    const KdHttpHost* host;
    void* session;
    const char* proxyUser;
    const char* proxyPassword;
    const KdLogSink* statusLines;
    ReviewQuery* query;
    const char* pageFolder;
    volatile const int32_t* cancel;
    FILE* log;
    ReviewPage* pages; /* in and out */
} ReviewRequest;

/* A channel of the kernel as the recognition module sees it. */
typedef struct KdChannelTitle {
    uint16_t id;
    uint16_t reserved;
    const char* title;
} KdChannelTitle;

/*
 * What the program tells the recognition module of itself for one call: the
 * kernel's channels, by which the module names the channels of a listing,
 * the modules folder, which holds the module's alias file
 * "loader_channels.txt" (lines "id<TAB>alias", and "id<TAB>xmltv:ID" for
 * the channel an XMLTV listing gives that id), and where the module reports
 * each channel name it could not place (once per name and call; null when
 * the program does not want them). Lent for the call.
 */
typedef struct KdLoaderHost {
    const KdChannelTitle* channels;
    int32_t channelCount;
    const char* modulesFolder;
    void* context;
    void (*UnknownChannel)(void* context, const char* name);
} KdLoaderHost;

/* The block of a module's LoadFromFile. */
typedef struct RecogniseRequest {
    const char* incomingPath;
    const char* convertedPath;
    const char* outputPath;
    const char* workFolder;
} RecogniseRequest;

/* The block of loader.dll's LoadFromBuffer. */
typedef struct BufferRequest {
    const char* text;
    const char* outputPath;
    const char* additionsPath; /* empty when not wanted */
    FILE* log;
    KdWordArray channels;
    struct _xmlDoc* site;
    const KdLoaderHost* host;
    volatile const int32_t* cancel; /* the job's cancel flag, polled between lines; may be null */
} BufferRequest;

/* The block of loader.dll's LoadFromXML. The program has read the file up to
 * its root element; the reader stands on it and the module reads it forward,
 * the file being parsed as it goes. Afterwards the program reads on to the
 * end and takes nothing of the run (its output, log lines or channel names)
 * when the file turns out not well formed. */
typedef struct XmlRequest {
    struct _xmlTextReader* reader;
    const char* outputPath;
    const char* unused; /* passed empty */
    FILE* log;
    KdWordArray channels;
    const KdLoaderHost* host;
} XmlRequest;

/* The block of loader.dll's LoadFromBinary. */
typedef struct BinaryRequest {
    const char* inputPath;
    const char* outputPath;
    FILE* log;
    KdWordArray channels;
    const KdLoaderHost* host;
} BinaryRequest;

/* The block of loader.dll's ParseChannel; the result holds the channel id in
 * its low 16 bits, 0 when unknown. */
typedef struct ChannelRequest {
    const char* channelName;
    FILE* log;
    KdWordArray channels;
    const KdLoaderHost* host;
} ChannelRequest;

/* A picture of images.dll: width x height pixels 0x00RRGGBB, top row first;
 * the record and the pixels are malloc'd, the program frees both. */
typedef struct KdBitmap {
    int32_t width;
    int32_t height;
    uint32_t* pixels;
} KdBitmap;

enum {
    KD_BITMAP_CATEGORY = 1,
    KD_BITMAP_CHANNEL = 2,
    KD_BITMAP_SMALL = 1,
    KD_BITMAP_LARGE = 2
};

typedef ModuleInfo* (KD_CALL* GetDllInfoFunction)(void);
typedef int32_t (KD_CALL* LoadProgramsFunction)(ProgramsRequest* request);
typedef int32_t (KD_CALL* LoadReviewsFunction)(ReviewRequest* request);
typedef int32_t (KD_CALL* LoadFromFileFunction)(RecogniseRequest* request);
typedef int32_t (KD_CALL* LoadFromBufferFunction)(BufferRequest* request);
typedef int32_t (KD_CALL* LoadFromXmlFunction)(XmlRequest* request);
typedef int32_t (KD_CALL* LoadFromBinaryFunction)(BinaryRequest* request);
typedef int32_t (KD_CALL* ParseChannelFunction)(ChannelRequest* request);
typedef KdBitmap* (KD_CALL* GetBitmapFunction)(int32_t kind, int32_t id, int32_t size);

#if UINTPTR_MAX == 0xFFFFFFFFu
#include <stddef.h>
#ifdef __cplusplus
#define KD_CHECK_LAYOUT(condition, what) static_assert(condition, what)
#else
#define KD_CHECK_LAYOUT(condition, what) _Static_assert(condition, what)
#endif
KD_CHECK_LAYOUT(sizeof(ModuleInfo) == 36 && offsetof(ModuleInfo, dataTypes) == 8 &&
                    offsetof(ModuleInfo, topicality) == 10 &&
                    offsetof(ModuleInfo, description) == 12 &&
                    offsetof(ModuleInfo, channels) == 28 &&
                    offsetof(ModuleInfo, minimumInterval) == 32,
                "ModuleInfo layout");
KD_CHECK_LAYOUT(sizeof(LoadedFileNode) == 36 && offsetof(LoadedFileNode, pairs) == 20 &&
                    offsetof(LoadedFileNode, next) == 32,
                "LoadedFileNode layout");
KD_CHECK_LAYOUT(sizeof(ProgramsRequest) == 68 && offsetof(ProgramsRequest, autoLoad) == 36 &&
                    offsetof(ProgramsRequest, cancel) == 40 &&
                    offsetof(ProgramsRequest, lastDataTime) == 48 &&
                    offsetof(ProgramsRequest, results) == 60 &&
                    offsetof(ProgramsRequest, site) == 64,
                "ProgramsRequest layout");
KD_CHECK_LAYOUT(sizeof(ReviewRequest) == 40 && offsetof(ReviewRequest, statusLines) == 16 &&
                    offsetof(ReviewRequest, pages) == 36,
                "ReviewRequest layout");
KD_CHECK_LAYOUT(sizeof(ReviewQuery) == 32 && offsetof(ReviewQuery, year) == 16 &&
                    offsetof(ReviewQuery, owner) == 28,
                "ReviewQuery layout");
KD_CHECK_LAYOUT(sizeof(ReviewPage) == 52 && offsetof(ReviewPage, year) == 28 &&
                    offsetof(ReviewPage, genres) == 44 && offsetof(ReviewPage, next) == 48,
                "ReviewPage layout");
KD_CHECK_LAYOUT(sizeof(RecogniseRequest) == 16, "RecogniseRequest layout");
KD_CHECK_LAYOUT(sizeof(StatusLine) == 8, "StatusLine layout");
/* A word array is a pointer and a count here, so the blocks that carry one
 * are 12 bytes shorter than with the class library's array object; the
 * recognition module's blocks end with the host record. */
KD_CHECK_LAYOUT(sizeof(KdWordArray) == 8, "KdWordArray layout");
KD_CHECK_LAYOUT(offsetof(BufferRequest, log) == 12 && offsetof(BufferRequest, channels) == 16 &&
                    offsetof(BufferRequest, host) == 28 && sizeof(BufferRequest) == 32,
                "BufferRequest layout");
KD_CHECK_LAYOUT(offsetof(XmlRequest, log) == 12 && offsetof(XmlRequest, channels) == 16 &&
                    sizeof(XmlRequest) == 28,
                "XmlRequest layout");
KD_CHECK_LAYOUT(offsetof(BinaryRequest, channels) == 12 && sizeof(BinaryRequest) == 24,
                "BinaryRequest layout");
KD_CHECK_LAYOUT(offsetof(ChannelRequest, channels) == 8 && sizeof(ChannelRequest) == 20,
                "ChannelRequest layout");
#undef KD_CHECK_LAYOUT
#endif

#ifdef __cplusplus
}
#endif

#endif
