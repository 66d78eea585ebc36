#include "SQLEngine/AETree/Value/AEParameter.h"

#include <sql.h>
#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AECoercibility.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const PARAMETER_FILE = "AETree/Value/AEParameter";

    // The index of a parameter that only stands for a default value.
    const vireo_uint16 STATIC_DEFAULT_INDEX = 0xFFFF;

    // The type found for a parameter and the attributes that come with it.
    struct SiblingType
    {
        const SqlTypeMetadata* m_type = nullptr;
        Vireo::RUR::RURNullable m_nullable = Vireo::RUR::RUR_NULLABLE_UNKNOWN;
        bool m_caseSensitive = true;
    };

    SiblingType TakeFrom(const AENode& in_node)
    {
        SiblingType found;
        // The other operand of IN may be a sub-query, which gives no type.
        if (!in_node.IsValueExpr())
        {
            return found;
        }
        const AEValueExpr* value = in_node.GetAsValueExpr();
        found.m_type = value->GetMetadata();
        found.m_nullable = value->IsNullable();
        found.m_caseSensitive = value->IsCaseSensitive();
        return found;
    }

    SiblingType GetSiblingMetadata(const AENode* in_parent, const AENode* in_child)
    {
        switch (in_parent->GetNodeType())
        {
            case AE_NT_BX_COMPARISON:
            case AE_NT_BX_IN:
            case AE_NT_BX_LIKE:
            case AE_NT_VX_ADD:
            case AE_NT_VX_SUBTRACT:
            case AE_NT_VX_MULTIPLY:
            case AE_NT_VX_DIVIDE:
            {
                const AENode* other = in_parent->GetChild(0);
                if (other == in_child)
                {
                    other = in_parent->GetChild(1);
                }
                VIREO_ASSERT_MSG(nullptr != other, "%s", "child");
                if (AEUtils::IsDynamicParameter(*other))
                {
                    return SiblingType();
                }
                if (AE_NT_VALUELIST == other->GetNodeType())
                {
                    return GetSiblingMetadata(other, in_parent);
                }
                return TakeFrom(*other);
            }
            case AE_NT_VALUELIST:
            {
                const AENode* grand = in_parent->GetParent();
                const AENodeType grandType = (nullptr == grand) ? AE_NT_VALUELIST : grand->GetNodeType();
                if ((nullptr != grand) && (AE_NT_RX_SELECT == grandType))
                {
                    return SiblingType();
                }
                // The members of a select or grouping list are unrelated.
                if ((nullptr == grand) || ((AE_NT_RX_PROJECT != grandType) && (AE_NT_RX_AGGREGATE != grandType)))
                {
                    for (vireo_uint32 i = 0; i < in_parent->GetChildCount(); ++i)
                    {
                        const AENode* member = in_parent->GetChild(i);
                        if ((member != in_child) && !AEUtils::IsDynamicParameter(*member))
                        {
                            return TakeFrom(*member);
                        }
                    }
                }
                if ((nullptr != grand) && (grand != in_child) &&
                    ((AE_NT_BX_COMPARISON == grandType) || (AE_NT_BX_IN == grandType)))
                {
                    return GetSiblingMetadata(grand, in_parent);
                }
                return SiblingType();
            }
            case AE_NT_VX_NEGATE:
            case AE_NT_VX_RENAME:
                VIREO_ASSERT_MSG(nullptr != in_parent->GetParent(), "%s", "parent");
                return GetSiblingMetadata(in_parent->GetParent(), in_parent);
            case AE_NT_RX_SUBQUERY:
            case AE_NT_RX_TOP:
            case AE_NT_RX_TOPNSORT:
            case AE_NT_VX_AGGR_FN:
            case AE_NT_VX_CUSTOM_AGGR_FN:
                return SiblingType();
            default:
                AE_THROW_INVALID_AET(PARAMETER_FILE);
        }
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEParameter::AEParameter(vireo_uint16 in_index, bool in_useDefault, RURExtDataEngineContext* in_deContext) :
        m_parameterType(RUR::RUR_PARAM_INPUT),
        m_inputData(nullptr),
        m_outputData(nullptr),
        m_index(in_index),
        m_inputDataLength(0),
        m_nullable(RUR::RUR_NULLABLE),
        m_hasDefaultValue(false),
        m_useDefaultValue(in_useDefault),
        m_valueVariesDuringExecution(false),
        m_inferring(false)
    {
        VIREO_ASSERT(in_deContext);
        if ((0 == in_index) || ((STATIC_DEFAULT_INDEX == in_index) && !in_useDefault))
        {
            SE_THROW_INVALID_ARG(PARAMETER_FILE);
        }
        m_isDynamicParameterExpr = true;
        m_colMetadata->m_collatingCoercibility = AE_COERCIBLE;
    }

    AEParameter::AEParameter(const AEParameter& in_other) :
        AETerminalExprT(in_other),
        m_parameterType(in_other.m_parameterType),
        m_inputData(in_other.m_inputData),
        m_outputData(in_other.m_outputData),
        m_index(in_other.m_index),
        m_inputDataLength(in_other.m_inputDataLength),
        m_nullable(in_other.m_nullable),
        m_hasDefaultValue(in_other.m_hasDefaultValue),
        m_useDefaultValue(in_other.m_useDefaultValue),
        m_valueVariesDuringExecution(in_other.m_valueVariesDuringExecution),
        m_inferring(false)
    {
    }

    AEParameter::~AEParameter()
    {
    }

    void AEParameter::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitParameter(this);
    }

    AEParameter* AEParameter::Clone() const
    {
        return new AEParameter(*this);
    }

    AENodeType AEParameter::GetNodeType() const
    {
        return AE_NT_VX_PARAMETER;
    }

    vireo_wstring AEParameter::GetLogString() const
    {
        return vireo_wstring(L"AEParameter");
    }

    bool AEParameter::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        if (AE_NT_VX_PARAMETER != in_another->GetNodeType())
        {
            return false;
        }
        const AEParameter* other = in_another->GetAsValueExpr()->GetAsParameter();
        return (m_index == other->m_index) && (m_parameterType == other->m_parameterType);
    }

    SqlTypeMetadata* AEParameter::GetMetadata() const
    {
        if (m_typeMetadata.IsNull())
        {
            // Inference only reads other nodes; what it finds is this node's
            // own type, fixed from then on.
            const_cast<AEParameter*>(this)->InitializeMetadata();
        }
        return m_typeMetadata.Get();
    }

    void AEParameter::SetMetadata(AutoPtr<SqlTypeMetadata> in_metadata)
    {
        if (in_metadata.IsNull())
        {
            SE_THROW_INVALID_ARG(PARAMETER_FILE);
        }
        m_typeMetadata.Reset(in_metadata.Relinquish());
    }

    void AEParameter::SetMetadataFromContext(const SqlTypeMetadata& in_metadata)
    {
        m_typeMetadata.Reset(in_metadata.Clone());
    }

    AEParameter* AEParameter::GetAsParameter()
    {
        return this;
    }

    const AEParameter* AEParameter::GetAsParameter() const
    {
        return this;
    }

    bool AEParameter::IsStaticDefault() const
    {
        return STATIC_DEFAULT_INDEX == m_index;
    }

    void AEParameter::SetIndex(vireo_uint16 in_index)
    {
        if (0 == in_index)
        {
            SE_THROW_INVALID_ARG(PARAMETER_FILE);
        }
        m_index = in_index;
    }

    void AEParameter::CheckValueIsFixed() const
    {
        if (m_valueVariesDuringExecution)
        {
            SETHROW(SESqlErrorException(SE_ERR_CANNOT_QUERY_PARAMETER_VALUE_DURING_PASSDOWN));
        }
    }

    bool AEParameter::UseDefaultValue() const
    {
        CheckValueIsFixed();
        return m_useDefaultValue;
    }

    void AEParameter::SetInputData(const void* in_data, vireo_uint32 in_length)
    {
        m_inputData = in_data;
        m_inputDataLength = in_length;
    }

    const void* AEParameter::GetInputData(vireo_uint32& out_length) const
    {
        CheckValueIsFixed();
        out_length = m_inputDataLength;
        return m_inputData;
    }

    void AEParameter::InitializeMetadata()
    {
        VIREO_ASSERT(m_typeMetadata.IsNull());
        if (!m_inferring)
        {
            const AENode* parent = GetParent();
            VIREO_ASSERT_MSG(nullptr != parent, "%s", "parent");
            if (AE_NT_RX_TOP == parent->GetNodeType())
            {
                // A row count is unsigned; a percentage may have a fraction.
                const bool isPercent = parent->GetAsRelationalExpr()->GetAsTop()->IsPercent();
                m_typeMetadata.Reset(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                    isPercent ? SQL_DOUBLE : SQL_BIGINT, !isPercent, ZUZ_BUFFER_OWNED));
                return;
            }
            m_inferring = true;
            SiblingType found;
            try
            {
                found = GetSiblingMetadata(parent, this);
            }
            catch (...)
            {
                m_inferring = false;
                throw;
            }
            m_inferring = false;
            if (!m_typeMetadata.IsNull())
            {
                // A cycle of parameters gave this one the default meanwhile.
                return;
            }
            if (nullptr != found.m_type)
            {
                SetMetadataFromContext(*found.m_type);
                m_colMetadata->m_nullable = found.m_nullable;
                m_colMetadata->m_caseSensitive = found.m_caseSensitive;
                return;
            }
        }
        m_typeMetadata.Reset(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            SQL_INTEGER, false, ZUZ_BUFFER_OWNED));
    }
}
}
