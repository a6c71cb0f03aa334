/*
 * A recognition module that answers every XML and binary file with the one
 * result code it was built with, writing nothing.
 */
#include "KadrumModule.h"

KD_EXPORT int32_t KD_CALL LoadFromBuffer(BufferRequest* request)
{
    (void)request;
    return TEST_LOADER_RESULT;
}

KD_EXPORT int32_t KD_CALL LoadFromXML(XmlRequest* request)
{
    (void)request;
    return TEST_LOADER_RESULT;
}

KD_EXPORT int32_t KD_CALL LoadFromBinary(BinaryRequest* request)
{
    (void)request;
    return TEST_LOADER_RESULT;
}
