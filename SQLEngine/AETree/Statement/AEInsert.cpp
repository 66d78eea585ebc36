#include "SQLEngine/AETree/Statement/AEInsert.h"

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "SQLEngine/AETree/Statement/AETargetTyping.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/ISupportedConversions.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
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
    using namespace Vireo::SQLEngine;

    const char* const INSERT_FILE = "AETree/Statement/AEInsert";

    void RaiseIncompatibleInsertType(vireo_int16 in_targetType, vireo_int16 in_sourceType)
    {
        const SqlDataTypeUtilities& names = *SingletonWrapperT<SqlDataTypeUtilities>::GetInstance();
        std::vector<vireo_wstring> params;
        params.push_back(names.GetStringForSqlType(in_targetType));
        params.push_back(names.GetStringForSqlType(in_sourceType));
        SETHROW(SESqlErrorException(SE_ERR_INCOMP_TYPE_FOR_INSERT, params));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEInsert::AEInsert(AutoPtr<AETable> in_table, AutoPtr<AEValueList> in_insertColumns,
                       AutoPtr<AERelationalExpr> in_source, RURExtDataEngineContext* in_context) :
        AEBinaryExprT(std::move(in_table), std::move(in_source)),
        m_context(in_context),
        m_isRecursiveKnown(false),
        m_isRecursive(false),
        m_isValidated(false)
    {
        SetInsertColumns(std::move(in_insertColumns));
        UpdateDefaultAndLiteralMetadata();
        Validate();
    }

    AEInsert::AEInsert(const AEInsert& in_other) :
        AEBinaryExprT(in_other),
        m_context(in_other.m_context),
        m_isRecursiveKnown(in_other.m_isRecursiveKnown),
        m_isRecursive(in_other.m_isRecursive),
        m_isValidated(in_other.m_isValidated)
    {
        if (!in_other.m_insertColumns.IsNull())
        {
            SetInsertColumns(AutoPtr<AEValueList>(in_other.m_insertColumns->Clone()));
        }
    }

    AEInsert::~AEInsert()
    {
    }

    void AEInsert::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitInsert(this);
    }

    AEInsert* AEInsert::Clone() const
    {
        AutoPtr<AEInsert> copy(new AEInsert(*this));
        AECloneValidator(true).Validate(copy.Get());
        return copy.Relinquish();
    }

    AENodeType AEInsert::GetNodeType() const
    {
        return AE_NT_STMT_INSERT;
    }

    vireo_wstring AEInsert::GetLogString() const
    {
        return vireo_wstring(L"AEInsert");
    }

    vireo_uint32 AEInsert::GetChildCount() const
    {
        return (0 == m_insertColumns->GetChildCount()) ? 2 : 3;
    }

    AENode* AEInsert::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AEInsert*>(this)->GetChild(in_index));
    }

    const AENode* AEInsert::GetChild(vireo_uint32 in_index) const
    {
        if ((in_index < 2) || (0 == m_insertColumns->GetChildCount()))
        {
            return AEBinaryExprT::GetChild(in_index);
        }
        if (2 != in_index)
        {
            SE_THROW_INVALID_ARG(INSERT_FILE);
        }
        return m_insertColumns.Get();
    }

    void AEInsert::Validate()
    {
        if (!m_isValidated)
        {
            ValidateNumberColumns();
        }
        const ISupportedConversions& conversions =
            *m_context->GetCustomBehaviorProvider()->GetSupportedConversions();
        AERelationalExpr* source = GetRightOperand();
        const vireo_uint32 listed = m_insertColumns->GetChildCount();
        // The source's type is the one converted: it comes first.
        for (vireo_uint32 j = 0; j < listed; ++j)
        {
            const AEValueExpr* valExpr = m_insertColumns->GetValueExpr(j);
            VIREO_ASSERT(valExpr);
            VIREO_ASSERT(AE_NT_VX_COLUMN == valExpr->GetNodeType());
            const vireo_int16 targetType = valExpr->GetMetadata()->GetSqlType();
            const vireo_int16 sourceType =
                source->GetColumn(static_cast<vireo_uint16>(j))->GetMetadata()->GetSqlType();
            if (!conversions.IsSupportedConversion(sourceType, targetType))
            {
                RaiseIncompatibleInsertType(targetType, sourceType);
            }
            if (m_isValidated)
            {
                continue;
            }
            for (vireo_uint32 k = j + 1; k < listed; ++k)
            {
                if (valExpr->IsEquivalent(m_insertColumns->GetValueExpr(k)))
                {
                    vireo_wstring name;
                    valExpr->GetName(name);
                    const std::vector<vireo_wstring> params(1, name);
                    SETHROW(SESqlErrorException(SE_ERR_DUPLICATE_INSERT_COLUMN, params));
                }
            }
        }
        if (0 == listed)
        {
            AETable* table = GetLeftOperand();
            const vireo_uint16 count = table->GetColumnCount();
            for (vireo_uint16 i = 0; i < count; ++i)
            {
                const vireo_int16 targetType = table->GetColumn(i)->GetMetadata()->GetSqlType();
                const vireo_int16 sourceType = source->GetColumn(i)->GetMetadata()->GetSqlType();
                if (!conversions.IsSupportedConversion(sourceType, targetType))
                {
                    RaiseIncompatibleInsertType(targetType, sourceType);
                }
            }
        }
        AEBinaryExprT::Validate();
        m_isValidated = true;
    }

    AEInsert* AEInsert::GetAsInsert()
    {
        return this;
    }

    const AEInsert* AEInsert::GetAsInsert() const
    {
        return this;
    }

    const RUR::ExecutedSQLInfo& AEInsert::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::INSERT;
    }

    AutoPtr<AEValueList> AEInsert::TakeInsertColumns()
    {
        if (m_insertColumns.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeInsertColumns", INSERT_FILE);
        }
        return AutoPtr<AEValueList>(m_insertColumns.Relinquish());
    }

    void AEInsert::SetInsertColumns(AutoPtr<AEValueList> in_insertColumns)
    {
        if (in_insertColumns.IsNull())
        {
            SE_THROW_INVALID_ARG(INSERT_FILE);
        }
        if (!m_insertColumns.IsNull())
        {
            SE_THROW_INVALID_OPR("SetInsertColumns", INSERT_FILE);
        }
        m_insertColumns = std::move(in_insertColumns);
        m_insertColumns->SetParent(this);
    }

    bool AEInsert::IsRecursive()
    {
        if (!m_isRecursiveKnown)
        {
            m_isRecursive = GetLeftOperand()->IsReadBelow(GetRightOperand());
            m_isRecursiveKnown = true;
        }
        return m_isRecursive;
    }

    void AEInsert::ValidateNumberColumns()
    {
        // Compared whole; the counts are printed as the engine counts columns.
        const vireo_uint32 sourceCount = GetRightOperand()->GetColumnCount();
        const vireo_uint32 listed = m_insertColumns->GetChildCount();
        const vireo_uint32 targetCount = (0 != listed) ? listed : GetLeftOperand()->GetColumnCount();
        if (sourceCount != targetCount)
        {
            std::vector<vireo_wstring> params;
            params.push_back(NumberConverter::ConvertUInt32ToWString(sourceCount));
            params.push_back(NumberConverter::ConvertUInt32ToWString(targetCount));
            SETHROW(SESqlErrorException(SE_ERR_INVALID_NUM_INSERT_VALUES, params));
        }
    }

    std::vector<SqlTypeMetadata*> AEInsert::GetTargetTypes()
    {
        std::vector<SqlTypeMetadata*> types;
        const vireo_uint32 listed = m_insertColumns->GetChildCount();
        if (0 == listed)
        {
            AETable* table = GetLeftOperand();
            const vireo_uint16 count = table->GetColumnCount();
            for (vireo_uint16 i = 0; i < count; ++i)
            {
                types.push_back(table->GetColumn(i)->GetMetadata());
            }
            return types;
        }
        for (vireo_uint32 i = 0; i < listed; ++i)
        {
            AEColumn* colRef = m_insertColumns->GetValueExpr(i)->GetAsColumn();
            VIREO_ASSERT(colRef);
            types.push_back(colRef->GetMetadata());
        }
        return types;
    }

    void AEInsert::UpdateDefaultAndLiteralMetadata()
    {
        ValidateNumberColumns();
        const std::vector<SqlTypeMetadata*> columns = GetTargetTypes();
        // Only table constructors: the rows of VALUES take their types from
        // the target columns when the materializer converts them.
        AETreeWalker walker(GetRightOperand());
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            VIREO_ASSERT(node);
            if (AE_NT_RX_TABLECONSTRUCTOR != node->GetNodeType())
            {
                continue;
            }
            AEValueList* list = static_cast<AEValueList*>(node->GetChild(0));
            VIREO_ASSERT(list);
            VIREO_ASSERT(list->GetChildCount() == columns.size());
            for (size_t i = 0; i < columns.size(); ++i)
            {
                AEValueExpr* valExpr = list->GetValueExpr(static_cast<vireo_uint32>(i));
                VIREO_ASSERT(valExpr);
                AETargetTyping::TypeForTarget(*valExpr, *columns[i]);
            }
        }
    }
}
}
