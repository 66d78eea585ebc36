#include "SQLEngine/Executor/TemporaryTable/ETStoredValue.h"

#include <algorithm>
#include <cstring>

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace SQLEngine
{
    bool ReadWholeValue(ETRelationalExpr& in_relation, vireo_uint16 in_column, Support::DataRequest& io_request,
                        std::string& out_bytes)
    {
        out_bytes.clear();
        Support::SqlData& data = *io_request.GetSqlData();
        io_request.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        vireo_int32 offset = 0;
        for (;;)
        {
            io_request.SetOffset(offset);
            data.SetNull(false);
            const bool more = in_relation.RetrieveData(in_column, io_request);
            if (data.IsNull())
            {
                out_bytes.clear();
                return false;
            }
            const vireo_uint32 length = data.GetLength();
            out_bytes.append(static_cast<const char*>(data.GetBuffer()), length);
            if (!more || (0 == length))
            {
                return true;
            }
            offset = VIREO_NUMBER_CAST(vireo_int32, static_cast<vireo_int64>(offset) + length);
        }
    }

    bool DeliverStoredValue(bool in_isNull, const void* in_bytes, size_t in_size, Support::DataRequest& io_request)
    {
        Support::SqlData& data = *io_request.GetSqlData();
        if (in_isNull)
        {
            data.SetLength(0);
            data.SetNull(true);
            return false;
        }
        const vireo_int32 maxSize = io_request.GetMaxSize();
        VIREO_ASSERT((RUR::IResult::RETRIEVE_ALL_DATA == maxSize) || (maxSize >= 0));
        const size_t offset = static_cast<size_t>(std::max<vireo_int32>(io_request.GetOffset(), 0));
        const size_t start = (offset < in_size) ? offset : in_size;
        size_t length = in_size - start;
        bool more = false;
        if ((RUR::IResult::RETRIEVE_ALL_DATA != maxSize) && (static_cast<size_t>(maxSize) < length))
        {
            length = static_cast<size_t>(maxSize);
            more = true;
        }
        data.SetNull(false);
        data.SetLength(VIREO_NUMBER_CAST(vireo_uint32, length));
        if (0 < length)
        {
            std::memcpy(data.GetBuffer(), static_cast<const unsigned char*>(in_bytes) + start, length);
        }
        return more;
    }
}
}
