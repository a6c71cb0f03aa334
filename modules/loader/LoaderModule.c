/*
 * The recognition module loader.dll as it stands in for the real one: it is
 * bound like it and exports the same functions, but downloads nothing and
 * recognises nothing yet.
 */
#include "KadrumModule.h"

KD_EXPORT int32_t KD_CALL LoadPrograms(ProgramsRequest* request)
{
    if (request != NULL)
        request->results = NULL;
    return KD_RESULT_NOT_RECOGNISED;
}

KD_EXPORT int32_t KD_CALL LoadFromBuffer(BufferRequest* request)
{
    (void)request;
    return KD_RESULT_NOT_RECOGNISED;
}

KD_EXPORT int32_t KD_CALL LoadFromXML(XmlRequest* request)
{
    (void)request;
    return KD_RESULT_NOT_RECOGNISED;
}

KD_EXPORT int32_t KD_CALL LoadFromBinary(BinaryRequest* request)
{
    (void)request;
    return KD_RESULT_NOT_RECOGNISED;
}

/* No channel is known. */
KD_EXPORT int32_t KD_CALL ParseChannel(ChannelRequest* request)
{
    (void)request;
    return 0;
}
