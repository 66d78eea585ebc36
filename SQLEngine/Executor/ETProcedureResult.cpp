#include "SQLEngine/Executor/ETProcedureResult.h"

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/Executor/ETree/Relational/ETProcedure.h"
#include "SQLEngine/Executor/ETree/Statement/ETProcedureCall.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETProcedureResult::ETProcedureResult(AutoPtr<AEProcedureCall> in_procedureCall,
                                         SharedPtr<ETProcedureCall> in_materializedProcedureCall) :
        m_procedureCall(std::move(in_procedureCall)),
        m_materializedProcedureCall(std::move(in_materializedProcedureCall)),
        m_procedureResult(m_materializedProcedureCall.IsNull()
                              ? nullptr
                              : m_materializedProcedureCall->GetProcedure()->GetCurrentResult())
    {
        VIREO_ASSERT_MSG(!m_procedureCall.IsNull(), "%s", "!m_procedureCall.IsNull()");
        VIREO_ASSERT_MSG(!m_materializedProcedureCall.IsNull() && m_materializedProcedureCall->GetProcedure() &&
                             m_materializedProcedureCall->GetProcedure()->IsOpen(),
                         "%s",
                         "!m_materializedProcedureCall.IsNull() && m_materializedProcedureCall->GetProcedure() && "
                         "m_materializedProcedureCall->GetProcedure()->IsOpen()");
        VIREO_ASSERT_MSG(m_procedureResult && (RUR::RESULT_SET == m_procedureResult->GetResultType()), "%s",
                         "m_procedureResult && (RESULT_SET == m_procedureResult->GetResultType())");
    }

    ETProcedureResult::~ETProcedureResult()
    {
        m_materializedProcedureCall = SharedPtr<ETProcedureCall>();
        m_procedureCall.Reset(nullptr);
    }

    void ETProcedureResult::CloseCursor()
    {
        m_procedureResult->CloseCursor();
        m_materializedProcedureCall->GetProcedure()->Close();
    }

    void ETProcedureResult::SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded)
    {
        m_procedureResult->SetDataNeeded(in_column, in_dataNeeded);
    }

    bool ETProcedureResult::GetDataNeeded(vireo_uint16 in_column)
    {
        return m_procedureResult->GetDataNeeded(in_column);
    }

    bool ETProcedureResult::RetrieveData(vireo_uint16 in_column, SqlData* io_data, vireo_int32 in_offset,
                                         vireo_int32 in_maxSize)
    {
        return m_procedureResult->RetrieveData(in_column, io_data, in_offset, in_maxSize);
    }

    void ETProcedureResult::MarkCell(vireo_uint16 in_column)
    {
        m_procedureResult->MarkCell(in_column);
    }

    bool ETProcedureResult::HasRowCount()
    {
        return m_procedureResult->HasRowCount();
    }

    bool ETProcedureResult::GetRowCount(vireo_uint64& out_rowCount)
    {
        return m_procedureResult->GetRowCount(out_rowCount);
    }

    RUR::IColumns* ETProcedureResult::GetSelectColumns()
    {
        return m_procedureResult->GetSelectColumns();
    }

    bool ETProcedureResult::Move(RUR::RURDirection in_direction, vireo_int32 in_offset)
    {
        return m_procedureResult->Move(in_direction, in_offset);
    }

    RUR::ResultType ETProcedureResult::GetResultType()
    {
        return RUR::RESULT_SET;
    }

    void ETProcedureResult::SetCursorType(RUR::RURCursorType in_cursorType)
    {
        ETProcedure* procedure = m_materializedProcedureCall->GetProcedure();
        if (!procedure->IsOpen())
        {
            procedure->Open(ETRelationalExpr::Context());
        }
        m_procedureResult = procedure->GetCurrentResult();
        m_procedureResult->SetCursorType(in_cursorType);
    }

    const RUR::ExecutedSQLInfo& ETProcedureResult::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::CALL;
    }

    ETProcedureResult* ETProcedureResult::GetAsProcedureResult()
    {
        return this;
    }
}
}
