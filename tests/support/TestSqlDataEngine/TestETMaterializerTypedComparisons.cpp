#include "support/TestSqlDataEngine/TestETMaterializerTypedComparisons.h"

#include <sql.h>

#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonT.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        int s_typedComparisonScopes = 0;

        // The operands the harness delivers exactly as a signed INTEGER
        // buffer wants them: its INTEGER columns and its integer literals
        // (made 4-byte INTEGER constants whatever their type).
        bool IsIntegerOperand(AEValueList& in_operand)
        {
            if (1 != in_operand.GetChildCount())
            {
                return false;
            }
            AEValueExpr& value = *in_operand.GetValueExpr(0);
            const SqlTypeMetadata& type = *value.GetMetadata();
            switch (value.GetNodeType())
            {
                case AE_NT_VX_COLUMN:
                    return (SQL_INTEGER == type.GetSqlType()) && !type.IsUnsigned();
                case AE_NT_VX_LITERAL:
                    return type.IsIntegerType();
                default:
                    return false;
            }
        }

        template <template <typename> class Functor>
        AutoPtr<ETBooleanExpr> Typed(SEComparisonType in_op, const SqlTypeMetadata& in_type,
                                     SharedPtr<ETValueExpr> in_left, SharedPtr<ETValueExpr> in_right)
        {
            return AutoPtr<ETBooleanExpr>(new ETComparisonT<Functor<int>>(in_op, in_type, in_left, in_right));
        }
    }

    TestETMaterializerTypedComparisons::Scope::Scope()
    {
        ++s_typedComparisonScopes;
    }

    TestETMaterializerTypedComparisons::Scope::~Scope()
    {
        --s_typedComparisonScopes;
    }

    AutoPtr<ETBooleanExpr> TestETMaterializerTypedComparisons::Materialize(ETMaterializer& in_materializer,
                                                                          AEBooleanExpr& in_condition)
    {
        if ((0 == s_typedComparisonScopes) || (AE_NT_BX_COMPARISON != in_condition.GetNodeType()))
        {
            return AutoPtr<ETBooleanExpr>();
        }
        AEComparison& comparison = *in_condition.GetAsComparison();
        const SqlTypeMetadata* type = comparison.GetMetadata();
        if ((nullptr == type) || (SQL_INTEGER != type->GetSqlType()) || type->IsUnsigned() ||
            !IsIntegerOperand(*comparison.GetLeftOperand()) || !IsIntegerOperand(*comparison.GetRightOperand()))
        {
            return AutoPtr<ETBooleanExpr>();
        }
        SharedPtr<ETValueExpr> left = in_materializer.MaterializeValueExpr(comparison.GetLeftOperand()->GetValueExpr(0));
        SharedPtr<ETValueExpr> right =
            in_materializer.MaterializeValueExpr(comparison.GetRightOperand()->GetValueExpr(0));
        const SEComparisonType op = comparison.GetComparisonOp();
        switch (op)
        {
            case SE_COMP_EQ:
                return Typed<ETEQFunctorT>(op, *type, left, right);
            case SE_COMP_NE:
                return Typed<ETNEFunctorT>(op, *type, left, right);
            case SE_COMP_GT:
                return Typed<ETGTFunctorT>(op, *type, left, right);
            case SE_COMP_GE:
                return Typed<ETGEFunctorT>(op, *type, left, right);
            case SE_COMP_LT:
                return Typed<ETLTFunctorT>(op, *type, left, right);
            case SE_COMP_LE:
                return Typed<ETLEFunctorT>(op, *type, left, right);
        }
        return AutoPtr<ETBooleanExpr>();
    }
}
}
