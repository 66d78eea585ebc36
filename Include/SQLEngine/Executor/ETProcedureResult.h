#ifndef VIREO_SQLENGINE_ETPROCEDURERESULT_H
#define VIREO_SQLENGINE_ETPROCEDURERESULT_H

#include "SQLEngine/Executor/ETResult.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEProcedureCall;
    class ETProcedureCall;

    // The result set of one parameter set's procedure run: the procedure's
    // current result, handed to the application. It keeps the set's
    // algebraic call and its statement alive.
    class ETProcedureResult : public ETResult
    {
    public:
        // The statement's procedure must be open with a result set as its
        // current result (assertions).
        ETProcedureResult(Support::AutoPtr<AEProcedureCall> in_procedureCall,
                          Support::SharedPtr<ETProcedureCall> in_materializedProcedureCall);

        // Releases the statement before the algebraic call.
        ~ETProcedureResult() override;

        // Closes the result's cursor, then the procedure relation.
        void CloseCursor() override;

        // Passed on to the procedure's result.
        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;
        bool GetDataNeeded(vireo_uint16 in_column) override;
        using ETResult::RetrieveData;
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        void MarkCell(vireo_uint16 in_column) override;
        bool HasRowCount() override;
        using ETResult::GetRowCount;
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        RUR::IColumns* GetSelectColumns() override;
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

        RUR::ResultType GetResultType() override;

        // A closed procedure is opened, and so run, again first; the result
        // is then taken afresh.
        void SetCursorType(RUR::RURCursorType in_cursorType) override;

        // Code 7, "CALL".
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

        ETProcedureResult* GetAsProcedureResult() override;

    private:
        Support::AutoPtr<AEProcedureCall> m_procedureCall;
        Support::SharedPtr<ETProcedureCall> m_materializedProcedureCall;
        RUR::IResult* m_procedureResult;
    };
}
}

#endif
