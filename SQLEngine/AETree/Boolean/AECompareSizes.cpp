/*
 * Works out the size attributes of the type in which several operand types and one value are
 * compared. Each method folds the list and the value into one result: precision and scale through
 * the AEMetadataUtils rules for the coerced type, length and interval precision as a plain
 * maximum. CreateType makes the metadata object for such a type.
 */
#include "AECompareSizes.h"

#include <algorithm>

#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::Support;

namespace
{
    const char* const COMPARE_SIZES_FILE = "AETree/Boolean/AECompareSizes";

    void RequireTypes(Vireo::SQLEngine::AECompareSizes::Types in_types)
    {
        // Precision and Scale start from the first entry, so an empty list has to be refused
        // before it is read.
        if (in_types.empty())
        {
            SE_THROW_INVALID_ARG(COMPARE_SIZES_FILE);
        }
    }
}

namespace Vireo
{
namespace SQLEngine
{
    vireo_int16 AECompareSizes::Precision(Types in_types, const SqlTypeMetadata& in_value, vireo_int16 in_coercedType)
    {
        RequireTypes(in_types);
        vireo_int16 precision = in_types.data()[0]->GetPrecision();
        // Starts at 1 because entry 0 is the initial value. The compared value is folded in last;
        // with one type in the list, that is the only step.
        for (size_t i = 1; i < in_types.size(); ++i)
        {
            precision = AEMetadataUtils::CalcComparePrecision(in_coercedType, in_types.data()[i]->GetPrecision(),
                                                              precision);
        }
        return AEMetadataUtils::CalcComparePrecision(in_coercedType, in_value.GetPrecision(), precision);
    }

    vireo_int16 AECompareSizes::Scale(Types in_types, const SqlTypeMetadata& in_value, vireo_int16 in_coercedType,
                                      vireo_int16 in_coercedPrecision)
    {
        RequireTypes(in_types);
        vireo_int16 scale = in_types.data()[0]->GetScale();
        for (size_t i = 1; i < in_types.size(); ++i)
        {
            // The scale rule depends on the coerced precision, so the caller needs that result
            // before calling here.
            scale = AEMetadataUtils::CalcCompareScale(in_coercedType, in_coercedPrecision,
                                                      in_types.data()[i]->GetScale(), scale);
        }
        return AEMetadataUtils::CalcCompareScale(in_coercedType, in_coercedPrecision, in_value.GetScale(), scale);
    }

    vireo_uint64 AECompareSizes::Length(Types in_types, const SqlTypeMetadata& in_value)
    {
        RequireTypes(in_types);
        vireo_uint64 length = in_value.GetLength();
        for (size_t i = 0; i < in_types.size(); ++i)
        {
            // Lengths 10 and 20 with a value of length 15 give 20.
            length = std::max(length, in_types.data()[i]->GetLength());
        }
        return length;
    }

    vireo_int32 AECompareSizes::IntervalPrecision(Types in_types, const SqlTypeMetadata& in_value)
    {
        RequireTypes(in_types);
        vireo_int32 precision = in_value.GetIntervalPrecision();
        for (size_t i = 0; i < in_types.size(); ++i)
        {
            precision = std::max(precision, in_types.data()[i]->GetIntervalPrecision());
        }
        return precision;
    }

    bool AECompareSizes::IsCharacterStringLiteral(const AEValueExpr& in_value)
    {
        // The node type is tested first so that GetAsLiteral is called only on a literal.
        return (AE_NT_VX_LITERAL == in_value.GetNodeType()) &&
               (PS_LITERAL_CHARSTR == in_value.GetAsLiteral()->GetLiteralType());
    }

    AutoPtr<SqlTypeMetadata> AECompareSizes::CreateType(vireo_int16 in_type, bool in_isUnsigned)
    {
        // The caller owns the new object. Only type and sign are passed on here; the sizes
        // computed above are not applied.
        return AutoPtr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            in_type, in_isUnsigned, ZUZ_BUFFER_OWNED));
    }
}
}
