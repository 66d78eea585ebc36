#include "support/TestSqlDataEngine/TestETMaterializerNativeValues.h"

#include <stdexcept>
#include <vector>

#include "SQLEngine/AETree/Value/AENativeValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/ETConvertFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "SQLEngine/Executor/ETree/Value/ETNativeValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Span.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        bool NativeSameType(const SqlTypeMetadata& in_left, const SqlTypeMetadata& in_right)
        {
            return (in_left.GetSqlType() == in_right.GetSqlType()) && (in_left.GetLength() == in_right.GetLength()) &&
                   (in_left.GetPrecision() == in_right.GetPrecision()) && (in_left.GetScale() == in_right.GetScale());
        }
    }

    SharedPtr<ETValueExpr> TestETMaterializerNativeValues::MaterializeNativeValue(ETMaterializer& in_materializer,
                                                                                  AEValueExpr& in_value)
    {
        AENativeValueExpr& native = static_cast<AENativeValueExpr&>(in_value);
        AutoPtr<ETValueList> parameters(new ETValueList());
        if (native.HasParamsList())
        {
            AEValueList& passing = *native.GetParamList();
            for (vireo_uint32 i = 0; i < passing.GetChildCount(); ++i)
            {
                parameters->AddNode(in_materializer.MaterializeValueExpr(passing.GetValueExpr(i)));
            }
        }
        AutoVector<SqlTypeMetadata>& types = native.GetParamMetadata();
        const Span<const SqlTypeMetadata* const> typeSpan(types.data(), types.size());
        SharedPtr<ETNativeValueExpr> node(
            new ETNativeValueExpr(native.GetNativeValue(), typeSpan, native.GetParamNames(), parameters));
        const SqlTypeMetadata& wanted = *native.GetMetadata();
        const bool accepted = node->UpdateReturningMetadata(wanted);
        const SqlTypeMetadata* delivered = node->GetExpectedReturningMetadata();
        if (!accepted || (nullptr == delivered) || NativeSameType(*delivered, wanted))
        {
            return SharedPtr<ETValueExpr>(node.Get());
        }
        if (nullptr == in_materializer.GetConnection())
        {
            throw std::logic_error("the test materializer converts a native value only with a connection");
        }
        return SharedPtr<ETValueExpr>(ETConvertFactory::MakeNewConvertNode(
            wanted, SharedPtr<ETValueExpr>(node.Get()), *delivered,
            *in_materializer.GetExecutorContext()->GetWarningListener(), *in_materializer.GetConnection()));
    }
}
}
