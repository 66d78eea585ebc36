#include "SQLEngine/Executor/TemporaryTable/ETCellComparatorChoice.h"

#include <type_traits>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/Executor/TemporaryTable/ETBinaryCellComparator.h"
#include "SQLEngine/Executor/TemporaryTable/ETCellComparatorT.h"
#include "SQLEngine/Executor/TemporaryTable/ETCharCellComparator.h"
#include "SQLEngine/Executor/TemporaryTable/ETFloatCellComparatorT.h"
#include "SQLEngine/Executor/TemporaryTable/ETTrimCharCellComparator.h"
#include "SQLEngine/RURExt/ICellComparatorFactory.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SEValueTypeDispatch.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const CELL_COMPARATOR_CHOICE_FILE = "Executor/TemporaryTable/ETCellComparatorChoice";

        AutoPtr<ICellComparator> MakeCharacterComparator(const SqlTypeMetadata& in_type,
                                                         const SharedPtr<RUR::ICollation>& in_collation,
                                                         ETCellComparatorUse in_use)
        {
            // The reference is held for this one preparation only; the
            // collator it makes belongs to the comparator.
            SharedPtr<RUR::ICollation> collation =
                in_collation.IsNull() ? RUR::RURColumnMetadata::GetDefaultCollation() : in_collation;
            VIREO_ASSERT_MSG(!collation.IsNull(), "%s", "!collation.IsNull()");
            const EncodingType encoding = in_type.GetEncoding();
            if (ET_CELL_COMPARATOR_FOR_INDEX == in_use)
            {
                return AutoPtr<ICellComparator>(
                    new ETTrimCharCellComparator(collation->CreateCollator(encoding), encoding));
            }
            return AutoPtr<ICellComparator>(new ETCharCellComparator(collation->CreateCollator(encoding)));
        }

        [[noreturn]] void ThrowNoCellComparator(vireo_int16 in_sqlType, int in_line)
        {
            LocalizableStringVecBuilder params(3);
            params.AddParameter(SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_sqlType));
            for (LocalizableString& site : SESourceSite(CELL_COMPARATOR_CHOICE_FILE, in_line))
            {
                params.AddParameter(std::move(site));
            }
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_INVALID_SQL_TYPE), std::move(params.GetParameters())));
        }
    }

    AutoPtr<ICellComparator> ETCreateCellComparator(const SqlTypeMetadata& in_type,
                                                    const SharedPtr<RUR::ICollation>& in_collation,
                                                    RURExtCustomBehaviorProvider* in_provider,
                                                    ETCellComparatorUse in_use)
    {
        if (nullptr != in_provider)
        {
            ICellComparatorFactory* factory = in_provider->GetCellComparatorFactory();
            if (nullptr != factory)
            {
                AutoPtr<ICellComparator> custom(factory->MakeNewCellComparator(in_type));
                if (!custom.IsNull())
                {
                    return custom;
                }
            }
        }
        return DispatchBySqlType(in_type, [&](auto in_value) -> AutoPtr<ICellComparator> {
            typedef decltype(in_value) Value;
            typedef typename Value::Type T;
            using namespace SEValueKind;
            if constexpr (Is<Value, Character>())
            {
                return MakeCharacterComparator(in_type, in_collation, in_use);
            }
            else if constexpr (Is<Value, Binary>() || Is<Value, LongBinary>())
            {
                return AutoPtr<ICellComparator>(new ETBinaryCellComparator());
            }
            else if constexpr (Is<Value, Unknown>())
            {
                ThrowNoCellComparator(in_type.GetSqlType(), __LINE__);
            }
            // Index columns too take the one floating order: under IEEE
            // less-than a NaN equals every value, and the IN-list seek drops
            // "equal" neighbours after sorting its values.
            else if constexpr (std::is_floating_point<T>::value)
            {
                return AutoPtr<ICellComparator>(new ETFloatCellComparatorT<T>());
            }
            else
            {
                return AutoPtr<ICellComparator>(new ETCellComparatorT<T>());
            }
        });
    }
}
}
