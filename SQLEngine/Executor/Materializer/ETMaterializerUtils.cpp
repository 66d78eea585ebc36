#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"

#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Executor/ETree/ETConvertFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // Every field the type test knows: for equal user data types and for
    // the types no family rule covers.
    bool IsFullyEqual(const SqlTypeMetadata& in_left, const SqlTypeMetadata& in_right)
    {
        return (in_left.GetLength() == in_right.GetLength()) &&
               (in_left.GetIntervalPrecision() == in_right.GetIntervalPrecision()) &&
               (in_left.GetScale() == in_right.GetScale()) &&
               (in_left.GetPrecision() == in_right.GetPrecision()) &&
               (in_left.IsUnsigned() == in_right.IsUnsigned());
    }
}

    bool ETMaterializerUtils::IsMetadataEqual(const SqlTypeMetadata& in_left, const SqlTypeMetadata& in_right,
                                              bool in_compareLength)
    {
        if (in_left.GetSqlType() != in_right.GetSqlType())
        {
            return false;
        }
        if (0 != in_left.GetUserDataType())
        {
            return (in_left.GetUserDataType() == in_right.GetUserDataType()) && IsFullyEqual(in_left, in_right);
        }
        if (0 != in_right.GetUserDataType())
        {
            return false;
        }
        // The first operand's family picks the rule.
        if (in_left.IsAnyCharacterType() && (in_left.GetEncoding() != in_right.GetEncoding()))
        {
            return false;
        }
        if (in_left.IsCharacterOrBinaryType())
        {
            return !in_compareLength || (in_left.GetLength() == in_right.GetLength());
        }
        if (in_left.IsExactNumericType())
        {
            return (in_left.GetScale() == in_right.GetScale()) && (in_left.GetPrecision() == in_right.GetPrecision());
        }
        if (in_left.IsIntegerType() || in_left.IsApproximateNumericType())
        {
            if (in_left.IsUnsigned() == in_right.IsUnsigned())
            {
                return true;
            }
            // An integer of the other signedness goes on to the full
            // comparison, which refuses it there.
            if (in_left.IsApproximateNumericType())
            {
                return true;
            }
            return IsFullyEqual(in_left, in_right);
        }
        if (in_left.IsIntervalType())
        {
            return (in_left.GetIntervalPrecision() == in_right.GetIntervalPrecision()) &&
                   (in_left.GetPrecision() == in_right.GetPrecision());
        }
        if (in_left.IsDatetimeType())
        {
            return in_left.GetPrecision() == in_right.GetPrecision();
        }
        return IsFullyEqual(in_left, in_right);
    }
    void ETMaterializerUtils::AddConversionNode(AEValueExpr* in_aeValueExpr, const SqlTypeMetadata& in_targetMetadata,
                                                SharedPtr<ETValueExpr>& io_etValueExpr,
                                                IWarningListener* in_warningListener, bool in_compareLength,
                                                RUR::IConnection* in_connection)
    {
        VIREO_ASSERT_MSG(in_aeValueExpr, "%s", "in_aeValueExpr");
        VIREO_ASSERT_MSG(in_warningListener, "%s", "in_warningListener");
        VIREO_ASSERT_MSG(in_connection, "%s", "in_connection");
        const SqlTypeMetadata& ownMetadata = *in_aeValueExpr->GetMetadata();
        if (IsMetadataEqual(in_targetMetadata, ownMetadata, in_compareLength))
        {
            return;
        }
        SharedPtr<ETValueExpr> converted(ETConvertFactory::MakeNewConvertNode(
            in_targetMetadata, io_etValueExpr, ownMetadata, *in_warningListener, *in_connection));
        io_etValueExpr = std::move(converted);
    }
}
}
