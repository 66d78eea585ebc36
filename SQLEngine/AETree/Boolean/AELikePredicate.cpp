#include "SQLEngine/AETree/Boolean/AELikePredicate.h"

#include <sql.h>

#include <algorithm>
#include <limits>

#include "RUR/IConnection.h"
#include "RUR/IStatement.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/Parser/PSParseNodeTypes.h"
#include "SQLEngine/RURExt/ICoercionHandler.h"
#include "SQLEngine/RURExt/ISupportedConversions.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const LIKE_PREDICATE_FILE = "AETree/Boolean/AELikePredicate";

    // The type an operand is matched as: its own when it is character data,
    // SQL_CHAR when the data engine converts it, else SQL error 23.
    vireo_int16 EffectiveType(const SqlTypeMetadata& in_type, const ISupportedConversions& in_conversions)
    {
        if (in_type.IsAnyCharacterType())
        {
            return in_type.GetSqlType();
        }
        if (in_conversions.IsSupportedConversion(in_type.GetSqlType(), SQL_CHAR))
        {
            return SQL_CHAR;
        }
        SETHROW(SESqlErrorException(SE_ERR_LIKE_PRED_NEEDS_CHAR_TYPE));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AELikePredicate::AELikePredicate(RURExtDataEngineContext* in_context, SharedPtr<AEValueExpr> in_value,
                                     SharedPtr<AEValueExpr> in_pattern, SharedPtr<AEValueExpr> in_escape) :
        AEBinaryExprT(std::move(in_value), std::move(in_pattern)), m_escape(std::move(in_escape))
    {
        if (!m_escape.IsNull())
        {
            m_escape->SetParent(this);
        }
        VIREO_ASSERT(in_context);
        // Here, not in a base: the operands already have this node as parent
        // (a parameter finds its type through it), and a throw frees them.
        InitializeMetadata(in_context);
    }

    AELikePredicate::AELikePredicate(const AELikePredicate& in_other) :
        AEBinaryExprT(in_other),
        m_escape(in_other.m_escape.IsNull() ? nullptr : static_cast<AEValueExpr*>(in_other.m_escape->Clone()))
    {
        if (!m_escape.IsNull())
        {
            m_escape->SetParent(this);
        }
    }

    AELikePredicate::~AELikePredicate()
    {
        // The escape character goes before the operands.
        m_escape = SharedPtr<AEValueExpr>();
    }

    void AELikePredicate::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitLikePredicate(this);
    }

    AELikePredicate* AELikePredicate::Clone() const
    {
        return new AELikePredicate(*this);
    }

    AENodeType AELikePredicate::GetNodeType() const
    {
        return AE_NT_BX_LIKE;
    }

    vireo_wstring AELikePredicate::GetLogString() const
    {
        return vireo_wstring(L"AELikePredicate");
    }

    vireo_uint32 AELikePredicate::GetChildCount() const
    {
        return m_escape.IsNull() ? 2 : 3;
    }

    AENode* AELikePredicate::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AELikePredicate*>(this)->GetChild(in_index));
    }

    const AENode* AELikePredicate::GetChild(vireo_uint32 in_index) const
    {
        if (in_index < 2)
        {
            return AEBinaryExprT::GetChild(in_index);
        }
        if ((2 != in_index) || m_escape.IsNull())
        {
            SE_THROW_INVALID_ARG(LIKE_PREDICATE_FILE);
        }
        return m_escape.Get();
    }

    bool AELikePredicate::IsPredicate() const
    {
        return true;
    }

    AELikePredicate* AELikePredicate::GetAsLikePredicate()
    {
        return this;
    }

    const AELikePredicate* AELikePredicate::GetAsLikePredicate() const
    {
        return this;
    }

    SharedPtr<AEValueExpr> AELikePredicate::TakeEscapeCharacter()
    {
        if (m_escape.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeEscapeCharacter", LIKE_PREDICATE_FILE);
        }
        SharedPtr<AEValueExpr> escape(m_escape);
        m_escape = SharedPtr<AEValueExpr>();
        return escape;
    }

    void AELikePredicate::SetEscapeCharacter(SharedPtr<AEValueExpr> in_escape)
    {
        if (in_escape.IsNull())
        {
            SE_THROW_INVALID_ARG(LIKE_PREDICATE_FILE);
        }
        if (!m_escape.IsNull())
        {
            SE_THROW_INVALID_OPR("SetEscapeCharacter", LIKE_PREDICATE_FILE);
        }
        m_escape = in_escape;
        m_escape->SetParent(this);
    }

    void AELikePredicate::InitializeMetadata(RURExtDataEngineContext* in_context)
    {
        AEValueExpr* value = GetLeftOperand();
        AEValueExpr* pattern = GetRightOperand();
        const SqlTypeMetadata& valueType = *value->GetMetadata();
        const SqlTypeMetadata& patternType = *pattern->GetMetadata();
        const RUR::RURColumnMetadata& valueColumn = *value->GetColumnMetadata();
        const RUR::RURColumnMetadata& patternColumn = *pattern->GetColumnMetadata();
        RURExtCustomBehaviorProvider* provider = in_context->GetCustomBehaviorProvider();

        // The effective types decide only the checks and the lookup; the
        // operands keep their own types.
        const ISupportedConversions& conversions = *provider->GetSupportedConversions();
        const vireo_int16 effectiveValue = EffectiveType(valueType, conversions);
        const vireo_int16 effectivePattern = EffectiveType(patternType, conversions);
        AESemantics::ValidatePredicateOperands(effectiveValue, effectivePattern, PS_NT_LIKE);

        AutoPtr<RUR::RURColumnMetadata> column(valueColumn.Clone());
        AEMetadataUtils::CoerceColumnMetadata(SE_OP_LIKE, 0, false, valueColumn, patternColumn, *column);
        RUR::RURColumnMetadata escapeColumn((SharedPtr<RUR::ICollation>()));
        if (!m_escape.IsNull())
        {
            escapeColumn = *m_escape->GetColumnMetadata();
        }
        ICoercionHandler* handler = provider->GetCoercionHandler();
        handler->CoerceLikeColumnMetadata(valueColumn, patternColumn, &escapeColumn, column.Get());
        SetColumnMetadata(std::move(column));

        AutoPtr<SqlTypeMetadata> type(handler->CoerceLikeType(valueType, patternType));
        if (type.IsNull())
        {
            const vireo_int16 coerced =
                AESqlTypesLookupTable::GetEntry(AE_LTC_BOOLEAN, effectiveValue, true, effectivePattern, true);
            SqlTypeMetadataFactory* factory =
                in_context->GetStatement()->GetParentConnection()->GetSqlTypeMetadataFactory();
            type.Reset(factory->CreateNewSqlTypeMetadata(coerced, false, ZUZ_BUFFER_OWNED));
            // The display size, so that a value matched as text counts with
            // its width as text.
            const vireo_uint64 length = std::max(valueType.GetDisplaySize(), patternType.GetDisplaySize());
            type->SetLength(length);
            if (type->IsOctetLengthStored())
            {
                const vireo_uint64 maxOctetLength = static_cast<vireo_uint64>(std::numeric_limits<vireo_int64>::max());
                const vireo_uint64 maxBytes = EncodingInfo::GetMaxBytesInCodePoint(type->GetEncoding());
                type->SetOctetLength((length > (maxOctetLength / maxBytes)) ? maxOctetLength : length * maxBytes);
            }
        }
        SetMetadata(std::move(type));
    }
}
}
