#include "SQLEngine/AETree/Statement/AEModifiedRows.h"

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESearchedUpsert.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const MODIFIED_ROWS_FILE = "AETree/Statement/AEModifiedRows";

    const vireo_wstring g_logstring(L"AEModifiedRows");

    // The result is rows, so no statement kind describes it.
    const Vireo::RUR::ExecutedSQLInfo g_unknown;

    bool IsWrappable(Vireo::SQLEngine::AENodeType in_type)
    {
        using namespace Vireo::SQLEngine;
        return (AE_NT_STMT_INSERT == in_type) || (AE_NT_STMT_INSERTDEFAULTS == in_type) ||
               (AE_NT_STMT_SEARCHEDDELETE == in_type) || (AE_NT_STMT_SEARCHEDUPDATE == in_type) ||
               (AE_NT_STMT_SEARCHEDUPSERT == in_type);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEModifiedRows::AEModifiedRows(AutoPtr<AEValueList> in_returnedColumns,
                                   AutoPtr<AERowCountStatement> in_statement) :
        AEBinaryExprT(std::move(in_returnedColumns), std::move(in_statement))
    {
        if (!IsWrappable(GetRightOperand()->GetNodeType()))
        {
            SE_THROW_INVALID_ARG(MODIFIED_ROWS_FILE);
        }
    }

    AEModifiedRows::AEModifiedRows(const AEModifiedRows& in_other) : AEBinaryExprT(in_other)
    {
    }

    AEModifiedRows::~AEModifiedRows()
    {
    }

    void AEModifiedRows::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitModifiedRows(this);
    }

    AEModifiedRows* AEModifiedRows::Clone() const
    {
        // The wrapped statement's Clone re-binds its own references only:
        // the returned columns would still read the source's target.
        AutoPtr<AEModifiedRows> copy(new AEModifiedRows(*this));
        AECloneValidator(true).Validate(copy.Get());
        return copy.Relinquish();
    }

    AENodeType AEModifiedRows::GetNodeType() const
    {
        return AE_NT_STMT_MODIFIEDROWS;
    }

    vireo_wstring AEModifiedRows::GetLogString() const
    {
        return g_logstring;
    }

    AEModifiedRows* AEModifiedRows::GetAsModifiedRows()
    {
        return this;
    }

    const AEModifiedRows* AEModifiedRows::GetAsModifiedRows() const
    {
        return this;
    }

    const RUR::ExecutedSQLInfo& AEModifiedRows::GetExecutedSQLInfo() const
    {
        return g_unknown;
    }

    SharedPtr<RURExtResultSet> AEModifiedRows::GetTargetTable() const
    {
        const AERowCountStatement* statement = GetRightOperand();
        switch (statement->GetNodeType())
        {
            case AE_NT_STMT_INSERT:
                return statement->GetAsInsert()->GetLeftOperand()->GetTable();
            case AE_NT_STMT_INSERTDEFAULTS:
                return statement->GetAsInsertDefaults()->GetOperand()->GetTable();
            case AE_NT_STMT_SEARCHEDDELETE:
                return statement->GetAsSearchedDelete()->GetLeftOperand()->GetTable();
            case AE_NT_STMT_SEARCHEDUPDATE:
                return statement->GetAsSearchedUpdate()->GetFirstOperand()->GetTable();
            case AE_NT_STMT_SEARCHEDUPSERT:
                return statement->GetAsSearchedUpsert()->GetFirstOperand()->GetTable();
            default:
                SE_THROW_INVALID_OPR("GetTargetTable", MODIFIED_ROWS_FILE);
        }
    }

    std::vector<vireo_uint16> AEModifiedRows::ColumnsToIndices(AEValueList& in_columns)
    {
        const vireo_uint32 numColumns = in_columns.GetChildCount();
        VIREO_ASSERT(numColumns && (numColumns < VIREO_UINT16_MAX));
        std::vector<vireo_uint16> indices;
        indices.reserve(numColumns);
        for (vireo_uint32 i = 0; i < numColumns; ++i)
        {
            indices.push_back(in_columns.GetValueExpr(i)->GetAsColumn()->GetColumnNum());
        }
        return indices;
    }
}
}
