#include "SQLEngine/RURExt/Metadata/RURExtProceduresMetadataSource.h"

#include <utility>

#include "SQLEngine/RURExt/Metadata/RURExtMetadataOutput.h"
#include "SQLEngine/RURExt/Metadata/RURExtMetadataSourceErrors.h"
#include "SQLEngine/RURExt/RURExtMetadataHelper.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // Not counted by the engine.
        const vireo_int32 UNKNOWN_COUNT = -1;

        // SQL_PT_PROCEDURE and SQL_PT_FUNCTION.
        const vireo_int16 PROCEDURE_WITHOUT_RETURN = 1;
        const vireo_int16 PROCEDURE_WITH_RETURN = 2;
    }

    RURExtProceduresMetadataSource::RURExtProceduresMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                                   AutoPtr<RURExtMetadataHelper> in_helper,
                                                                   RURExtSqlDataEngine* in_dataEngine) :
        RURExtPartiallyFilteredMetadataSource(in_restrictions, std::move(in_helper),
                                              RUR::RUR_PROCEDURE_NAME_COLUMN_TAG,
                                              !in_dataEngine->IsODBCVersion3()),
        m_dataEngine(in_dataEngine)
    {
    }

    RURExtProceduresMetadataSource::~RURExtProceduresMetadataSource()
    {
    }

    void RURExtProceduresMetadataSource::CloseCursor()
    {
        m_currentProcedure = SharedPtr<RURExtProcedure>();
    }

    bool RURExtProceduresMetadataSource::Move(RUR::RURDirection in_direction, vireo_int32)
    {
        CheckRURExtMetadataDirection(in_direction);
        m_currentProcedure = SharedPtr<RURExtProcedure>();
        if (!GetNextProcedureOrTable())
        {
            return false;
        }
        const RURExtMetadataIdentifier& current = GetCurrentIdentifier();
        m_currentProcedure = m_dataEngine->OpenProcedure(current.m_catalog, current.m_schema, current.m_name);
        if (m_currentProcedure.IsNull())
        {
            FailMissingProcedure(current);
        }
        return true;
    }

    bool RURExtProceduresMetadataSource::GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                                     vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        if (IsIdentifierTag(in_tag))
        {
            return OutputIdentifierPart(in_tag, io_data, in_offset, in_maxSize);
        }
        switch (in_tag)
        {
            case RUR::RUR_NUM_INPUT_PARAMS_COLUMN_TAG:
            case RUR::RUR_NUM_OUTPUT_PARAMS_COLUMN_TAG:
            case RUR::RUR_NUM_RESULT_SETS_COLUMN_TAG:
                return OutputRURExtInt32(UNKNOWN_COUNT, io_data);
            case RUR::RUR_PROCEDURE_TYPE_COLUMN_TAG:
                return OutputRURExtInt16(
                    m_currentProcedure->HasReturnValue() ? PROCEDURE_WITH_RETURN : PROCEDURE_WITHOUT_RETURN, io_data);
            case RUR::RUR_REMARKS_COLUMN_TAG:
            case RUR::RUR_DATE_CREATED_COLUMN_TAG:
            case RUR::RUR_DATE_MODIFIED_COLUMN_TAG:
            case RUR::RUR_PROCEDURE_DEFINITION_COLUMN_TAG:
                return OutputRURExtNull(io_data);
            default:
                ThrowRURExtBadMetadataColumn(in_tag);
        }
    }
}
}
