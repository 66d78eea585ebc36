#include "SQLEngine/RURExt/Metadata/RURExtTablesMetadataSource.h"

#include <utility>

#include "RUR/RURTypeUtilities.h"
#include "SQLEngine/RURExt/Metadata/RURExtMetadataSourceErrors.h"
#include "SQLEngine/RURExt/RURExtMetadataHelper.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    const vireo_wstring RURExtTablesMetadataSource::s_defaultTableType(L"TABLE");

    RURExtTablesMetadataSource::RURExtTablesMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                           AutoPtr<RURExtMetadataHelper> in_helper,
                                                           RURExtSqlDataEngine* in_dataEngine) :
        RURExtPartiallyFilteredMetadataSource(in_restrictions, std::move(in_helper), RUR::RUR_TABLE_NAME_COLUMN_TAG,
                                              !in_dataEngine->IsODBCVersion3()),
        m_dataEngine(in_dataEngine)
    {
    }

    RURExtTablesMetadataSource::~RURExtTablesMetadataSource()
    {
    }

    void RURExtTablesMetadataSource::CloseCursor()
    {
    }

    bool RURExtTablesMetadataSource::GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                                 vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        switch (static_cast<vireo_int32>(in_tag))
        {
            case 0:
            case 1:
            case 2:
                return OutputIdentifierPart(in_tag, io_data, in_offset, in_maxSize);
            case 3:
                return RUR::RURTypeUtilities::OutputWVarCharStringData(s_defaultTableType, io_data, in_offset,
                                                                       in_maxSize);
            case 4:
            case 75:
            case 76:
            case 98:
            case 100:
                return OutputRURExtNull(io_data);
            default:
                ThrowRURExtBadMetadataColumn(in_tag);
        }
    }

    bool RURExtTablesMetadataSource::Move(RUR::RURDirection in_direction, vireo_int32 /* in_offset */)
    {
        CheckRURExtMetadataDirection(in_direction);
        return GetNextProcedureOrTable();
    }
}
}
