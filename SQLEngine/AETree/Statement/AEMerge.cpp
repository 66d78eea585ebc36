#include "SQLEngine/AETree/Statement/AEMerge.h"

#include <set>

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "SQLEngine/AETree/Statement/AETargetTyping.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/RURExt/ISupportedConversions.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const MERGE_FILE = "AETree/Statement/AEMerge";
}

namespace Vireo
{
namespace SQLEngine
{
    AEMerge::AEMerge(AutoPtr<AETable> in_target, AutoPtr<AERelationalExpr> in_source,
                     AutoPtr<AEBooleanExpr> in_condition, AutoPtr<AESetClauseList> in_assignments,
                     AutoPtr<AEValueList> in_insertColumns, AutoPtr<AEValueList> in_insertValues,
                     const ISupportedConversions& in_conversions) :
        AEQuinaryExprT(std::move(in_target), std::move(in_source), std::move(in_condition), std::move(in_assignments),
                       std::move(in_insertValues)),
        m_conversions(in_conversions),
        m_isRecursiveKnown(false),
        m_isRecursive(false),
        m_isValidated(false)
    {
        SetInsertColumnList(std::move(in_insertColumns));
        Validate();
    }

    AEMerge::AEMerge(const AEMerge& in_other) :
        AEQuinaryExprT(in_other),
        m_conversions(in_other.m_conversions),
        m_isRecursiveKnown(in_other.m_isRecursiveKnown),
        m_isRecursive(in_other.m_isRecursive),
        m_isValidated(in_other.m_isValidated)
    {
        VIREO_ASSERT(!in_other.m_insertColumnList.IsNull());
        SetInsertColumnList(AutoPtr<AEValueList>(in_other.m_insertColumnList->Clone()));
    }

    AEMerge::~AEMerge()
    {
        m_insertColumnList.Reset(nullptr);
    }

    void AEMerge::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitMerge(this);
    }

    AEMerge* AEMerge::Clone() const
    {
        AutoPtr<AEMerge> copy(new AEMerge(*this));
        AECloneValidator(true).Validate(copy.Get());
        return copy.Relinquish();
    }

    AENodeType AEMerge::GetNodeType() const
    {
        return AE_NT_STMT_MERGE;
    }

    vireo_wstring AEMerge::GetLogString() const
    {
        return vireo_wstring(L"AEMerge");
    }

    vireo_uint32 AEMerge::GetChildCount() const
    {
        return (0 == m_insertColumnList->GetChildCount()) ? 5 : 6;
    }

