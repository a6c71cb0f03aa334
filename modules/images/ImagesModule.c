/*
 * The logo module images.dll: the pictures of categories and channels, read
 * from the program folder's Images/ (the module itself lives in its Libs/).
 * Pictures are uncompressed 24- or 32-bit BMP files named
 *     category-<id>.bmp, category-<id>-large.bmp, channel-<id>.bmp
 * A picture that is missing or unreadable gets a placeholder of the size the
 * lists draw: 16 x 16 for a category, 32 x 32 for a large one, 24 x 16 for a
 * channel logo.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "KadrumModule.h"

/* The file limit is 54 header bytes plus 1024 x 1024 pixels of 4 bytes, 4194358 in all: the
   largest accepted picture whose pixels directly follow a 54-byte header just fits. */
enum { kMaxSide = 1024, kMaxFileSize = 54 + kMaxSide * kMaxSide * 4 };

/* BMP numbers are little-endian; joining single bytes works on any processor and at any alignment.
   Bytes 18 00 hex give 24. */
static uint32_t ReadWord(const unsigned char* bytes)
{
    return (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8;
}

static uint32_t ReadLong(const unsigned char* bytes)
{
    return ReadWord(bytes) | ReadWord(bytes + 2) << 16;
}

/* Gives a record with zeroed pixels or NULL, never a record without pixels. The two blocks are
   separate, as the program frees each. */
static KdBitmap* NewBitmap(int32_t width, int32_t height)
{
    KdBitmap* bitmap = malloc(sizeof *bitmap);
    if (bitmap == NULL)
        return NULL;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->pixels = calloc((size_t)width * (size_t)height, sizeof *bitmap->pixels);
    if (bitmap->pixels == NULL) {
        free(bitmap);
        return NULL;
    }
    return bitmap;
}

/* Decodes an uncompressed 24- or 32-bit BMP; NULL for anything else. */
static KdBitmap* DecodeBmp(const unsigned char* bytes, size_t size)
{
    /* 54 bytes are the 14-byte file header and the 40-byte information header, so every fixed
       offset read below lies inside the buffer. */
    if (size < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        return NULL;
    const uint32_t offset = ReadLong(bytes + 10);
    const uint32_t headerSize = ReadLong(bytes + 14);
    const int32_t width = (int32_t)ReadLong(bytes + 18);
    const int32_t rawHeight = (int32_t)ReadLong(bytes + 22);
    const uint32_t bits = ReadWord(bytes + 28);
    const uint32_t compression = ReadLong(bytes + 30);
    if (headerSize < 40 || compression != 0 || (bits != 24 && bits != 32))
        return NULL;
    /* A negative height marks rows stored top first; otherwise the bottom row comes first in the
       file. */
    const int topDown = rawHeight < 0;
    const int32_t height = topDown ? -rawHeight : rawHeight;
    /* Besides limiting memory, this keeps the width above zero, so the stride below is at least 4
       and can be divided by. */
    if (width <= 0 || width > kMaxSide || height <= 0 || height > kMaxSide)
        return NULL;
    /* Each row is padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, stored as
       16. */
    const size_t stride = (((size_t)width * bits / 8) + 3) & ~(size_t)3;
    /* The offset is tested first so that the subtraction cannot wrap, and dividing avoids an
       overflowing product. A file cut short is refused here. */
    if (offset > size || (size - offset) / stride < (size_t)height)
        return NULL;
    KdBitmap* bitmap = NewBitmap(width, height);
    if (bitmap == NULL)
        return NULL;
    for (int32_t y = 0; y < height; ++y) {
        /* The result has its top row first: in a bottom-up picture of height 3, row 0 is read from
           file row 2. */
        const int32_t row = topDown ? y : height - 1 - y;
        const unsigned char* pixel = bytes + offset + (size_t)row * stride;
        /* The file holds blue, green, red; the fourth byte of a 32-bit pixel is skipped, leaving
           the top byte 0. */
        for (int32_t x = 0; x < width; ++x, pixel += bits / 8)
            bitmap->pixels[(size_t)y * (size_t)width + (size_t)x] =
                (uint32_t)pixel[2] << 16 | (uint32_t)pixel[1] << 8 | pixel[0];
    }
    return bitmap;
}

static KdBitmap* ReadBmpFile(const char* path)
{
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return NULL;
    unsigned char* bytes = malloc(kMaxFileSize);
    KdBitmap* bitmap = NULL;
    if (bytes != NULL) {
        /* Reads no more than the buffer holds; the count actually read is what the decoder checks
           against. */
        const size_t size = fread(bytes, 1, kMaxFileSize, file);
        bitmap = DecodeBmp(bytes, size);
        free(bytes);
    }
    fclose(file);
    return bitmap;
}

/* A white field (the lists' transparent colour) with a framed square. */
static KdBitmap* Placeholder(int32_t width, int32_t height, int32_t id)
{
    KdBitmap* bitmap = NewBitmap(width, height);
    if (bitmap == NULL)
        return NULL;
    /* The low six bits of the id alter only the green part, so neighbouring ids differ in colour:
       id 1 gives 0x8084C0. Ids 64 apart look the same. */
    const uint32_t fill = 0x8080C0u ^ ((uint32_t)(id & 0x3F) << 10);
    /* The square leaves a margin of at least one pixel: in 24 x 16 its side is 14, starting at
       column 5 and row 1. */
    const int32_t side = (width < height ? width : height) - 2;
    const int32_t left = (width - side) / 2;
    const int32_t top = (height - side) / 2;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint32_t colour = 0xFFFFFFu;
            if (x >= left && x < left + side && y >= top && y < top + side) {
                const int edge = x == left || y == top || x == left + side - 1 || y == top + side - 1;
                colour = edge ? 0x404040u : fill;
            }
            bitmap->pixels[(size_t)y * (size_t)width + (size_t)x] = colour;
        }
    }
    return bitmap;
}

