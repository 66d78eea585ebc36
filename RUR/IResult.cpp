#include "RUR/IResult.h"

#include <limits>
#include <vector>

#include "Support/InvalidOperationException.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace RUR
{
    const vireo_int32 IResult::RETRIEVE_ALL_DATA;
    const vireo_int64 IResult::MORE_DATA_NO_TOTAL;

    IResult::~IResult()
    {
    }

    bool IResult::RetrieveData(vireo_uint16 /* in_column */, Support::SqlData* /* io_data */,
                               vireo_int32 /* in_offset */, vireo_int32 /* in_maxSize */)
    {
        VIREO_ASSERT_MSG(false, "%s", "Not implemented!");
        return false;
    }

    bool IResult::GetCellText(vireo_uint16 /* in_column */, const char*& /* out_text */, vireo_uint32& /* out_length */)
    {
        return false;
    }

    const IResult::RowCellTexts* IResult::GetRowCellTexts()
    {
        return nullptr;
    }

    vireo_int64 IResult::RetrieveData(vireo_uint16 in_column, Support::SqlData& io_data,
                                      vireo_uint64 in_offset, vireo_int32 in_maxSize)
    {
        // The usual offset fits; the cast refuses one beyond 32 bits.
        const vireo_int32 offset = (in_offset <= static_cast<vireo_uint64>(std::numeric_limits<vireo_int32>::max()))
                                       ? static_cast<vireo_int32>(in_offset)
                                       : VIREO_NUMBER_CAST(vireo_int32, in_offset);
        if (RetrieveData(in_column, &io_data, offset, in_maxSize))
        {
            return MORE_DATA_NO_TOTAL;
        }
        if (io_data.IsNull())
        {
            return 0;
        }
        return io_data.GetLength();
    }

    vireo_int32 IResult::GetRowCount()
    {
        std::vector<Support::vireo_wstring> params;
        params.push_back(Support::vireo_wstring(L"GetRowCount"));
        params.push_back(Support::vireo_wstring(L"IResult"));
        params.push_back(Support::NumberConverter::ConvertInt32ToWString(__LINE__));
        VIREO_THROW(Support::InvalidOperationException(
            Support::SupportError(Support::VE_ERR_INVALID_OPR), params));
    }

    bool IResult::GetRowCount(vireo_uint64& out_rowCount)
    {
        if (!HasRowCount())
        {
            return false;
        }
        const vireo_int32 count = GetRowCount();
        if (-1 == count)
        {
            return false;
        }
        out_rowCount = static_cast<vireo_uint32>(count);
        return true;
    }

    const ExecutedSQLInfo& IResult::GetExecutedSQLInfo() const
    {
        return ExecutedSQLInfo::UNKNOWN_STATEMENT;
    }
}
}