    AENode* AEMerge::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AEMerge*>(this)->GetChild(in_index));
    }

    const AENode* AEMerge::GetChild(vireo_uint32 in_index) const
    {
        if ((in_index < 4) || (0 == m_insertColumnList->GetChildCount()))
        {
            return AEQuinaryExprT::GetChild(in_index);
        }
        switch (in_index)
        {
            case 4:
                return m_insertColumnList.Get();
            case 5:
                return GetFifthOperand();
            default:
                SE_THROW_INVALID_ARG(MERGE_FILE);
        }
    }

    void AEMerge::Validate()
    {
        if (!m_isValidated)
        {
            UpdateMetadataAndValidate();
            m_isValidated = true;
        }
    }

    AEMerge* AEMerge::GetAsMerge()
    {
        return this;
    }

    const AEMerge* AEMerge::GetAsMerge() const
    {
        return this;
    }

    const RUR::ExecutedSQLInfo& AEMerge::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::UNKNOWN_STATEMENT;
    }

    bool AEMerge::HasWhenMatchedClause() const
    {
        return 0 != GetFourthOperand()->GetChildCount();
    }

    bool AEMerge::HasWhenNotMatchedClause() const
    {
        return 0 != GetFifthOperand()->GetChildCount();
    }

    void AEMerge::SetInsertColumnList(AutoPtr<AEValueList> in_insertColumns)
    {
        if (in_insertColumns.IsNull())
        {
            SE_THROW_INVALID_ARG(MERGE_FILE);
        }
        if (!m_insertColumnList.IsNull())
        {
            SE_THROW_INVALID_OPR("SetInsertColumnList", MERGE_FILE);
        }
        m_insertColumnList = std::move(in_insertColumns);
        m_insertColumnList->SetParent(this);
    }

    AutoPtr<AEValueList> AEMerge::TakeInsertColumnList()
    {
        if (m_insertColumnList.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeInsertColumnList", MERGE_FILE);
        }
        return AutoPtr<AEValueList>(m_insertColumnList.Relinquish());
    }

    bool AEMerge::IsRecursive()
    {
        if (m_isRecursiveKnown)
        {
            return m_isRecursive;
        }
        // A MERGE is never executed, so references to common table
        // expressions are not looked into.
        const AETable& target = *GetFirstOperand();
        bool found = false;
        AETreeWalker walker(GetSecondOperand());
        while (!found && walker.HasMore())
        {
            AENode* node = walker.GetNext();
            found = (AE_NT_RX_TABLE == node->GetNodeType()) &&
                    target.HasSameDataSourceTable(*node->GetAsRelationalExpr()->GetAsTable());
        }
        m_isRecursive = found;
        m_isRecursiveKnown = true;
        return m_isRecursive;
    }

    void AEMerge::UpdateMetadataAndValidate()
    {
        ValidateNumberColumns();
        if (!HasWhenMatchedClause() && !HasWhenNotMatchedClause())
        {
            SETHROW(SESqlErrorException(SE_ERR_NO_MERGE_OPERATION_SPECIFIED));
        }
        if (!HasWhenNotMatchedClause())
        {
            return;
        }
        const vireo_uint32 listed = m_insertColumnList->GetChildCount();
        const vireo_uint32 count = (0 != listed) ? listed : GetFirstOperand()->GetColumnCount();
        AEValueList& values = *GetFifthOperand();
        for (vireo_uint32 k = 0; k < count; ++k)
        {
            const SqlTypeMetadata& column = GetInsertColumnMetadata(k);
            AEValueExpr* valExpr = (k < values.GetChildCount()) ? values.GetValueExpr(k) : nullptr;
            VIREO_ASSERT(valExpr);
            if (AETargetTyping::TypeForTarget(*valExpr, column))
            {
                continue;
            }
            const vireo_int16 valueType = valExpr->GetMetadata()->GetSqlType();
            if (!m_conversions.IsSupportedConversion(valueType, column.GetSqlType()))
            {
                const SqlDataTypeUtilities& names = *SingletonWrapperT<SqlDataTypeUtilities>::GetInstance();
                std::vector<vireo_wstring> params;
                params.push_back(names.GetStringForSqlType(column.GetSqlType()));
                params.push_back(names.GetStringForSqlType(valueType));
                SETHROW(SESqlErrorException(SE_ERR_INCOMP_TYPE_FOR_INSERT, params));
            }
        }
    }

    void AEMerge::ValidateNumberColumns()
    {
        if (!HasWhenNotMatchedClause())
        {
            return;
        }
        // Compared whole; the counts are printed as the engine counts columns.
        const vireo_uint32 targetCount = GetFirstOperand()->GetColumnCount();
        const vireo_uint32 listed = m_insertColumnList->GetChildCount();
        const vireo_uint32 values = GetFifthOperand()->GetChildCount();
        if ((values > targetCount) || ((0 != listed) && (listed != values)) || ((0 == listed) && (values != targetCount)))
        {
            std::vector<vireo_wstring> params;
            params.push_back(NumberConverter::ConvertUInt32ToWString(values));
            params.push_back(NumberConverter::ConvertUInt32ToWString(listed));
            SETHROW(SESqlErrorException(SE_ERR_INVALID_NUM_INSERT_VALUES, params));
        }
        std::set<vireo_wstring> names;
        for (vireo_uint32 i = 0; i < listed; ++i)
        {
            vireo_wstring name;
            m_insertColumnList->GetValueExpr(i)->GetName(name);
            if (!names.insert(name).second)
            {
                const std::vector<vireo_wstring> params(1, name);
                SETHROW(SESqlErrorException(SE_ERR_DUPLICATE_INSERT_COLUMN, params));
            }
        }
    }

    const SqlTypeMetadata& AEMerge::GetInsertColumnMetadata(vireo_uint32 in_column)
    {
        if (0 != m_insertColumnList->GetChildCount())
        {
            AEValueExpr* entry = m_insertColumnList->GetValueExpr(in_column);
            const AEColumn* colRef = (AE_NT_VX_COLUMN == entry->GetNodeType()) ? entry->GetAsColumn() : nullptr;
            VIREO_ASSERT(colRef);
            return *colRef->GetMetadata();
        }
        const RUR::IColumn* colRef = GetFirstOperand()->GetColumn(static_cast<vireo_uint16>(in_column));
        VIREO_ASSERT(colRef);
        return *colRef->GetMetadata();
    }
}
}
