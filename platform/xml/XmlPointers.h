/*
 * Lets unique_ptr release library objects when they go out of scope, early error returns included.
 */
#pragma once
// Owning pointers to libxml2 and libxslt objects, each freed by its own
// library function.

#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>

namespace kd::xml {

template <auto Free>
struct Deleter {
    // The result is dropped: a caller who needs that of xmlOutputBufferClose must release the
    // pointer and call it directly, as XslResultTree::Write does.
    template <class T>
    void operator()(T* p) const { Free(p); }
};

using DocPtr = std::unique_ptr<xmlDoc, Deleter<xmlFreeDoc>>;
using ParserContextPtr = std::unique_ptr<xmlParserCtxt, Deleter<xmlFreeParserCtxt>>;
using XPathContextPtr = std::unique_ptr<xmlXPathContext, Deleter<xmlXPathFreeContext>>;
using XPathObjectPtr = std::unique_ptr<xmlXPathObject, Deleter<xmlXPathFreeObject>>;
using StyleSheetPtr = std::unique_ptr<xsltStylesheet, Deleter<xsltFreeStylesheet>>;
using TransformContextPtr = std::unique_ptr<xsltTransformContext, Deleter<xsltFreeTransformContext>>;
using OutputBufferPtr = std::unique_ptr<xmlOutputBuffer, Deleter<xmlOutputBufferClose>>;

// xmlFree is a function pointer variable in libxml2, not a constant, so it cannot be the argument
// of Deleter.
struct XmlCharDeleter {
    void operator()(xmlChar* p) const { xmlFree(p); }
};
using XmlCharPtr = std::unique_ptr<xmlChar, XmlCharDeleter>;

} // namespace kd::xml
