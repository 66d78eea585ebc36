/*
 * Calls a stored procedure and exposes its current result as a relational node. Open opens the
 * arguments and Execute pairs them with the procedure's parameters, runs it and stores the result
 * in m_currentResult, which the column, cell and move calls then use. The call and the procedure
 * may disagree on whether there is a return value, and Execute evens that out. Until a run has
 * supplied a result, those calls throw. Bookmarks and offsets are not offered.
 */
#include "SQLEngine/Executor/ETree/Relational/ETProcedure.h"

#include <vector>

#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETParameter.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/RURExt/RURExtParameterValue.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SELogicErrorException.h"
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
    const char* const PROCEDURE_FILE = "Executor/ETree/Relational/ETProcedure";

    // A DEFAULT argument, or a marker the application bound as the default.
    bool IsDefaultArgument(ETValueExpr& in_argument)
    {
        switch (in_argument.GetNodeType())
        {
            case ET_NT_DEFAULT:
                return true;
            case ET_NT_PARAMETER:
                return in_argument.GetAsParameter()->IsDefaultValue();
            default:
                return false;
        }
    }
}

    ETProcedure::ETProcedure(RURExtProcedure* in_procedure, Span<const SqlTypeMetadata* const> in_parameterMetadata,
                             AutoPtr<ETValueList> in_arguments, bool in_callHasReturnValue) :
        m_procedure(in_procedure),
        m_parameterMetadata(in_parameterMetadata),
        m_arguments(std::move(in_arguments)),
        m_currentResult(nullptr),
        m_isOpen(false),
        m_callHasReturnValue(in_callHasReturnValue)
    {
        // A call without arguments still needs a list, even if it is empty.
        if ((nullptr == m_procedure) || m_arguments.IsNull())
        {
            SE_THROW_INVALID_ARG(PROCEDURE_FILE);
        }
    }

    ETProcedure::~ETProcedure()
    {
    }

    void ETProcedure::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitProcedure(this);
    }

    ETNodeType ETProcedure::GetNodeType() const
    {
        return ET_NT_PROCEDURE;
    }

    vireo_uint32 ETProcedure::GetChildCount() const
    {
        // The arguments themselves are the children; the list that holds them does not appear as a
        // node.
        return m_arguments->GetChildCount();
    }

    ETNode* ETProcedure::GetChild(vireo_uint32 in_index)
    {
        return m_arguments->GetChild(in_index);
    }

    // Builds the qualified name and leaves out empty parts together with their dots, giving for
    // example "ETProcedure: CAT.SCH.PROC" or just "ETProcedure: PROC".
    vireo_wstring ETProcedure::GetLogString() const
    {
        vireo_wstring log(L"ETProcedure: ");
        vireo_wstring name;
        m_procedure->GetCatalogName(name);
        if (0 != name.GetLength())
        {
            log += name;
            log += vireo_wstring(L".");
        }
        // Emptied before reuse, so that the catalog name cannot show up again as the schema.
        name = vireo_wstring();
        m_procedure->GetSchemaName(name);
        if (0 != name.GetLength())
        {
            log += name;
            log += vireo_wstring(L".");
        }
        vireo_wstring tmpStr;
        m_procedure->GetProcedureName(tmpStr);
        // Unlike the catalog and the schema, the procedure name is required.
        VIREO_ASSERT_MSG(tmpStr.GetLength() > 0, "%s", "tmpStr.GetLength() > 0");
        log += tmpStr;
        return log;
    }

    void ETProcedure::Close()
    {
        if (!m_isOpen)
        {
            return;
        }
        m_arguments->Close();
        m_procedure->Close();
        m_isOpen = false;
    }

    bool ETProcedure::IsOpen() const
    {
        return m_isOpen;
    }

    // This is a full new execution of the procedure and not a rewind of the old result, so
    // whatever the procedure does happens again. The arguments are reset first so that the run
    // starts from their beginning.
    void ETProcedure::Reset()
    {
        m_arguments->Reset();
        Execute();
    }

    void ETProcedure::Open(const Context&)
    {
        // A repeated Open is ignored and does not run the procedure a second time.
        if (m_isOpen)
        {
            return;
        }
        // The arguments have to be open before Execute passes them to the procedure.
        m_arguments->Open();
        try
        {
            Execute();
        }
        catch (...)
        {
            // Undoes the opening of the arguments. m_isOpen is still false here, so a later Close
            // would return early and not do it.
            m_arguments->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
        m_isOpen = true;
    }

    // Builds the value list in parameter order, then runs the procedure. If both sides or neither
    // have a return value, parameter i simply takes argument i. The two mismatched cases are
    // settled first, through firstPaired and argumentOfFirst.
    void ETProcedure::Execute()
    {
        const size_t count = m_parameterMetadata.size();
        std::vector<RURExtParameterValue> values;
        values.reserve(count);
        const bool procedureHasReturnValue = m_procedure->HasReturnValue();

        // The argument of parameter 0, and the first parameter paired.
        size_t argumentOfFirst = 0;
        // argumentOfFirst is subtracted from a parameter index to get its argument index;
        // firstPaired is where the pairing loop starts.
        size_t firstPaired = 0;
        // Here the call has a target the procedure will not fill. With a count of 3, argument 0 is
        // set to NULL, parameters 1 and 2 take arguments 1 and 2, and the procedure receives two
        // values.
        if (m_callHasReturnValue && !procedureHasReturnValue)
        {
            // The call's return-value target gets nothing from the procedure.
            ETParameter* target = m_arguments->GetItem(0)->GetAsParameter();
            // A target without output data has nothing to be set to NULL.
            if (nullptr != target->GetOutputData())
            {
                target->GetOutputData()->SetNull(true);
            }
            firstPaired = 1;
        }
        else if (!m_callHasReturnValue && procedureHasReturnValue && (0 < count))
        {
            // The procedure's return value has no target: a placeholder.
            values.emplace_back(*m_parameterMetadata.data()[0], nullptr, true);
            // With a count of 3, value 0 is the placeholder, and parameters 1 and 2 take arguments
            // 0 and 1. The test for a nonzero count guards the access to the first metadata entry.
            firstPaired = 1;
            argumentOfFirst = 1;
        }
        for (size_t i = firstPaired; i < count; ++i)
        {
            // Parameter i takes argument i, or i - 1 after a placeholder.
            ETValueExpr* argument = m_arguments->GetItem(static_cast<vireo_uint32>(i - argumentOfFirst));
            // The last value marks a default argument, the same mark the placeholder above
            // carries.
            values.emplace_back(*m_parameterMetadata.data()[i], argument, IsDefaultArgument(*argument));
        }
        m_procedure->Execute(values);
        // Fetched again after each run, so that later calls use the result of the latest
        // execution.
        m_currentResult = m_procedure->GetResults()->GetCurrentResult();
    }

    // Used by the calls that describe the result, which report a missing one as a logic error.
    // CurrentResult below serves cell reads and moves and reports an invalid operation with the
    // caller's name.
    RUR::IResult* ETProcedure::GetCurrentResult() const
    {
        if (nullptr == m_currentResult)
        {
            SE_THROW_LOGIC_ERROR(PROCEDURE_FILE);
        }
        return m_currentResult;
    }

    RUR::IResult& ETProcedure::CurrentResult(const char* in_operation) const
    {
        if (nullptr == m_currentResult)
        {
            SE_THROW_INVALID_OPR(in_operation, PROCEDURE_FILE);
        }
        return *m_currentResult;
    }

    RUR::IColumn* ETProcedure::GetColumn(vireo_uint16 in_column)
    {
        return GetColumns()->GetColumn(in_column);
    }

    RUR::IColumns* ETProcedure::GetColumns()
    {
        // The columns belong to the current result, so the column calls work only after the
        // procedure has run.
        return GetCurrentResult()->GetSelectColumns();
    }

    vireo_uint16 ETProcedure::GetColumnCount()
    {
        return GetColumns()->GetColumnCount();
    }

    bool ETProcedure::GetDataNeeded(vireo_uint16 in_column)
    {
        return GetCurrentResult()->GetDataNeeded(in_column);
    }

    bool ETProcedure::GetRowCount(vireo_uint64& out_rowCount)
    {
        return GetCurrentResult()->GetRowCount(out_rowCount);
    }

    bool ETProcedure::IsOffsetSupported()
    {
        // Fixed for procedures; the current result is not asked.
        return false;
    }

    bool ETProcedure::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        // The name passed here is what the exception reports if there is no current result.
        return CurrentResult("RetrieveData")
            .RetrieveData(in_column, io_request.GetSqlData(), io_request.GetOffset(), io_request.GetMaxSize());
    }

    bool ETProcedure::MarkCell(vireo_uint16 in_column)
    {
        CurrentResult("MarkCell").MarkCell(in_column);
        return false;
    }

    bool ETProcedure::DoMove(const ETMoveRequest& in_request)
    {
        // Moves within the current result only; this node does not go on to a further result by
        // itself.
        return CurrentResult("DoMove").Move(in_request.GetDirection(), in_request.GetOffset());
    }

    void ETProcedure::GetBookmark(unsigned char*)
    {
        // Asking for a bookmark throws, while GotoBookmark below merely returns false without
        // moving.
        SE_THROW_INVALID_OPR("GetBookmark", PROCEDURE_FILE);
    }

    vireo_uint16 ETProcedure::GetBookmarkSize()
    {
        return 0;
    }

    bool ETProcedure::GotoBookmark(const unsigned char*)
    {
        return false;
    }
}
}
