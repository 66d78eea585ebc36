#ifndef VIREO_SQLENGINE_SATISFYWITH_H
#define VIREO_SQLENGINE_SATISFYWITH_H

#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class DataRequest;
    class SqlData;
}

namespace SQLEngine
{
    // How a node that holds its value fills a request. Each answers true when
    // data remain beyond what this call delivered, false when the value came
    // whole or is NULL. Character and binary targets are filled from the
    // request's offset with at most its maximum size; other targets take the
    // whole value. A request without SqlData raises
    // SEInvalidOperationException ("SatisfyWith").

    // Converted into the target's encoding; the null string gives NULL.
    bool SatisfyWith(Support::DataRequest& io_toSatisfy, const Support::vireo_wstring& in_value);

    // Raw bytes. A fixed-size target takes exactly its length (else the
    // assertion fails) and loses an earlier NULL mark; a null pointer marks
    // it NULL.
    bool SatisfyWith(Support::DataRequest& io_toSatisfy, const void* in_bytes, vireo_uint32 in_length);

    // The source's NULL mark, then its bytes as above.
    bool SatisfyWith(Support::DataRequest& io_toSatisfy, Support::SqlData& in_source);
}
}

#endif
