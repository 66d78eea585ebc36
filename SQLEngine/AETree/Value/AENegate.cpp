#include "SQLEngine/AETree/Value/AENegate.h"

#include <sql.h>

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // Every negated value of an unsigned BIGINT has at most 20 digits.
        const vireo_int16 NEGATED_BIGINT_PRECISION = 20;
    }

    AENegate::AENegate(SharedPtr<AEValueExpr> in_operand) : AEUnaryValueExpr(std::move(in_operand))
    {
        // The negation of NULL is NULL, of its operand's type.
        m_isNullExpr = GetOperand()->IsNullExpr();
    }

    AENegate::AENegate(const AENegate& in_other) : AEUnaryValueExpr(in_other)
    {
    }

    AENegate::~AENegate()
    {
    }

    void AENegate::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitNegate(this);
    }

    AENegate* AENegate::Clone() const
    {
        return new AENegate(*this);
    }

    AENodeType AENegate::GetNodeType() const
    {
        return AE_NT_VX_NEGATE;
    }

    vireo_wstring AENegate::GetLogString() const
    {
        return vireo_wstring(L"AENegate");
    }

    SqlTypeMetadata* AENegate::GetMetadata() const
    {
        SqlTypeMetadata* operand = AEUnaryValueExpr::GetMetadata();
        if ((nullptr == operand) || !operand->IsIntegerType() || !operand->IsUnsigned())
        {
            return operand;
        }
        const vireo_int16 type = AESqlTypesLookupTable::WidenUnsigned(operand->GetSqlType());
        if (m_signedType.IsNull() || (type != m_signedType->GetSqlType()))
        {
            AutoPtr<SqlTypeMetadata> signedType(
                SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(type, false,
                                                                                                 ZUZ_BUFFER_OWNED));
            if (SQL_DECIMAL == type)
            {
                signedType->SetPrecision(NEGATED_BIGINT_PRECISION);
                signedType->SetScale(0);
            }
            m_signedType = std::move(signedType);
        }
        return m_signedType.Get();
    }
}
}
