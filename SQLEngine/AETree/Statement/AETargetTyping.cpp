/*
 * Fits an assigned value to the type of its target. A DEFAULT takes over the target's metadata and
 * a numeric literal gets a matching SQL type, both in place, while other expressions are left
 * alone. Set clauses retype their literals here, and update and upsert statements resolve their
 * DEFAULT values here.
 */
#include "SQLEngine/AETree/Statement/AETargetTyping.h"

#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace
{
    bool IsNumeric(const SqlTypeMetadata& in_type)
    {
        return in_type.IsIntegerType() || in_type.IsExactNumericType() || in_type.IsApproximateNumericType();
    }
}

namespace Vireo
{
namespace SQLEngine
{
    void AETargetTyping::RetypeNumericLiteral(AELiteral& io_literal, const SqlTypeMetadata& in_target)
    {
        const SqlTypeMetadata& literal = *io_literal.GetMetadata();
        // Nothing changes when the types already agree or when either side is not numeric.
        if ((in_target.GetSqlType() == literal.GetSqlType()) || !IsNumeric(in_target) || !IsNumeric(literal))
        {
            return;
        }
        // An exact numeric target imposes its own SQL type on the literal. For integer and
        // approximate targets the type comes from the lookup table, given both types.
        io_literal.UpdateSqlType(in_target.IsExactNumericType()
                                     ? in_target.GetSqlType()
                                     : AESqlTypesLookupTable::GetEntry(AE_LTC_BOOLEAN, in_target, literal));
    }

    bool AETargetTyping::TypeForTarget(AEValueExpr& io_value, const SqlTypeMetadata& in_target)
    {
        switch (io_value.GetNodeType())
        {
            case AE_NT_VX_DEFAULT:
                io_value.GetAsDefault()->SetMetadata(in_target);
                return true;
            case AE_NT_VX_LITERAL:
                RetypeNumericLiteral(*io_value.GetAsLiteral(), in_target);
                return true;
            // False means that the value was not touched. True for a literal means it was handled,
            // even if its type stayed as it was.
            default:
                return false;
        }
    }

    void AETargetTyping::ReferDefaultToColumn(AESetClause& io_clause)
    {
        AEValueExpr* value = io_clause.GetRightOperand();
        if (AE_NT_VX_DEFAULT == value->GetNodeType())
        {
            value->GetAsDefault()->SetMetadata(*io_clause.GetLeftOperand()->GetMetadata());
        }
    }
}
}
