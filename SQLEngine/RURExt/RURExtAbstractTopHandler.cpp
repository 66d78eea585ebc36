#include "SQLEngine/RURExt/RURExtAbstractTopHandler.h"

#include <cmath>
#include <cstring>

#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/NumberConverter.h"
#include "Support/Span.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char TOP_HANDLER_SOURCE[] = "RURExt/RURExtAbstractTopHandler";

    // 2^64: the first double that no unsigned 64-bit count holds.
    const double TOP_COUNT_LIMIT = 18446744073709551616.0;

    // A value of the bound bytes; false when they are too short for one.
    template <typename T>
    bool ReadTopCountValue(const void* in_data, size_t in_length, T& out_value)
    {
        if (in_length < sizeof(T))
        {
            return false;
        }
        std::memcpy(&out_value, in_data, sizeof(T));
        return true;
    }

    template <typename T>
    bool SignedTopCount(const void* in_data, size_t in_length, vireo_uint64& out_count)
    {
        T value = 0;
        if (!ReadTopCountValue(in_data, in_length, value) || (value < 0))
        {
            return false;
        }
        out_count = static_cast<vireo_uint64>(value);
        return true;
    }

    template <typename T>
    bool UnsignedTopCount(const void* in_data, size_t in_length, vireo_uint64& out_count)
    {
        T value = 0;
        if (!ReadTopCountValue(in_data, in_length, value))
        {
            return false;
        }
        out_count = value;
        return true;
    }

    // A NaN passes both range tests, and converting it is undefined: it is
    // refused with them.
    bool ApproximateTopCount(double in_value, vireo_uint64& out_count)
    {
        if (std::isnan(in_value) || (in_value < 0.0) || (in_value >= TOP_COUNT_LIMIT))
        {
            return false;
        }
        out_count = static_cast<vireo_uint64>(in_value);
        return true;
    }

    // The bound value as a count by its SQL type; conversion errors throw.
    bool TopCountOfType(const SqlTypeMetadata& in_type, const void* in_data, size_t in_length,
                        vireo_uint64& out_count)
    {
        switch (in_type.GetZUZType())
        {
            case ZUZ_SQL_CHAR:
            case ZUZ_SQL_VARCHAR:
            case ZUZ_SQL_LONGVARCHAR:
            case ZUZ_SQL_WCHAR:
            case ZUZ_SQL_WVARCHAR:
            case ZUZ_SQL_WLONGVARCHAR:
            {
                const vireo_wstring text(
                    Span<const unsigned char>(static_cast<const unsigned char*>(in_data), in_length),
                    in_type.GetEncoding());
                out_count = NumberConverter::ConvertWStringToUInt64(text, true);
                return true;
            }
            case ZUZ_SQL_BIT:
                return SignedTopCount<vireo_int8>(in_data, in_length, out_count);
            case ZUZ_SQL_NUMERIC:
            case ZUZ_SQL_DECIMAL:
            {
                ZUZExactNumericType value;
                if (!ReadTopCountValue(in_data, in_length, value))
                {
                    return false;
                }
                out_count = value.GetUInt64();
                return true;
            }
            case ZUZ_SQL_STINYINT:
                return SignedTopCount<vireo_int8>(in_data, in_length, out_count);
            case ZUZ_SQL_SSMALLINT:
                return SignedTopCount<vireo_int16>(in_data, in_length, out_count);
            case ZUZ_SQL_SINTEGER:
                return SignedTopCount<vireo_int32>(in_data, in_length, out_count);
            case ZUZ_SQL_SBIGINT:
                return SignedTopCount<vireo_int64>(in_data, in_length, out_count);
            case ZUZ_SQL_UTINYINT:
                return UnsignedTopCount<vireo_uint8>(in_data, in_length, out_count);
            case ZUZ_SQL_USMALLINT:
                return UnsignedTopCount<vireo_uint16>(in_data, in_length, out_count);
            case ZUZ_SQL_UINTEGER:
                return UnsignedTopCount<vireo_uint32>(in_data, in_length, out_count);
            case ZUZ_SQL_UBIGINT:
                return UnsignedTopCount<vireo_uint64>(in_data, in_length, out_count);
            case ZUZ_SQL_REAL:
            {
                float value = 0;
                return ReadTopCountValue(in_data, in_length, value) && ApproximateTopCount(value, out_count);
            }
            case ZUZ_SQL_FLOAT:
            case ZUZ_SQL_DOUBLE:
            {
                double value = 0;
                return ReadTopCountValue(in_data, in_length, value) && ApproximateTopCount(value, out_count);
            }
            default:
                return false;
        }
    }

    vireo_uint64 LiteralTopCount(const AEValueExpr& in_literal)
    {
        return NumberConverter::ConvertWStringToUInt64(in_literal.GetAsLiteral()->GetLiteralValue(), true);
    }
}

    RURExtAbstractTopHandler::RURExtAbstractTopHandler(const SharedPtr<RURExtResultSet>& in_table) :
        m_table(in_table)
    {
    }

    RURExtAbstractTopHandler::~RURExtAbstractTopHandler()
    {
    }

    SharedPtr<RURExtResultSet> RURExtAbstractTopHandler::Passdown(AETop* in_node)
    {
        VIREO_ASSERT(in_node);
        AERelationalExpr* operand = in_node->GetOperand();
        VIREO_ASSERT(operand);
        VIREO_ASSERT(AE_NT_RX_TABLE == operand->GetNodeType());
        if (in_node->IsPercent())
        {
            SE_THROW_INVALID_OPR("PassdownTopNPercent", TOP_HANDLER_SOURCE);
        }
        AEValueExpr* topExpr = in_node->GetTopValueExpr();
        VIREO_ASSERT(topExpr);

        vireo_uint64 count = 0;
        vireo_uint64 skip = 0;
        bool isCountFixed = false;
        const AENodeType topType = topExpr->GetNodeType();
        if ((AE_NT_VX_LITERAL == topType) || (AE_NT_VX_PARAMETER == topType))
        {
            VIREO_ASSERT(operand->GetAsTable()->GetTable().Get() == m_table.Get());
            if (AE_NT_VX_LITERAL == topType)
            {
                count = LiteralTopCount(*topExpr);
                isCountFixed = true;
            }
            else if (!topExpr->GetAsParameter()->ValueVariesDuringExecution())
            {
                isCountFixed = GetParameterValue(*topExpr->GetAsParameter(), count);
            }
        }

        AEValueExpr* skipExpr = in_node->GetSkipValueExpr();
        if (nullptr != skipExpr)
        {
            if (AE_NT_VX_LITERAL == skipExpr->GetNodeType())
            {
                skip = LiteralTopCount(*skipExpr);
            }
            else if (AE_NT_VX_PARAMETER == skipExpr->GetNodeType())
            {
                AEParameter& parameter = *skipExpr->GetAsParameter();
                if (parameter.ValueVariesDuringExecution() || !GetParameterValue(parameter, skip))
                {
                    return SharedPtr<RURExtResultSet>();
                }
            }
            else
            {
                return SharedPtr<RURExtResultSet>();
            }
        }
        if (!isCountFixed)
        {
            return SharedPtr<RURExtResultSet>();
        }
        return PassdownSkipMTopN(m_table, skip, count);
    }

    SharedPtr<RURExtResultSet> RURExtAbstractTopHandler::PassdownTopN(const SharedPtr<RURExtResultSet>&, vireo_uint64)
    {
        SE_THROW_INVALID_OPR("PassdownTopN", TOP_HANDLER_SOURCE);
    }

    SharedPtr<RURExtResultSet> RURExtAbstractTopHandler::PassdownSkipMTopN(const SharedPtr<RURExtResultSet>& in_table,
                                                                          vireo_uint64 in_skip, vireo_uint64 in_count)
    {
        if (0 != in_skip)
        {
            SE_THROW_INVALID_OPR("PassdownSkipMTopN", TOP_HANDLER_SOURCE);
        }
        return PassdownTopN(in_table, in_count);
    }

    bool RURExtAbstractTopHandler::GetParameterValue(AEParameter& in_parameter, vireo_uint64& out_value)
    {
        size_t length = 0;
        const void* data = in_parameter.GetInputData(length);
        // NULL: there is no count, whatever length came with it.
        if (nullptr == data)
        {
            return false;
        }
        try
        {
            return TopCountOfType(*in_parameter.GetMetadata(), data, length, out_value);
        }
        catch (...)
        {
            Impl::TraceCurrentException("GetParameterValue", TOP_HANDLER_SOURCE, __LINE__);
            return false;
        }
    }
}
}
