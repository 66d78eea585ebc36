#include "SQLEngine/Executor/ETree/SatisfyWith.h"

#include <cstring>

#include "RUR/RURTypeUtilities.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const SATISFY_WITH_FILE = "Executor/ETree/SatisfyWith";

    SqlData& TargetOf(const DataRequest& in_toSatisfy)
    {
        SqlData* const target = in_toSatisfy.GetSqlData();
        if (nullptr == target)
        {
            SE_THROW_INVALID_OPR("SatisfyWith", SATISFY_WITH_FILE);
        }
        return *target;
    }
}

    bool SatisfyWith(DataRequest& io_toSatisfy, const vireo_wstring& in_value)
    {
        SqlData& target = TargetOf(io_toSatisfy);
        return RUR::RURTypeUtilities::OutputWVarCharStringData(in_value, &target, io_toSatisfy.GetOffset(),
                                                              io_toSatisfy.GetMaxSize());
    }

    bool SatisfyWith(DataRequest& io_toSatisfy, const void* in_bytes, vireo_uint32 in_length)
    {
        SqlData& target = TargetOf(io_toSatisfy);
        if (target.GetMetadata()->IsCharacterOrBinaryType())
        {
            return RUR::RURTypeUtilities::OutputVarBinaryData(in_bytes, in_length, &target,
                                                             io_toSatisfy.GetOffset(), io_toSatisfy.GetMaxSize());
        }
        if (nullptr == in_bytes)
        {
            target.SetNull(true);
            return false;
        }
        VIREO_ASSERT_MSG(in_length == target.GetLength(), "%s",
                         "in_length == in_toSatisfy.GetSqlData()->GetLength()");
        // A request reused after a NULL must deliver this value.
        target.SetNull(false);
        std::memcpy(target.GetBuffer(), in_bytes, in_length);
        return false;
    }

    bool SatisfyWith(DataRequest& io_toSatisfy, SqlData& in_source)
    {
        SqlData& target = TargetOf(io_toSatisfy);
        target.SetNull(in_source.IsNull());
        if (in_source.IsNull())
        {
            return false;
        }
        return SatisfyWith(io_toSatisfy, in_source.GetBuffer(), in_source.GetLength());
    }
}
}