/* The program folder's Images/ as seen from this module in its Libs/. */
static int ImagesFolder(char* folder, size_t size)
{
    Dl_info info;
    /* Looking up the address of a function in this library yields the library's own file path,
       whatever the working directory is. */
    if (dladdr((void*)&ImagesFolder, &info) == 0 || info.dli_fname == NULL)
        return 0;
    const size_t length = strlen(info.dli_fname);
    if (length >= size)
        return 0;
    memcpy(folder, info.dli_fname, length + 1);
    /* The first cut removes the file name, the second the Libs folder: /k/Libs/images.dll becomes
       /k. A path with fewer than two slashes fails. */
    for (int level = 0; level < 2; ++level) {
        char* slash = strrchr(folder, '/');
        if (slash == NULL)
            return 0;
        *slash = '\0';
    }
    return snprintf(folder + strlen(folder), size - strlen(folder), "/Images/") > 0;
}

KD_EXPORT KdBitmap* KD_CALL GetBitmap(int32_t kind, int32_t id, int32_t size)
{
    const char* name = NULL;
    int32_t width = 16;
    int32_t height = 16;
    /* The size matters for categories only, and any value but KD_BITMAP_LARGE means small; a
       channel has one size. */
    if (kind == KD_BITMAP_CATEGORY && size == KD_BITMAP_LARGE) {
        name = "category-%ld-large.bmp";
        width = height = 32;
    } else if (kind == KD_BITMAP_CATEGORY) {
        name = "category-%ld.bmp";
    } else if (kind == KD_BITMAP_CHANNEL) {
        name = "channel-%ld.bmp";
        width = 24;
    } else {
        return NULL;
    }
    char path[PATH_MAX];
    if (ImagesFolder(path, sizeof path)) {
        const size_t used = strlen(path);
        /* snprintf returns the length it needed, so this test rejects a cut-off path that might
           name another file. */
        if (snprintf(path + used, sizeof path - used, name, (long)id) < (int)(sizeof path - used)) {
            KdBitmap* bitmap = ReadBmpFile(path);
            if (bitmap != NULL)
                return bitmap;
        }
    }
    /* Reached when the folder, the path, the file or the decoding failed. Only the placeholder
       uses width and height; a picture read from a file keeps its own size. */
    return Placeholder(width, height, id);
}
