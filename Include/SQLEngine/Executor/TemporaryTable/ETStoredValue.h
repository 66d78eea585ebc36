#ifndef VIREO_SQLENGINE_ETSTOREDVALUE_H
#define VIREO_SQLENGINE_ETSTOREDVALUE_H

#include <string>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class DataRequest;
}

namespace SQLEngine
{
    class ETRelationalExpr;

    // The whole value of the relation's column on its current row, read in
    // as many parts as the relation gives, into out_bytes; false (and no
    // bytes) for NULL. The request's holder is used for every part.
    bool ReadWholeValue(ETRelationalExpr& in_relation, vireo_uint16 in_column, Support::DataRequest& io_request,
                        std::string& out_bytes);

    // Gives a kept value as a relation's RetrieveData does: NULL as NULL
    // with length 0, otherwise the bytes from the request's offset, at most
    // its largest size (-1: all); true while bytes remain after those. A
    // negative largest size other than -1 fails the assertion.
    bool DeliverStoredValue(bool in_isNull, const void* in_bytes, size_t in_size, Support::DataRequest& io_request);
}
}

#endif
