#include "support/TestSqlDataEngine/TestETMaterializerScalarFns.h"
#include "support/TestSqlDataEngine/TestETMaterializerDateTimeFns.h"

#include <sql.h>

#include <stdexcept>
#include <string>

#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/ETConvertFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETACosFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETASinFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETATan2Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETATanFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETAbsFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCeilingFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCosFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCotFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDegreesFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETExpFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETFloorFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLog10Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLogFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETModFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETPiFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETPowerFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRadiansFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRand0Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRand1Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRoundFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSignFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSinFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSqrtFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTanFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTruncateFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETAsciiFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCharFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETConcatFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETInsertFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLCaseFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLTrimFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLeftFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLengthFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLocate2Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLocate3Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRTrimFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRepeatFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETReplaceFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRightFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSoundExFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSpaceFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSubstring2Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSubstring3Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUCaseFn.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/vireo_wstring.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZType.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        typedef Span<const SqlTypeMetadata* const> ScalarFnTypes;

        // The member of a numeric family for the value type of in_type.
        template <template <typename> class Fn>
        ETScalarFn* MakeNumericMember(const SqlTypeMetadata& in_type, ScalarFnTypes in_types,
                                      AutoPtr<ETValueList> in_arguments)
        {
            switch (in_type.GetZUZType())
            {
                case ZUZ_SQL_STINYINT: return new Fn<signed char>(in_types, in_arguments);
                case ZUZ_SQL_UTINYINT: return new Fn<unsigned char>(in_types, in_arguments);
                case ZUZ_SQL_SSMALLINT: return new Fn<short>(in_types, in_arguments);
                case ZUZ_SQL_USMALLINT: return new Fn<unsigned short>(in_types, in_arguments);
                case ZUZ_SQL_SINTEGER: return new Fn<int>(in_types, in_arguments);
                case ZUZ_SQL_UINTEGER: return new Fn<unsigned int>(in_types, in_arguments);
                case ZUZ_SQL_SBIGINT: return new Fn<long long>(in_types, in_arguments);
                case ZUZ_SQL_UBIGINT: return new Fn<unsigned long long>(in_types, in_arguments);
                case ZUZ_SQL_REAL: return new Fn<float>(in_types, in_arguments);
                case ZUZ_SQL_FLOAT:
                case ZUZ_SQL_DOUBLE: return new Fn<double>(in_types, in_arguments);
                case ZUZ_SQL_NUMERIC:
                case ZUZ_SQL_DECIMAL: return new Fn<ZUZExactNumericType>(in_types, in_arguments);
                default:
                    throw std::logic_error("test materializer: no numeric member for ZUZ type " +
                                           std::to_string(in_type.GetZUZType()));
            }
        }

        template <typename Fn>
        ETScalarFn* MakeDoubleFn(ScalarFnTypes in_types, AutoPtr<ETValueList> in_arguments)
        {
            return new Fn(in_types, in_arguments);
        }

        // The narrow (bytes) or wide (UTF-16) member of a string family, by
        // the character type of in_type.
        template <template <typename> class Fn>
        ETScalarFn* MakeStringMember(const SqlTypeMetadata& in_type, ScalarFnTypes in_types,
                                     AutoPtr<ETValueList> in_arguments)
        {
            switch (in_type.GetZUZType())
            {
                case ZUZ_SQL_WCHAR:
                case ZUZ_SQL_WVARCHAR:
                case ZUZ_SQL_WLONGVARCHAR: return new Fn<vireo_wstring>(in_types, in_arguments);
                default: return new Fn<std::string>(in_types, in_arguments);
            }
        }

        bool ScalarFnOf(AEValueExpr& in_node, AEScalarFn*& out_fn)
        {
            if (AE_NT_VX_SCALAR_FN != in_node.GetNodeType())
            {
                return false;
            }
            out_fn = in_node.GetAsScalarFn();
            switch (out_fn->GetScalarFnID())
            {
                case SE_FN_ABS: case SE_FN_ACOS: case SE_FN_ASIN: case SE_FN_ATAN: case SE_FN_ATAN2:
                case SE_FN_CEILING: case SE_FN_COS: case SE_FN_COT: case SE_FN_DEGREES: case SE_FN_EXP:
                case SE_FN_FLOOR: case SE_FN_LOG: case SE_FN_LOG10: case SE_FN_MOD: case SE_FN_PI:
                case SE_FN_POWER: case SE_FN_RADIANS: case SE_FN_RAND0: case SE_FN_RAND1: case SE_FN_ROUND:
                case SE_FN_SIGN: case SE_FN_SIN: case SE_FN_SQRT: case SE_FN_TAN: case SE_FN_TRUNCATE:
                case SE_FN_ASCII: case SE_FN_CHAR: case SE_FN_CONCAT: case SE_FN_INSERT: case SE_FN_LCASE:
                case SE_FN_LOWER: case SE_FN_LEFT: case SE_FN_LENGTH: case SE_FN_LOCATE2: case SE_FN_LOCATE3:
                case SE_FN_LTRIM: case SE_FN_REPEAT: case SE_FN_REPLACE: case SE_FN_RIGHT: case SE_FN_RTRIM:
                case SE_FN_SOUNDEX: case SE_FN_SPACE: case SE_FN_SUBSTRING2: case SE_FN_SUBSTRING3:
                case SE_FN_UCASE: case SE_FN_UPPER:
                    return true;
                default:
                    return TestETMaterializerDateTimeFns::Handles(out_fn->GetScalarFnID());
            }
        }

        // Each argument in the type the call expects it in.
        AutoPtr<ETValueList> MaterializeArguments(ETMaterializer& io_materializer, AEScalarFn& in_fn)
        {
            AutoPtr<ETValueList> list(new ETValueList());
            if (!in_fn.HasArguments())
            {
                return list;
            }
            AEValueList& arguments = *in_fn.GetArguments();
            ScalarFnTypes expected = in_fn.GetExpectedArgMetadata();
            for (vireo_uint32 i = 0; i < arguments.GetChildCount(); ++i)
            {
                AEValueExpr& argument = *arguments.GetValueExpr(i);
                SharedPtr<ETValueExpr> value = io_materializer.MaterializeValueExpr(&argument);
                const SqlTypeMetadata& source = *argument.GetMetadata();
                const SqlTypeMetadata& target = *expected[i];
                if ((source.GetSqlType() != target.GetSqlType()) || (source.IsUnsigned() != target.IsUnsigned()))
                {
                    value = SharedPtr<ETValueExpr>(ETConvertFactory::MakeNewConvertNode(
                        target, value, source, *io_materializer.GetExecutorContext()->GetWarningListener(),
                        *io_materializer.GetConnection()));
                }
                list->AddNode(value);
            }
            return list;
        }

        ETScalarFn* MakeScalarFn(ETMaterializer& io_materializer, AEScalarFn& in_fn, AutoPtr<ETValueList> in_arguments)
        {
            const ScalarFnTypes types = in_fn.GetExpectedArgMetadata();
            const SqlTypeMetadata& result = *in_fn.GetMetadata();
            RURExtExecutorContext& context = *io_materializer.GetExecutorContext();
            switch (in_fn.GetScalarFnID())
            {
                case SE_FN_ABS: return MakeNumericMember<ETAbsFn>(result, types, in_arguments);
                case SE_FN_CEILING: return MakeNumericMember<ETCeilingFn>(result, types, in_arguments);
                case SE_FN_FLOOR: return MakeNumericMember<ETFloorFn>(result, types, in_arguments);
                case SE_FN_SIGN: return MakeNumericMember<ETSignFn>(result, types, in_arguments);
                case SE_FN_MOD: return MakeNumericMember<ETModFn>(result, types, in_arguments);
                case SE_FN_ROUND: return MakeNumericMember<ETRoundFn>(result, types, in_arguments);
                case SE_FN_TRUNCATE: return MakeNumericMember<ETTruncateFn>(result, types, in_arguments);
                case SE_FN_POWER:
                    if (SQL_INTEGER == types[1]->GetSqlType())
                    {
                        return new ETPowerFn<int>(types, in_arguments);
                    }
                    return new ETPowerFn<double>(types, in_arguments);
                case SE_FN_ACOS: return MakeDoubleFn<ETACosFn>(types, in_arguments);
                case SE_FN_ASIN: return MakeDoubleFn<ETASinFn>(types, in_arguments);
                case SE_FN_ATAN: return MakeDoubleFn<ETATanFn>(types, in_arguments);
                case SE_FN_ATAN2: return MakeDoubleFn<ETATan2Fn>(types, in_arguments);
                case SE_FN_COS: return MakeDoubleFn<ETCosFn>(types, in_arguments);
                case SE_FN_COT: return MakeDoubleFn<ETCotFn>(types, in_arguments);
                case SE_FN_DEGREES: return MakeDoubleFn<ETDegreesFn>(types, in_arguments);
                case SE_FN_EXP: return MakeDoubleFn<ETExpFn>(types, in_arguments);
                case SE_FN_LOG: return MakeDoubleFn<ETLogFn>(types, in_arguments);
                case SE_FN_LOG10: return MakeDoubleFn<ETLog10Fn>(types, in_arguments);
                case SE_FN_RADIANS: return MakeDoubleFn<ETRadiansFn>(types, in_arguments);
                case SE_FN_SIN: return MakeDoubleFn<ETSinFn>(types, in_arguments);
                case SE_FN_SQRT: return MakeDoubleFn<ETSqrtFn>(types, in_arguments);
                case SE_FN_TAN: return MakeDoubleFn<ETTanFn>(types, in_arguments);
                case SE_FN_PI: return new ETPiFn();
                case SE_FN_RAND0: return new ETRand0Fn(context);
                case SE_FN_RAND1: return new ETRand1Fn(types, in_arguments, context);
                case SE_FN_ASCII: return MakeStringMember<ETAsciiFn>(*types[0], types, in_arguments);
                case SE_FN_LCASE:
                case SE_FN_LOWER: return MakeStringMember<ETLCaseFn>(*types[0], types, in_arguments);
                case SE_FN_UCASE:
                case SE_FN_UPPER: return MakeStringMember<ETUCaseFn>(*types[0], types, in_arguments);
                case SE_FN_LENGTH: return MakeStringMember<ETLengthFn>(*types[0], types, in_arguments);
                case SE_FN_LTRIM: return MakeStringMember<ETLTrimFn>(*types[0], types, in_arguments);
                case SE_FN_RTRIM: return MakeStringMember<ETRTrimFn>(*types[0], types, in_arguments);
                case SE_FN_SOUNDEX: return MakeStringMember<ETSoundExFn>(*types[0], types, in_arguments);
                case SE_FN_LEFT: return MakeStringMember<ETLeftFn>(result, types, in_arguments);
                case SE_FN_RIGHT: return MakeStringMember<ETRightFn>(result, types, in_arguments);
                case SE_FN_SUBSTRING2: return MakeStringMember<ETSubstring2Fn>(result, types, in_arguments);
                case SE_FN_SUBSTRING3: return MakeStringMember<ETSubstring3Fn>(result, types, in_arguments);
                case SE_FN_REPLACE: return MakeStringMember<ETReplaceFn>(result, types, in_arguments);
                case SE_FN_INSERT: return MakeStringMember<ETInsertFn>(result, types, in_arguments);
                case SE_FN_LOCATE2: return MakeStringMember<ETLocate2Fn>(*types[0], types, in_arguments);
                case SE_FN_LOCATE3: return MakeStringMember<ETLocate3Fn>(*types[0], types, in_arguments);
                case SE_FN_CHAR: return new ETCharFn(types, in_arguments);
                case SE_FN_CONCAT: return new ETConcatFn(types, in_arguments);
                case SE_FN_REPEAT: return new ETRepeatFn(types, in_arguments);
                case SE_FN_SPACE: return new ETSpaceFn(types, in_arguments, result.GetEncoding());
                default:
                    if (ETScalarFn* dateTime = TestETMaterializerDateTimeFns::Make(in_fn, types, in_arguments))
                    {
                        return dateTime;
                    }
                    throw std::logic_error("test materializer: not a built scalar function");
            }
        }
    }

    SharedPtr<ETValueExpr> TestETMaterializerScalarFns::MaterializeValue(ETMaterializer& in_materializer,
                                                                         AEValueExpr& in_node)
    {
        AEScalarFn* fn = nullptr;
        // A select-list item names its expression: the value is the call's.
        if ((AE_NT_VX_RENAME == in_node.GetNodeType()) && ScalarFnOf(*in_node.GetAsUnaryValueExpr()->GetOperand(), fn))
        {
            return in_materializer.MaterializeValueExpr(in_node.GetAsUnaryValueExpr()->GetOperand());
        }
        if (!ScalarFnOf(in_node, fn))
        {
            return SharedPtr<ETValueExpr>();
        }
        return SharedPtr<ETValueExpr>(MakeScalarFn(in_materializer, *fn, MaterializeArguments(in_materializer, *fn)));
    }
}
}
